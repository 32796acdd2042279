#include "platform/PictureCache.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>

using platform::CairoSurfaceHandle;
using platform::PictureCache;

namespace {

wxBitmap Photograph(int width, int height) {
    wxImage image(width, height, false);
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
    const CairoSurfaceHandle level(cairo_surface_reference(cache.GetLevel(picture, false, 1)));
    const CairoSurfaceHandle sized(
        cairo_surface_reference(cache.GetSized(picture, false, 130, 97)));
    ASSERT_EQ(cairo_surface_get_reference_count(level.get()), 2u);
    ASSERT_EQ(cairo_surface_get_reference_count(sized.get()), 2u);

    cairo_rectangle_int_t part{20, 10, 300, 250};
    ASSERT_NE(cache.GetPart(picture, false, &part), nullptr);
    EXPECT_EQ(cairo_surface_get_reference_count(level.get()), 1u);
    EXPECT_EQ(cairo_surface_get_reference_count(sized.get()), 1u);

    EXPECT_TRUE(SamePixels(cache.GetSized(picture, false, 130, 97), sized.get()));
    EXPECT_TRUE(SamePixels(cache.GetLevel(picture, false, 1), level.get()));
}
