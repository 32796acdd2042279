/*
 * Checks the affine transform that places label objects on the page. The tests cover the order in
 * which LeftMultiplied composes two transforms, mapping and inverse mapping across rotations and
 * mirrors, whole device pixels surviving a round trip with single-precision entries, what happens
 * when there is no inverse, and how RoundToPixel rounds. StepByStep spells out the entry layout by
 * hand: x' = x*m11 + y*m21 + dx and y' = x*m12 + y*m22 + dy.
 */
#include "platform/WorldTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::PointD;
using platform::WorldTransform;

TEST(WorldTransform, LeftMultiplyAppliesGivenTransformFirst) {
    const WorldTransform translate{1, 0, 0, 1, 10, 20};
    const WorldTransform scale{2, 0, 0, 3, 0, 0};
    // Worked example: the scale is applied first and takes (1,1) to (2,3), then the translation
    // adds (10,20), giving (12,23). Applying the translation first would give (22,63).
    const PointD p = translate.LeftMultiplied(scale).Map({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 23);
}

namespace {

// The steps an object's transform is built from, applied one after another
// by hand: mirror, then rotation about and move to the centre, then the base.
PointD StepByStep(PointD p, double degrees, bool mirrorX, bool mirrorY, const WorldTransform& base,
                  PointD centre) {
    // Degrees are turned into radians here in the same way as in the test, so both sides see the
    // same angle.
    const double a = degrees * M_PI / 180.0;
    p.x *= mirrorX ? -1 : 1;
    p.y *= mirrorY ? -1 : 1;
    // Rotates about the origin, then moves the result to the centre. This matches the {cos, sin,
    // -sin, cos, centre} matrix built in the test.
    const PointD r{p.x * std::cos(a) - p.y * std::sin(a) + centre.x,
                   p.x * std::sin(a) + p.y * std::cos(a) + centre.y};
    return PointD{r.x * base.m11 + r.y * base.m21 + base.dx,
                  r.x * base.m12 + r.y * base.m22 + base.dy};
}

}  // namespace

// Base, then left-multiplied rotation-translation, then left-multiplied mirror,
// as the label objects compose it: points are mirrored first and mapped by the
// base last. The inverse takes every mapped point back.
TEST(WorldTransform, ObjectCompositionOrderAndInverseOverAnglesAndMirrors) {
    const WorldTransform base{1.5, 0, 0, 0.75, 12, -7};
    const PointD centre{40.5, 22};
    const PointD probes[] = {{0, 0}, {10, -3}, {-25, 17.5}, {99, 1}};
    // The angles include a negative one and 720, which must land where 0 does.
    for (double degrees : {0.0, 30.0, 90.0, -90.0, 180.0, 720.0}) {
        // Bit 1 mirrors x and bit 2 mirrors y, so the values 0 to 3 cover no mirror, each single
        // mirror, and both.
        for (int mirror = 0; mirror < 4; ++mirror) {
            const bool mirrorX = mirror & 1;
            const bool mirrorY = mirror & 2;
            const double a = degrees * M_PI / 180.0;
            // The mirror is left-multiplied last, so it is applied to points first, and the base
            // is applied last.
            const WorldTransform t =
                base.LeftMultiplied(WorldTransform{std::cos(a), std::sin(a), -std::sin(a),
                                                   std::cos(a), centre.x, centre.y})
                    .LeftMultiplied(
                        WorldTransform{mirrorX ? -1.0 : 1.0, 0, 0, mirrorY ? -1.0 : 1.0, 0, 0});
            for (const PointD& p : probes) {
                const PointD expected = StepByStep(p, degrees, mirrorX, mirrorY, base, centre);
                const PointD mapped = t.Map(p);
                EXPECT_NEAR(mapped.x, expected.x, 1e-9) << degrees << " mirror " << mirror;
                EXPECT_NEAR(mapped.y, expected.y, 1e-9) << degrees << " mirror " << mirror;
                // Each mapped probe must come back within 1e-9 of where it started, for every
                // angle and mirror.
                const PointD back = t.InverseMap(mapped);
                EXPECT_NEAR(back.x, p.x, 1e-9) << degrees << " mirror " << mirror;
                EXPECT_NEAR(back.y, p.y, 1e-9) << degrees << " mirror " << mirror;
            }
        }
    }
}

// Single-precision entries, as the objects store them, still invert exactly
// enough that every whole device pixel comes back to itself.
TEST(WorldTransform, WholePixelsRoundTripThroughSinglePrecisionTransforms) {
    for (float degrees : {0.0f, 30.0f, 90.0f, -90.0f, 180.0f, 720.0f}) {
        // 0.017453292f is pi/180 in float, so the whole transform is built in single precision.
        const float a = degrees * 0.017453292f;
        const WorldTransform t = WorldTransform::FromFloats(std::cos(a), std::sin(a), -std::sin(a),
                                                            std::cos(a), 300.5f, 211.25f);
        // Steps of 37 and 41 sample a spread of negative and positive device pixels without
        // visiting every one.
        for (int x = -400; x <= 400; x += 37) {
            for (int y = -300; y <= 300; y += 41) {
                const PointD logical = t.InverseMap({double(x), double(y)});
                const PointD device = t.Map(logical);
                EXPECT_EQ(platform::RoundToPixel(device.x), x) << degrees;
                EXPECT_EQ(platform::RoundToPixel(device.y), y) << degrees;
            }
        }
    }
}

TEST(WorldTransform, SingularTransformHasNoInverseAndLeavesPointsAlone) {
    // The determinant is 0*2 - 0*0 = 0, so the transform cannot be inverted.
    const WorldTransform flat{0, 0, 0, 2, 5, 5};
    WorldTransform out{3, 3, 3, 3, 3, 3};
    EXPECT_FALSE(flat.Inverted(&out));
    // When Inverted fails, it must leave the output untouched.
    EXPECT_EQ(out, (WorldTransform{3, 3, 3, 3, 3, 3}));
    // When there is no inverse, InverseMap hands the point back unchanged.
    const PointD p = flat.InverseMap({7, 8});
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
}

TEST(WorldTransform, RoundToPixelRoundsHalvesUpAndSaturates) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 1}, {-0.5, 0},        {1.4999, 1},        {-1.5, -1},
                 {2.5, 3}, {-2.5000001, -3}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
                 {NAN, 0}};
    // Halves round towards positive infinity: -0.5 goes to 0 and -1.5 goes to -1. Values past the
    // int range clamp to its limits, and NaN gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::RoundToPixel(c.in), c.out) << c.in;
    }
}
