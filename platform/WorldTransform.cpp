/*
 * Implements the row-vector affine transform: p maps to (x·m11 + y·m21 + dx, x·m12 + y·m22 + dy),
 * with inversion, composition, exact comparison and saturating rounding of coordinates to int
 * pixels.
 */
#include "platform/WorldTransform.h"

#include <cmath>

namespace platform {

int RoundToPixel(double v) {
    // Rounds halves upward: 2.5 becomes 3, -2.5 becomes floor(-2.0) = -2.
    const double r = std::floor(v + 0.5);
    // Saturate instead of converting an out-of-range value, which is undefined.
    if (!(r > -2147483648.0)) {
        // NaN fails every comparison, so r != r picks it out and yields 0; anything else here is
        // at or below the int minimum and saturates to it.
        return r != r ? 0 : -2147483647 - 1;
    }
    if (r > 2147483647.0) {
        return 2147483647;
    }
    return static_cast<int>(r);
}

WorldTransform WorldTransform::FromFloats(float m11, float m12, float m21, float m22, float dx,
                                          float dy) {
    return WorldTransform{m11, m12, m21, m22, dx, dy};
}

PointD WorldTransform::Map(PointD p) const {
    return PointD{p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy};
}

bool WorldTransform::Inverted(WorldTransform* out) const {
    const double det = m11 * m22 - m12 * m21;
    // A zero or non-finite determinant has no usable inverse; `out` is then left untouched.
    if (det == 0.0 || !std::isfinite(det)) {
        return false;
    }
    WorldTransform inv;
    inv.m11 = m22 / det;
    inv.m12 = -m12 / det;
    inv.m21 = -m21 / det;
    inv.m22 = m11 / det;
    // The inverse's translation sends the original offset (dx, dy) back to the origin.
    inv.dx = -(dx * inv.m11 + dy * inv.m21);
    inv.dy = -(dx * inv.m12 + dy * inv.m22);
    *out = inv;
    return true;
}

PointD WorldTransform::InverseMap(PointD p) const {
    WorldTransform inv;
    if (!Inverted(&inv)) {
        // A singular transform leaves the point as given.
        return p;
    }
    return inv.Map(p);
}

WorldTransform WorldTransform::LeftMultiplied(const WorldTransform& g) const {
    // Row-vector convention: p' = p * G * T.
    WorldTransform r;
    // The result maps a point through g first, then through this transform.
    r.m11 = g.m11 * m11 + g.m12 * m21;
    r.m12 = g.m11 * m12 + g.m12 * m22;
    r.m21 = g.m21 * m11 + g.m22 * m21;
    r.m22 = g.m21 * m12 + g.m22 * m22;
    r.dx = g.dx * m11 + g.dy * m21 + dx;
    r.dy = g.dx * m12 + g.dy * m22 + dy;
    return r;
}

bool WorldTransform::IsIdentity() const {
    return *this == WorldTransform{};
}

bool WorldTransform::operator==(const WorldTransform& o) const {
    // Exact floating comparison: NaN members never compare equal, and 0.0 equals -0.0.
    return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
}

}  // namespace platform
