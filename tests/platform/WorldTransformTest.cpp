#include "platform/WorldTransform.h"

#include <gtest/gtest.h>

using platform::PointD;
using platform::WorldTransform;

TEST(WorldTransform, LeftMultiplyAppliesGivenTransformFirst) {
    const WorldTransform translate{1, 0, 0, 1, 10, 20};
    const WorldTransform scale{2, 0, 0, 3, 0, 0};
    const PointD p = translate.LeftMultiplied(scale).Map({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 23);
}
