#include "engine/Ext80.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

struct Golden {
    double value;
    Ext80::Bytes bytes;
};

const Golden kGolden[] = {
    {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1.0, {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}},
    {-2.5, {0xC0, 0x00, 0xA0, 0, 0, 0, 0, 0, 0, 0}},
    {150.0, {0x40, 0x06, 0x96, 0, 0, 0, 0, 0, 0, 0}},
    // 1 + 2^-40 needs the lower word.
    {1.0 + std::ldexp(1.0, -40), {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0x80, 0, 0}},
    // The smallest subnormal double, 2^-1074.
    {std::ldexp(1.0, -1074), {0x3B, 0xCD, 0x80, 0, 0, 0, 0, 0, 0, 0}},
    {HUGE_VAL, {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
    {-HUGE_VAL, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
    {std::numeric_limits<double>::quiet_NaN(), {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(Ext80, EncodesGoldenBytes) {
    for (const Golden& g : kGolden) {
        EXPECT_EQ(Ext80::Encode(g.value), g.bytes) << "value " << g.value;
    }
}

TEST(Ext80, DecodesGoldenBytes) {
    for (const Golden& g : kGolden) {
        const double decoded = Ext80::Decode(g.bytes);
        if (std::isnan(g.value)) {
            // A stored NaN reads as positive infinity.
            EXPECT_EQ(decoded, HUGE_VAL);
        } else {
            EXPECT_EQ(decoded, g.value);
            // Negative zero was stored as zero.
            EXPECT_EQ(std::signbit(decoded), g.value < 0) << g.value;
        }
    }
}

TEST(Ext80, RoundTripsDoublesExactly) {
    const double values[] = {
        0.1,          -123.456,
        M_PI,         1e-300,
        -1e308,       DBL_MAX,
        -DBL_MAX,     DBL_MIN,
        DBL_MIN / 3,  std::ldexp(1.0, -1074),
        DBL_EPSILON,  1.0 - DBL_EPSILON / 2,
        4294967295.0, 4294967296.0,
        -0.5,         1234567.890123,
    };
    for (const double v : values) {
        EXPECT_EQ(Ext80::Decode(Ext80::Encode(v)), v) << v;
    }
    // Bit patterns from the whole range of finite doubles, subnormals included.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        ASSERT_EQ(Ext80::Decode(Ext80::Encode(v)), v) << std::hexfloat << v;
    }
}

TEST(Ext80, RoundTripsWidenedFloats) {
    const float values[] = {0.1f, -3.14159f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-20f};
    for (const float v : values) {
        EXPECT_EQ(static_cast<float>(Ext80::Decode(Ext80::Encode(v))), v) << v;
    }
}

TEST(Ext80, DecodesEveryByteSequenceToANumber) {
    struct Case {
        Ext80::Bytes bytes;
        double expected;
    };
    const Case cases[] = {
        // Integer bit clear: the formula still applies (0x40000000 * 2^-31).
        {{0x3F, 0xFF, 0x40, 0, 0, 0, 0, 0, 0, 0}, 0.5},
        // Exponent zero with a significand: far below a double, reads as 0.
        {{0x00, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 1}, 0.0},
        // The largest finite extended value is beyond a double.
        {{0x7F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, HUGE_VAL},
        {{0xFF, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0}, -HUGE_VAL},
        // All-ones exponent with a significand (a NaN) keeps its sign as infinity.
        {{0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0}, -HUGE_VAL},
        // Sign alone on zero.
        {{0x80, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        const double v = Ext80::Decode(c.bytes);
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, c.expected);
    }
}

}  // namespace
