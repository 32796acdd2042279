// Decoding the user's picture files: what each decoder makes of the files
// other programs write, of damaged files, and of sizes past the budget.
#include "platform/UserPictureFile.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"

using platform::DecodeUserPictureFile;
using platform::UserPicture;
using platform::UserPictureRefusal;

namespace {

class UserPictureFileTest : public testing::Test {
protected:
    void TearDown() override {
        for (const wxString& path : written) {
            wxRemoveFile(path);
        }
    }

    UserPicture Decode(const std::string& bytes, const wxString& extension, wxBitmapType type) {
        const wxString path = wxFileName::CreateTempFileName("calvenor-picture") + extension;
        written.push_back(path);
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return DecodeUserPictureFile(path, type);
    }

    UserPicture DecodeSaved(const wxImage& image, const wxString& extension, wxBitmapType type) {
        const wxString path = wxFileName::CreateTempFileName("calvenor-picture") + extension;
        written.push_back(path);
        EXPECT_TRUE(image.SaveFile(path, type));
        return DecodeUserPictureFile(path, type);
    }

    std::string SavedBytes(const wxImage& image, const wxString& extension, wxBitmapType type) {
        const wxString path = wxFileName::CreateTempFileName("calvenor-picture") + extension;
        written.push_back(path);
        EXPECT_TRUE(image.SaveFile(path, type));
        std::ifstream in(path.fn_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<wxString> written;
};

// A file to decode and what comes of it.
struct FileCase {
    const char* name;
    std::string bytes;
    const char* extension;
    wxBitmapType type;
    wxSize kept;  // the picture's size; none where it is refused
    UserPictureRefusal refusal = UserPictureRefusal::kNone;
};

// Colours that survive GIF's palette and BMP's 24 bits exactly.
wxImage Pattern(int w, int h) {
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, (x * 16) & 0xc0, (y * 16) & 0xc0, x < w / 2 ? 192 : 64);
        }
    }
    return image;
}

TEST_F(UserPictureFileTest, CmykJpegsShowTheirInksWithAndWithoutAdobesMarker) {
    const struct {
        const char* name;
        unsigned char ink[4];  // cyan, magenta, yellow, black
        unsigned char rgb[3];
    } colours[] = {
        {"red", {0, 255, 255, 0}, {255, 0, 0}},
        {"half black", {0, 0, 0, 128}, {127, 127, 127}},
        {"blue with some black", {255, 128, 0, 64}, {0, 95, 191}},
        {"paper", {0, 0, 0, 0}, {255, 255, 255}},
    };
    for (const auto& c : colours) {
        for (bool adobe : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (adobe ? ", Adobe's" : ", plain"));
            const UserPicture picture =
                Decode(testsupport::CmykJpegBytes(c.ink, 16, 8, adobe), ".jpg", wxBITMAP_TYPE_JPEG);
            ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
            ASSERT_EQ(picture.image.GetSize(), wxSize(16, 8));
            EXPECT_NEAR(picture.image.GetRed(8, 4), c.rgb[0], 6);
            EXPECT_NEAR(picture.image.GetGreen(8, 4), c.rgb[1], 6);
            EXPECT_NEAR(picture.image.GetBlue(8, 4), c.rgb[2], 6);
        }
    }
}

// Other viewers show a GIF whose first frame covers part of its screen,
// the rest transparent.
TEST_F(UserPictureFileTest, GifFrameSmallerThanItsScreenLeavesTheRestTransparent) {
    const wxImage frame = Pattern(16, 16);
    std::string gif = testsupport::GifOf(frame);
    gif.replace(6, 4, std::string("\x20\0\x18\0", 4));  // a 32 x 24 screen
    const UserPicture picture = Decode(gif, ".gif", wxBITMAP_TYPE_GIF);
    ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
    ASSERT_EQ(picture.image.GetSize(), wxSize(32, 24));
    ASSERT_TRUE(picture.image.HasAlpha());
    for (const wxPoint p : {wxPoint(2, 3), wxPoint(15, 15), wxPoint(9, 0)}) {
        EXPECT_EQ(picture.image.GetAlpha(p.x, p.y), 255);
        EXPECT_EQ(picture.image.GetRed(p.x, p.y), frame.GetRed(p.x, p.y));
        EXPECT_EQ(picture.image.GetGreen(p.x, p.y), frame.GetGreen(p.x, p.y));
        EXPECT_EQ(picture.image.GetBlue(p.x, p.y), frame.GetBlue(p.x, p.y));
    }
    for (const wxPoint p : {wxPoint(16, 0), wxPoint(31, 23), wxPoint(0, 16)}) {
        EXPECT_EQ(picture.image.GetAlpha(p.x, p.y), 0);
    }
}

