/*
 * Checks ResamplePixels and ResamplePixelsNearest on single rows of grey pixels, and checks that
 * degenerate sizes write nothing. Resampled expands each value into three equal channels, runs one
 * resampler, and returns the first channel of each target pixel.
 */
#include "platform/PixelResample.h"

#include <gtest/gtest.h>

#include <vector>

using platform::ResamplePixels;
using platform::ResamplePixelsNearest;

namespace {

// One row of grey pixels, three channels each.
std::vector<std::uint8_t> GreyRow(const std::vector<int>& values) {
    std::vector<std::uint8_t> row;
    for (int v : values) {
        row.insert(row.end(), 3, static_cast<std::uint8_t>(v));
    }
    return row;
}

std::vector<int> Resampled(const std::vector<int>& values, int width, bool nearest = false) {
    const std::vector<std::uint8_t> in = GreyRow(values);
    const int n = static_cast<int>(values.size());
    // Prefilled with 7, so a target pixel the resampler skips shows up as a wrong value.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 3, 7);
    if (nearest) {
        ResamplePixelsNearest(in.data(), n, 1, n * 3, out.data(), width, 1, width * 3, 3);
    } else {
        ResamplePixels(in.data(), n, 1, n * 3, out.data(), width, 1, width * 3, 3);
    }
    std::vector<int> result;
    for (int i = 0; i < width; ++i) {
        // A grey input must stay grey, so the first and third channels must match.
        EXPECT_EQ(out[i * 3], out[i * 3 + 2]) << "channels treated alike";
        result.push_back(out[i * 3]);
    }
    return result;
}

}  // namespace

// Shrinking weighs every source pixel by the share of it each target pixel
// covers; enlarging interpolates; nearest picks without mixing.
TEST(PixelResample, AreaAveragesWhenShrinkingAndInterpolatesWhenEnlarging) {
    const struct {
        const char* what;
        std::vector<int> in;
        int width;
        bool nearest;
        std::vector<int> out;
    } cases[] = {
        {"halves", {0, 100, 200, 50}, 2, false, {50, 125}},
        // Each target covers one and a half sources: (0 + 90/2) / 1.5, (90/2 + 180) / 1.5.
        {"fractional cover", {0, 90, 180}, 2, false, {30, 150}},
        {"flat stays flat", {77, 77, 77, 77, 77, 77, 77}, 3, false, {77, 77, 77}},
        {"same size copies", {1, 2, 3}, 3, false, {1, 2, 3}},
        {"enlarged between neighbours", {0, 200}, 4, false, {0, 50, 150, 200}},
        {"nearest keeps values", {0, 255, 0, 255, 0, 255}, 4, true, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resampled(c.in, c.width, c.nearest), c.out) << c.what;
    }
}

// Each call has one bad size: a zero source width, two channels, or a zero target width. The
// target must keep its prefilled 5s.
TEST(PixelResample, DegenerateSizesLeaveTheTargetAlone) {
    std::vector<std::uint8_t> in(12, 9), out(12, 5);
    ResamplePixels(in.data(), 0, 1, 0, out.data(), 4, 1, 12, 3);
    ResamplePixels(in.data(), 4, 1, 12, out.data(), 4, 1, 12, 2);
    ResamplePixelsNearest(in.data(), 4, 1, 12, out.data(), 0, 1, 0, 3);
    EXPECT_EQ(out, std::vector<std::uint8_t>(12, 5));
}
