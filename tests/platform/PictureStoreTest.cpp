#include "platform/PictureStore.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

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

// The flags ("VmFlags:") of the mapping that holds `address`, from
// /proc/self/smaps; empty when no mapping holds it.
std::string MappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return std::string();
}

}  // namespace

// Rows read block by block land in the picture exactly, in order, the last
// block shorter; a block that cannot be read leaves no picture.
TEST(PictureStore, RowsReadIntoThePictureKeepEveryPixel) {
    const struct {
        int width, height;
        int calls;  // blocks of about 256 kB
    } cases[] = {
        {7, 5, 1},      // an odd width: rows are padded in the store
        {30001, 5, 3},  // two rows to a block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const wxImage source = Pattern(c.width, c.height);
        const std::size_t rowBytes = static_cast<std::size_t>(c.width) * 3;
        int rowsRead = 0, calls = 0;
        const wxBitmap picture =
            ReadOpaquePicture(c.width, c.height, [&](unsigned char* rgb, int count) {
                std::copy_n(source.GetData() + rowsRead * rowBytes, count * rowBytes, rgb);
                rowsRead += count;
                ++calls;
                return true;
            });
        EXPECT_EQ(rowsRead, c.height);
        EXPECT_EQ(calls, c.calls);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetDepth(), 24);
        ExpectPattern(picture.ConvertToImage(), c.width, c.height);
        // Reading the pixels back leaves the picture in its one store.
        const unsigned char* store = StoreData(picture);
        ExpectPattern(ImageOfPicture(picture), c.width, c.height);
        EXPECT_EQ(StoreData(picture), store);

        int failing = 0;
        const wxBitmap cut = ReadOpaquePicture(
            c.width, c.height, [&](unsigned char*, int) { return ++failing < c.calls; });
        EXPECT_FALSE(cut.IsOk());
        EXPECT_EQ(failing, c.calls);
    }
}

// The drawing layer paints an opaque picture from the bitmap's own store,
// whether it was read that way or made from an image, so a photograph is held
// once; a transparent one needs a converted copy.
TEST(PictureStore, CacheDrawsOpaquePicturesFromTheirOwnStore) {
    PictureCache cache;
    const wxBitmap read = ReadOpaquePicture(64, 48, [](unsigned char* rgb, int count) {
        std::fill_n(rgb, 64 * 3 * count, 200);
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

// A photograph's store is the one large block opening a label touches for the
// first time; it asks for huge pages, so filling it costs a dozen page faults
// rather than thousands.
TEST(PictureStore, LargePictureStoreAsksForHugePages) {
    if (!wxFileName::DirExists("/sys/kernel/mm/transparent_hugepage")) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    const int width = 3000, height = 2000;
    const wxBitmap picture = ReadOpaquePicture(width, height, [](unsigned char* rgb, int count) {
        std::fill_n(rgb, std::size_t{3} * width * count, 90);
        return true;
    });
    ASSERT_TRUE(picture.IsOk());
    const platform::CairoSurfaceHandle store = OpaqueStoreOf(picture);
    ASSERT_TRUE(store);
    const unsigned char* middle =
        cairo_image_surface_get_data(store.get()) + std::size_t{4} * width * height / 2;
    EXPECT_NE(MappingFlags(middle).find(" hg "), std::string::npos) << MappingFlags(middle);
}