// A file whose data stops before its picture does is damaged, whichever
// end of the picture its rows start from.
TEST_F(UserPictureFileTest, PicturesCutShortAreDamaged) {
    wxLogNull quiet;
    const wxImage image = Pattern(40, 30);
    const std::string bottomUp = SavedBytes(image, ".bmp", wxBITMAP_TYPE_BMP);
    std::string topDown = bottomUp;
    topDown.replace(22, 4, std::string("\xe2\xff\xff\xff", 4));  // -30 rows: top down
    std::string gif = testsupport::GifOf(image);
    const wxSize size(40, 30);
    const FileCase cases[] = {
        {"bottom-up BMP", bottomUp, ".bmp", wxBITMAP_TYPE_BMP, size},
        {"top-down BMP", topDown, ".bmp", wxBITMAP_TYPE_BMP, size},
        {"GIF", gif, ".gif", wxBITMAP_TYPE_GIF, size},
        {"PNG", testsupport::BlackPng(40, 30, 2, 3), ".png", wxBITMAP_TYPE_PNG, size},
        {"TIFF", testsupport::BlackTiff(40, 30, 30), ".tif", wxBITMAP_TYPE_TIF, size},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UserPicture whole = Decode(c.bytes, c.extension, c.type);
        EXPECT_EQ(whole.refusal, UserPictureRefusal::kNone);
        EXPECT_EQ(whole.image.GetSize(), c.kept);
        const UserPicture cut =
            Decode(c.bytes.substr(0, c.bytes.size() * 2 / 3), c.extension, c.type);
        EXPECT_EQ(cut.refusal, UserPictureRefusal::kUnreadable);
        EXPECT_FALSE(cut.image.IsOk());
    }
}

// What the user is told depends on the size: past the budget a picture is
// too large, not an invalid file, and a size within it is taken, however
// the decoder's own limits would have it.
TEST_F(UserPictureFileTest, SizesAreJudgedByTheBudget) {
    // A one-bit BMP of the largest sides one can hold: their product at
    // four bytes a pixel goes past 64 bits.
    std::string widestBmp("BM\0\0\0\0\0\0\0\0\x3e\0\0\0", 14);
    widestBmp += std::string("\x28\0\0\0\xff\xff\xff\x7f\xff\xff\xff\x7f\x01\0\x01\0", 16);
    widestBmp += std::string(24, '\0');                     // no compression, default sizes
    widestBmp += std::string("\0\0\0\0\xff\xff\xff\0", 8);  // black and white
    widestBmp += std::string(64, '\0');
    const FileCase cases[] = {
        {"PNG a million and one pixels wide", testsupport::BlackPng(1000001, 2, 0, 1), ".png",
         wxBITMAP_TYPE_PNG, wxSize(6000, 1)},
        {"PNG of 360 megapixels", testsupport::BlackPng(1200000, 300, 0, 1).substr(0, 4096), ".png",
         wxBITMAP_TYPE_PNG, wxSize(), UserPictureRefusal::kTooLarge},
        {"TIFF of 360 megapixels", testsupport::BlackTiff(1200000, 300, 1).substr(0, 4096), ".tif",
         wxBITMAP_TYPE_TIF, wxSize(), UserPictureRefusal::kTooLarge},
        {"BMP of the largest sides", widestBmp, ".bmp", wxBITMAP_TYPE_BMP, wxSize(),
         UserPictureRefusal::kTooLarge},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UserPicture picture = Decode(c.bytes, c.extension, c.type);
        EXPECT_EQ(picture.refusal, c.refusal);
        EXPECT_EQ(picture.image.IsOk() ? picture.image.GetSize() : wxSize(), c.kept);
        if (c.refusal == UserPictureRefusal::kTooLarge) {
            EXPECT_TRUE(platform::UserPictureRefusalMessage(picture).StartsWith(
                "The picture is too large!"));
        }
    }
}

