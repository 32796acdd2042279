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

    UserPicture Decode(const std::string& bytes, const wxString& extension, wxBitmapType type,
                       platform::UserPictureBudget* budget = nullptr) {
        const wxString path = NewPath(extension);
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return budget ? DecodeUserPictureFile(path, type, *budget)
                      : DecodeUserPictureFile(path, type);
    }

    UserPicture DecodeSaved(const wxImage& image, const wxString& extension, wxBitmapType type) {
        const wxString path = NewPath(extension);
        EXPECT_TRUE(image.SaveFile(path, type));
        return DecodeUserPictureFile(path, type);
    }

    std::string SavedBytes(const wxImage& image, const wxString& extension, wxBitmapType type) {
        const wxString path = NewPath(extension);
        EXPECT_TRUE(image.SaveFile(path, type));
        std::ifstream in(path.fn_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A new file name in the temporary folder; the file the name was made
    // with goes too.
    wxString NewPath(const wxString& extension) {
        const wxString base = wxFileName::CreateTempFileName("calvenor-picture");
        written.push_back(base);
        written.push_back(base + extension);
        return base + extension;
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

// What a file stored with TIFF's Orientation tag holds for an upright
// picture: the upright one turned back, by the toolkit's own turns.
wxImage StoredAs(const wxImage& upright, int orientation) {
    switch (orientation) {
        case 2:
            return upright.Mirror(/*horizontally=*/true);
        case 3:
            return upright.Rotate180();
        case 4:
            return upright.Mirror(/*horizontally=*/false);
        case 5:
            return upright.Rotate90(/*clockwise=*/true).Mirror(true);
        case 6:
            return upright.Rotate90(/*clockwise=*/false);
        case 7:
            return upright.Rotate90(/*clockwise=*/false).Mirror(true);
        case 8:
            return upright.Rotate90(/*clockwise=*/true);
        default:
            return upright;
    }
}

// Every pixel a colour of its own.
wxImage Distinct(int w, int h) {
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, x * 7, y * 5, (x + y) % 2 ? 40 : 200);
        }
    }
    return image;
}

void ExpectSamePixels(const wxImage& got, const wxImage& expected) {
    ASSERT_EQ(got.GetSize(), expected.GetSize());
    for (int y = 0; y < expected.GetHeight(); ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            ASSERT_EQ(got.GetRed(x, y), expected.GetRed(x, y)) << x << "," << y;
            ASSERT_EQ(got.GetGreen(x, y), expected.GetGreen(x, y)) << x << "," << y;
            ASSERT_EQ(got.GetBlue(x, y), expected.GetBlue(x, y)) << x << "," << y;
        }
    }
}

// Each of the eight ways a TIFF may lie comes out upright: read a row at a
// time (strips) and a band of tiles at a time, at its size and reduced (the
// turn is made on the reduced picture, across its rows and its columns).
TEST_F(UserPictureFileTest, TiffOrientationsAllComeOutUpright) {
    const wxImage small = Distinct(20, 36);  // more than two bands of tiles
    // Wider than the limit: reduced across the stored rows, or down them
    // where the rows are the picture's columns. Four colours a quarter.
    wxImage wide(6010, 8);
    const unsigned char quarters[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int q = 0; q < 4; ++q) {
        wide.SetRGB(wxRect(q % 2 * 3005, q / 2 * 4, 3005, 4), quarters[q][0], quarters[q][1],
                    quarters[q][2]);
    }
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (bool tiled : {false, true}) {
            SCOPED_TRACE(std::to_string(orientation) + (tiled ? ", tiles" : ", strips"));
            const UserPicture picture =
                Decode(testsupport::TiffOf(StoredAs(small, orientation), orientation, tiled),
                       ".tif", wxBITMAP_TYPE_TIF);
            ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
            ExpectSamePixels(picture.image, small);
        }
        SCOPED_TRACE(std::to_string(orientation) + ", reduced");
        const UserPicture reduced =
            Decode(testsupport::TiffOf(StoredAs(wide, orientation), orientation, false), ".tif",
                   wxBITMAP_TYPE_TIF);
        ASSERT_EQ(reduced.refusal, UserPictureRefusal::kNone);
        ASSERT_EQ(reduced.image.GetSize(), wxSize(6000, 8));
        for (int q = 0; q < 4; ++q) {
            const wxPoint p(q % 2 ? 4500 : 1500, q / 2 ? 6 : 1);
            EXPECT_EQ(reduced.image.GetRed(p.x, p.y), quarters[q][0]) << q;
            EXPECT_EQ(reduced.image.GetGreen(p.x, p.y), quarters[q][1]) << q;
            EXPECT_EQ(reduced.image.GetBlue(p.x, p.y), quarters[q][2]) << q;
        }
    }
}

