/*
 * Tests the picture file helpers: how GetPictureFileType picks a wx bitmap type from a path, that
 * LoadPicture reads an upper-case JPEG name without raising an error box, and that
 * MakeMaskedBitmap keeps only exact white opacity pixels opaque.
 */
#include "engine/PictureFile.h"

#include <gtest/gtest.h>

#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

// Only the text after the last dot of the file name counts. So "scan.old.TIFF" is a TIFF,
// "pic.png.bak" is not a picture, a dot in a folder name such as "u.v" is ignored, and "jpe" is
// not recognised.
TEST(PictureFileTest, FileTypeComesFromTheLastExtensionIgnoringCase) {
    const struct {
        const char* path;
        wxBitmapType type;
    } cases[] = {
        {"a.bmp", wxBITMAP_TYPE_BMP},
        {"a.GIF", wxBITMAP_TYPE_GIF},
        {"photo.Png", wxBITMAP_TYPE_PNG},
        {"x.jpg", wxBITMAP_TYPE_JPEG},
        {"x.JPEG", wxBITMAP_TYPE_JPEG},
        {"scan.tif", wxBITMAP_TYPE_TIF},
        {"scan.old.TIFF", wxBITMAP_TYPE_TIF},
        {"/home/u/pic.png.bak", wxBITMAP_TYPE_INVALID},
        {"x.jpe", wxBITMAP_TYPE_INVALID},
        {"noextension", wxBITMAP_TYPE_INVALID},
        {"/home/u.v/picture", wxBITMAP_TYPE_INVALID},
        {"a.", wxBITMAP_TYPE_INVALID},
        // Without a dot the whole name is the extension.
        {"png", wxBITMAP_TYPE_PNG},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPictureFileType(c.path), c.type) << c.path;
    }
}

TEST(PictureFileTest, UpperCaseJpegExtensionLoadsAsJpeg) {
    TempFolder folder;
    const wxString file = folder.Save("PHOTO.JPEG", Solid(30, 20, *wxBLUE), wxBITMAP_TYPE_JPEG);
    // The recorder catches error boxes, so the test can check that none were raised.
    ErrorBoxRecorder boxes;
    const auto picture = LoadPicture(file, kPictureFromFile);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), wxSize(30, 20));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(PictureFileTest, MaskedBitmapIsOpaqueExactlyWhereTheOpacityIsWhite) {
    wxImage opacity = Solid(4, 1, *wxWHITE);
    opacity.SetRGB(1, 0, 254, 255, 255);
    opacity.SetRGB(2, 0, 0, 0, 0);
    opacity.SetRGB(3, 0, 128, 128, 128);
    const wxBitmap bitmap = MakeMaskedBitmap(Solid(4, 1, *wxBLUE), opacity);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_FALSE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(1, 0));
    EXPECT_TRUE(image.IsTransparent(2, 0));
    EXPECT_TRUE(image.IsTransparent(3, 0));
    EXPECT_EQ(PixelOf(image, 0, 0), *wxBLUE);
    // Pictures and opacity of different sizes, 4 by 1 against 3 by 1, give an invalid bitmap.
    EXPECT_FALSE(MakeMaskedBitmap(Solid(4, 1, *wxBLUE), Solid(3, 1, *wxWHITE)).IsOk());
}

}  // namespace