// TIFF files as wxWidgets writes them: plain strips, strips with alpha, and
// JPEG inside, which goes through libtiff's own colour conversion.
TEST_F(UserPictureFileTest, TiffLayoutsDecodeToTheirPixels) {
    wxLogNull quiet;
    wxImage withAlpha = Pattern(50, 20);
    withAlpha.InitAlpha();
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 20; ++y) {
            withAlpha.SetAlpha(x, y, y < 10 ? 0 : 255);
        }
    }
    // Smooth, so that JPEG changes it little.
    wxImage jpegInside(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            jpegInside.SetRGB(x, y, x * 4, y * 5, 128);
        }
    }
    jpegInside.SetOption(wxIMAGE_OPTION_COMPRESSION, 7);  // COMPRESSION_JPEG
    const struct {
        const char* name;
        wxImage image;
        int tolerance;
    } cases[] = {
        {"RGB", Pattern(50, 20), 0},
        {"RGB with alpha", withAlpha, 0},
        {"JPEG inside", jpegInside, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserPicture picture = DecodeSaved(c.image, ".tif", wxBITMAP_TYPE_TIF);
        ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
        ASSERT_EQ(picture.image.GetSize(), c.image.GetSize());
        EXPECT_EQ(picture.image.HasAlpha(), c.image.HasAlpha());
        for (int y = 0; y < c.image.GetHeight(); y += 3) {
            for (int x = 0; x < c.image.GetWidth(); x += 3) {
                if (c.image.HasAlpha()) {
                    ASSERT_EQ(picture.image.GetAlpha(x, y), c.image.GetAlpha(x, y));
                    if (c.image.GetAlpha(x, y) == 0) {
                        continue;
                    }
                }
                ASSERT_NEAR(picture.image.GetRed(x, y), c.image.GetRed(x, y), c.tolerance);
                ASSERT_NEAR(picture.image.GetGreen(x, y), c.image.GetGreen(x, y), c.tolerance);
                ASSERT_NEAR(picture.image.GetBlue(x, y), c.image.GetBlue(x, y), c.tolerance);
            }
        }
    }
}

// Files of a few hundred kilobytes that decode to 700 to 800 MB of pixels
// are reduced row by row while they are decoded: what the decoder holds is
// the reduced picture and a few rows, and the processor budget covers every
// step (a slow build may be stopped by it, never past it).
TEST_F(UserPictureFileTest, LargePicturesAreDecodedWithinTheBudgets) {
    const FileCase cases[] = {
        {"TIFF in one deflate strip", testsupport::BlackTiff(15245, 15245, 15245), ".tif",
         wxBITMAP_TYPE_TIF, wxSize(6000, 6000)},
        {"TIFF in deflate strips of 64 rows", testsupport::BlackTiff(15245, 15245, 64), ".tif",
         wxBITMAP_TYPE_TIF, wxSize(6000, 6000)},
        {"wide TIFF in one strip", testsupport::BlackTiff(65535, 4000, 4000), ".tif",
         wxBITMAP_TYPE_TIF, wxSize(6000, 366)},
        {"grey PNG", testsupport::BlackPng(15245, 15245, 0, 1), ".png", wxBITMAP_TYPE_PNG,
         wxSize(6000, 6000)},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 1000000u);
        UserPicture picture;
        const long grownKiB =
            testsupport::PeakGrowthKiB([&] { picture = Decode(c.bytes, c.extension, c.type); });
        // The reduced picture is 108 MB at most; the whole one was 700 to 800.
        EXPECT_LT(grownKiB / 1024, 200);
        if (picture.refusal == UserPictureRefusal::kTooSlow) {
            continue;
        }
        ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
        EXPECT_EQ(picture.image.GetSize(), c.kept);
        EXPECT_FALSE(picture.image.HasAlpha());
        EXPECT_EQ(picture.image.GetRed(100, 100), 0);
    }
}

}  // namespace
