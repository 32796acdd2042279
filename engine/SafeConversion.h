#pragma once

// Conversions from double that stay defined for every input. Geometry comes
// from label files and from pointer arithmetic, so a centre of 1e300 or an
// infinite quotient must not turn into undefined behaviour when it becomes a
// whole pixel or a single-precision entry.

#include <cfloat>
#include <climits>
#include <cmath>

// Towards zero, as a C cast would, but saturating; NaN gives 0.
inline int TruncateToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// A 64-bit intermediate brought back into int range.
inline int ClampToInt(long long v) {
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// Nearest single-precision value, saturating at the largest finite float.
inline float ToSingle(double v) {
    if (v > FLT_MAX) {
        return FLT_MAX;
    }
    if (v < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(v);
}