// A picture halved on loading: each reduced row is the mean of its two
// rows, the last one too, whichever decoder hands the rows over.
TEST_F(UserPictureFileTest, EveryReducedRowIsTheMeanOfItsRows) {
    wxImage rows(12000, 8);
    for (int y = 0; y < 8; ++y) {
        rows.SetRGB(wxRect(0, y, 12000, 1), y * 30, 255 - y * 30, 100);
    }
    const FileCase cases[] = {
        {"PNG", testsupport::PngOf(rows, false), ".png", wxBITMAP_TYPE_PNG, wxSize(6000, 4)},
        {"interlaced PNG", testsupport::PngOf(rows, true), ".png", wxBITMAP_TYPE_PNG,
         wxSize(6000, 4)},
        {"TIFF in strips", testsupport::TiffOf(rows, 1, false), ".tif", wxBITMAP_TYPE_TIF,
         wxSize(6000, 4)},
        {"TIFF in tiles", testsupport::TiffOf(rows, 1, true), ".tif", wxBITMAP_TYPE_TIF,
         wxSize(6000, 4)},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UserPicture picture = Decode(c.bytes, c.extension, c.type);
        ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
        ASSERT_EQ(picture.image.GetSize(), c.kept);
        for (int y = 0; y < 4; ++y) {
            for (int x : {0, 2999, 5999}) {
                EXPECT_EQ(picture.image.GetRed(x, y), 60 * y + 15) << x << "," << y;
                EXPECT_EQ(picture.image.GetGreen(x, y), 240 - 60 * y) << x << "," << y;
                EXPECT_EQ(picture.image.GetBlue(x, y), 100) << x << "," << y;
            }
        }
    }
}

// An interlaced PNG's passes fill in each row from several places of the
// file: every pixel ends up where the picture has it, alpha included, with
// an even or odd number of rows, down to one row or one column. As with
// other PNGs, the picture is whole once its last row is in, whatever
// follows (here, nothing: the end chunk is cut off).
TEST_F(UserPictureFileTest, InterlacedPngKeepsEveryPixelInItsPlace) {
    wxImage withAlpha = Distinct(37, 23);
    withAlpha.InitAlpha();
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            withAlpha.SetAlpha(x, y, static_cast<unsigned char>((x * 13 + y * 29) % 256));
        }
    }
    for (const wxImage& image :
         {Distinct(37, 23), withAlpha, Distinct(16, 10), Distinct(5, 1), Distinct(1, 5)}) {
        SCOPED_TRACE(std::to_string(image.GetWidth()) + " x " + std::to_string(image.GetHeight()) +
                     (image.HasAlpha() ? " RGBA" : " RGB"));
        const std::string png = testsupport::PngOf(image, true);
        // A picture of one row is finished by no later row, only by the end.
        for (bool ended : {true, false}) {
            if (!ended && image.GetHeight() == 1) {
                continue;
            }
            SCOPED_TRACE(ended ? "whole file" : "without its end");
            const UserPicture picture =
                Decode(ended ? png : png.substr(0, png.size() - 12), ".png", wxBITMAP_TYPE_PNG);
            ASSERT_EQ(picture.refusal, UserPictureRefusal::kNone);
            ExpectSamePixels(picture.image, image);
            ASSERT_EQ(picture.image.HasAlpha(), image.HasAlpha());
            for (int y = 0; image.HasAlpha() && y < image.GetHeight(); ++y) {
                for (int x = 0; x < image.GetWidth(); ++x) {
                    ASSERT_EQ(picture.image.GetAlpha(x, y), image.GetAlpha(x, y)) << x << "," << y;
                }
            }
        }
    }
}

// The clock is looked at between the rows, not only once the picture is
// done: with the budget spent from the start, a file damaged past its first
// few hundred thousand pixels is refused as too slow before the damage is
// reached, whichever way libtiff reads it.
TEST_F(UserPictureFileTest, TiffDecodingStopsOnceTheBudgetIsSpent) {
    wxLogNull quiet;
    const wxImage image = Distinct(1024, 600);
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiles" : "strips");
        const std::string whole = testsupport::TiffOf(image, 1, tiled);
        const std::string cut = whole.substr(0, whole.size() * 2 / 3);
        EXPECT_EQ(Decode(cut, ".tif", wxBITMAP_TYPE_TIF).refusal, UserPictureRefusal::kUnreadable);
        platform::UserPictureBudget spent(0.0);
        EXPECT_EQ(Decode(cut, ".tif", wxBITMAP_TYPE_TIF, &spent).refusal,
                  UserPictureRefusal::kTooSlow);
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
