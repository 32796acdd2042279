#include "platform/PictureStore.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <algorithm>

#include "platform/PictureCache.h"

using platform::ImageOfPicture;
using platform::OpaqueStoreOf;
using platform::PictureCache;
using platform::ReadOpaquePicture;

namespace {

// Distinct values in every channel of every pixel, so a swapped channel or a
// shifted row shows.
unsigned char Channel(int x, int y, int c) {
    return static_cast<unsigned char>(x * 37 + y * 101 + c * 67 + 5);
}

wxImage Pattern(int width, int height) {
    wxImage image(width, height, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                *p++ = Channel(x, y, c);
            }
        }
    }
    return image;
}

void ExpectPattern(const wxImage& image, int width, int height) {
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetWidth(), width);
    ASSERT_EQ(image.GetHeight(), height);
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_FALSE(image.HasMask());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(image.GetRed(x, y), Channel(x, y, 0)) << x << "," << y;
            ASSERT_EQ(image.GetGreen(x, y), Channel(x, y, 1)) << x << "," << y;
            ASSERT_EQ(image.GetBlue(x, y), Channel(x, y, 2)) << x << "," << y;
        }
    }
}

const unsigned char* StoreData(const wxBitmap& bitmap) {
    const platform::CairoSurfaceHandle store = OpaqueStoreOf(bitmap);
    return store ? cairo_image_surface_get_data(store.get()) : nullptr;
}

}  // namespace

// Rows read one by one land in the picture exactly, in order; a row that
// cannot be read leaves no picture.
TEST(PictureStore, RowsReadIntoThePictureKeepEveryPixel) {
    const wxImage source = Pattern(7, 5);  // an odd width: rows are padded in the store
    int rowsRead = 0;
    const wxBitmap picture = ReadOpaquePicture(7, 5, [&](unsigned char* row) {
        std::copy_n(source.GetData() + rowsRead * 7 * 3, 7 * 3, row);
        ++rowsRead;
        return true;
    });
    EXPECT_EQ(rowsRead, 5);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetDepth(), 24);
    ExpectPattern(picture.ConvertToImage(), 7, 5);
    // Reading the pixels back leaves the picture in its one store.
    const unsigned char* store = StoreData(picture);
    ExpectPattern(ImageOfPicture(picture), 7, 5);
    EXPECT_EQ(StoreData(picture), store);

    int calls = 0;
    const wxBitmap cut = ReadOpaquePicture(7, 5, [&](unsigned char*) { return ++calls < 3; });
    EXPECT_FALSE(cut.IsOk());
    EXPECT_EQ(calls, 3);
}

// The drawing layer paints an opaque picture from the bitmap's own store,
// whether it was read that way or made from an image, so a photograph is held
// once; a transparent one needs a converted copy.
TEST(PictureStore, CacheDrawsOpaquePicturesFromTheirOwnStore) {
    PictureCache cache;
    const wxBitmap read = ReadOpaquePicture(64, 48, [](unsigned char* row) {
        std::fill_n(row, 64 * 3, 200);
        return true;
    });
    const wxBitmap made(Pattern(64, 48));
    for (const wxBitmap* picture : {&read, &made}) {
        for (const bool useMask : {false, true}) {
            cairo_surface_t* drawn = cache.Get(*picture, useMask);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(cairo_image_surface_get_data(drawn), StoreData(*picture)) << useMask;
        }
    }
    ExpectPattern(made.ConvertToImage(), 64, 48);

    wxImage holed = Pattern(64, 48);
    holed.SetRGB(wxRect(0, 0, 8, 8), 1, 2, 3);
    holed.SetMaskColour(1, 2, 3);
    const wxBitmap masked(holed);
    cairo_surface_t* drawn = cache.Get(masked, true);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(drawn), CAIRO_FORMAT_ARGB32);
    EXPECT_NE(cairo_image_surface_get_data(drawn), StoreData(masked));
}
