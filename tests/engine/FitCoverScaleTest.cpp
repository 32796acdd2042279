#include <gtest/gtest.h>

#include <cmath>

#include "engine/BitmapHelpers.h"

namespace {

struct ScaleCase {
    const char* what;
    int w, h, boxW, boxH, mx, my;
    double fit, cover;
};

}  // namespace

// Fit and cover factors, including the fall-back to the other side when the
// rounded size misses the box, and the boxes that leave nothing to fit into.
TEST(FitCoverScale, FactorsForBoxesLessMargins) {
    const ScaleCase cases[] = {
        {"already the inner size", 100, 50, 120, 60, 20, 10, 1.0, 1.0},
        {"width decides the fit, height the cover", 200, 100, 420, 310, 20, 10, 2.0, 3.0},
        // Fit: the height decides (3) but 300 x 600 is too wide, so 200 / 100.
        // Cover: the width decides (2) but 200 x 400 is too low, so 600 / 200.
        {"height decides then falls back", 100, 200, 220, 610, 20, 10, 2.0, 3.0},
        {"square into a wide box", 50, 50, 200, 100, 0, 0, 2.0, 4.0},
        // 3 x 7 into 10 x 10: the height decides at 10/7 (single precision),
        // and 3 * s rounds to 4, which fits.
        {"single precision factor", 3, 7, 10, 10, 0, 0, static_cast<float>(10.0 / 7.0),
         static_cast<float>(10.0 / 3.0)},
        {"box no bigger than the margins", 100, 50, 20, 10, 20, 10, 0.0, 0.0},
        {"box smaller than the margins", 100, 50, 10, 60, 20, 10, 0.0, 0.0},
        {"zero width", 0, 50, 120, 60, 20, 10, 0.0, 0.0},
        {"negative height", 10, -5, 120, 60, 20, 10, 0.0, 0.0},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_DOUBLE_EQ(GetFitScale(c.w, c.h, c.boxW, c.boxH, c.mx, c.my), c.fit) << c.what;
        EXPECT_DOUBLE_EQ(GetCoverScale(c.w, c.h, c.boxW, c.boxH, c.mx, c.my), c.cover) << c.what;
    }
}

// The rounded size of every fit stays inside the box and every cover covers
// it, over a sweep of awkward sizes.
TEST(FitCoverScale, RoundedSizesFitOrCover) {
    for (int w = 1; w < 300; w += 7) {
        for (int h = 1; h < 300; h += 11) {
            const int boxW = 413, boxH = 287;
            const double fit = GetFitScale(w, h, boxW, boxH, 20, 10);
            EXPECT_LE(std::floor(w * fit + 0.5), boxW - 20) << w << "x" << h;
            EXPECT_LE(std::floor(h * fit + 0.5), boxH - 10) << w << "x" << h;
            const double cover = GetCoverScale(w, h, boxW, boxH, 20, 10);
            EXPECT_GE(std::floor(w * cover + 0.5), boxW - 20) << w << "x" << h;
            EXPECT_GE(std::floor(h * cover + 0.5), boxH - 10) << w << "x" << h;
        }
    }
}
