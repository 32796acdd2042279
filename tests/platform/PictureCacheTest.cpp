/*
 * Tests PictureCache against its own full copy of a picture and against the general resampler.
 * Photograph builds test bitmaps and SamePixels compares cairo image surfaces. The first test
 * takes its own references to cached shrunk copies, then asks for a part as printing does, and
 * checks through reference counts that the cache let the copies go. The second builds each halving
 * level independently with ResamplePixels and demands byte-identical output.
 */
#include "platform/PictureCache.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>
#include <vector>

#include "platform/PixelResample.h"

using platform::CairoSurfaceHandle;
using platform::PictureCache;

namespace {

// Channel values wrap modulo 256, so neighbouring pixels differ and no block is flat; with
// `withAlpha` each pixel gets its own alpha too.
wxBitmap Photograph(int width, int height, bool withAlpha = false) {
    wxImage image(width, height, false);
    if (withAlpha) {
        image.InitAlpha();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.SetAlpha(x, y, static_cast<unsigned char>(x * 3 + y * 11));
            }
        }
    }
    // The RGB plane is written after InitAlpha because alpha lives in a separate plane and this
    // loop touches only the three colour bytes per pixel.
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            *p++ = static_cast<unsigned char>(x * 7 + y);
            *p++ = static_cast<unsigned char>(x * y);
            *p++ = static_cast<unsigned char>(y * 5 + 3);
        }
    }
    return wxBitmap(image);
}

// Compares only `w * 4` bytes per row, so stride padding is ignored; this assumes four bytes per
// pixel, as both ARGB32 and RGB24 use.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        if (std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                        cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b),
                        static_cast<std::size_t>(w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Printing a picture draws it whole; the copies shrunk for the screen are let
// go then, so a print does not hold them beside the full picture and the
// file's own copy of it. The screen gets the same copies again afterwards.
TEST(PictureCache, PrintingAPictureLetsItsShrunkCopiesGo) {
    PictureCache cache;
    const wxBitmap picture = Photograph(400, 300);
    // The test's own reference keeps each surface alive after the cache drops it; a count of 2
    // means the cache and the test both hold it.
    const CairoSurfaceHandle level(cairo_surface_reference(cache.GetLevel(picture, false, 1)));
    const CairoSurfaceHandle sized(
        cairo_surface_reference(cache.GetSized(picture, false, 130, 97)));
    ASSERT_EQ(cairo_surface_get_reference_count(level.get()), 2u);
    ASSERT_EQ(cairo_surface_get_reference_count(sized.get()), 2u);

    cairo_rectangle_int_t part{20, 10, 300, 250};
    ASSERT_NE(cache.GetPart(picture, false, &part), nullptr);
    // A count back at 1 shows the cache released its reference during GetPart, while the test's
    // handle still holds the old pixels.
    EXPECT_EQ(cairo_surface_get_reference_count(level.get()), 1u);
    EXPECT_EQ(cairo_surface_get_reference_count(sized.get()), 1u);

    // The copies rebuilt after printing must match the released ones byte for byte.
    EXPECT_TRUE(SamePixels(cache.GetSized(picture, false, 130, 97), sized.get()));
    EXPECT_TRUE(SamePixels(cache.GetLevel(picture, false, 1), level.get()));
}

// A halving level is the area average of the picture, whichever way it is
// worked out: sides the level divides take a shortcut that must give exactly
// what the general resampler gives.
TEST(PictureCache, HalvingLevelsAreTheAreaAverageOfThePicture) {
    const struct {
        int width, height, level;
        bool alpha;
    } cases[] = {
        {400, 300, 1, false}, {400, 300, 2, false}, {64, 48, 3, false},
        {64, 48, 4, true},    {402, 300, 1, true},  {401, 300, 1, false},
        {30, 19, 1, false},   {12, 12, 2, true},    {64, 96, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " level " << c.level
                                        << (c.alpha ? " alpha" : ""));
        PictureCache cache;
        const wxBitmap picture = Photograph(c.width, c.height, c.alpha);
        cairo_surface_t* full = cache.Get(picture, true);
        ASSERT_NE(full, nullptr);
        ASSERT_EQ(cairo_image_surface_get_format(full),
                  c.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
        // Rounds up when halving `level` times: 401 at level 1 gives (401 + 1) >> 1 = 201, 30x19
        // gives 15x10, and 64x96 at level 5 gives 2x3.
        const int w = (c.width + (1 << c.level) - 1) >> c.level;
        const int h = (c.height + (1 << c.level) - 1) >> c.level;
        const CairoSurfaceHandle expected(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        // With four channels every byte of each pixel is resampled alike, so the reference result
        // does not depend on the surface's format.
        platform::ResamplePixels(cairo_image_surface_get_data(full), c.width, c.height,
                                 cairo_image_surface_get_stride(full),
                                 cairo_image_surface_get_data(expected.get()), w, h,
                                 cairo_image_surface_get_stride(expected.get()), 4);
        cairo_surface_t* level = cache.GetLevel(picture, true, c.level);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(SamePixels(level, expected.get()));
    }
}
