/*
 * Checks how ImageObject keeps a full picture and a smaller preview, which BuildPreview makes and
 * Draw swaps in front according to the box size and the draw quality. Objects are built from
 * bitmaps, or from files written into a TempFolder, and then checked by their bitmap sizes, by
 * which bitmap is in front, by pixels drawn into a DrawingScope surface, and by records that Save
 * writes and Load reads back through in-memory streams. Failed loads go through an
 * ErrorBoxRecorder, and ShareCount shows that replaced bitmaps are let go.
 */
#include "engine/ImageObject.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <memory>

#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/PictureFile.h"
#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

// What Save wrote, read back into a fresh object.
std::unique_ptr<ImageObject> SavedAndReloaded(ImageObject& object) {
    // Save and Load meet over memory, so the round trip touches no file; the input stream reads
    // what the output stream collected.
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    EXPECT_TRUE(object.Save(writer));
    wxMemoryInputStream in(out);
    LabelFileReader reader(in);
    auto loaded = std::make_unique<ImageObject>();
    EXPECT_TRUE(loaded->Load(reader));
    // A Load that stops short of its record's end would leave bytes for whatever reads next, so
    // the read position must reach the stream's length.
    EXPECT_EQ(in.GetLength(), in.TellI()) << "the record was not read to its end";
    return loaded;
}

// Judging by the cases, the longer side becomes 250 and the other side is scaled and truncated,
// with 1 as its floor: 100 x 400 gives 25000 / 400 = 62.5, so 62; 1000 x 3 gives 0.75, which
// truncates to 0 and is raised to 1. A picture no larger than 250 on both sides gets no preview.
TEST(ImageObjectTest, PreviewSizesKeepProportionAndAtLeastOnePixel) {
    const struct {
        int w, h;
        int previewW, previewH;  // 0: no preview, the picture itself is drawn
    } cases[] = {
        {250, 250, 0, 0},
        {1, 1, 0, 0},
        {250, 10, 0, 0},
        {251, 10, 250, 9},
        {300, 300, 250, 250},
        {100, 400, 62, 250},
        {1000, 500, 250, 125},
        // Slivers would truncate to nothing.
        {1000, 3, 250, 1},
        {3, 1000, 1, 250},
        {251, 1, 250, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // BuildPreview(true) also sets the box to the size of the bitmap it puts in front, which
        // the width and height checks below depend on.
        ImageObject object{wxBitmap(Solid(c.w, c.h, *wxRED))};
        object.BuildPreview(true);
        ASSERT_TRUE(object.HasPicture());
        ASSERT_NE(object.GetFullPicture(), nullptr);
        EXPECT_EQ(object.GetFullPicture()->GetSize(), wxSize(c.w, c.h));
        // A preview size of 0 marks a picture too small to need one, so the full picture stays in
        // front and the box keeps the picture's own size.
        if (c.previewW == 0) {
            EXPECT_EQ(object.GetPreview(), nullptr);
            EXPECT_TRUE(object.IsFullPictureInFront());
            EXPECT_EQ(wxSize(object.width, object.height), wxSize(c.w, c.h));
            continue;
        }
        ASSERT_NE(object.GetPreview(), nullptr);
        EXPECT_TRUE(object.GetPreview()->IsOk());
        EXPECT_EQ(object.GetPreview()->GetSize(), wxSize(c.previewW, c.previewH));
        EXPECT_FALSE(object.IsFullPictureInFront());
        // The box takes the size of what is drawn on screen: never zero.
        EXPECT_EQ(wxSize(object.width, object.height), wxSize(c.previewW, c.previewH));
    }
}

// The point given is the box centre, so the 200 x 200 box has its top-left corner at (30, 30).
// With the 250 x 125 preview the centre becomes 30 + 125 = 155 and 30 + 125 / 2 = 92, with integer
// halving.
TEST(ImageObjectTest, NewPictureBoxTakesThePreviewSizeKeepingItsTopLeftCorner) {
    TempFolder folder;
    const wxString file = folder.Save("wide.png", Solid(1000, 500, *wxBLUE), wxBITMAP_TYPE_PNG);
    ImageObject object(file, nullptr, -1, wxPoint(130, 130), wxSize(200, 200), kPictureFromFile);
    EXPECT_EQ(object.width, 250);
    EXPECT_EQ(object.height, 125);
    EXPECT_DOUBLE_EQ(object.centreX, 155.0);
    EXPECT_DOUBLE_EQ(object.centreY, 92.0);
    EXPECT_FALSE(object.IsFullPictureInFront());
}

// The steps run in order on one object, so each step checks the state the previous draw left. On
// screen the full picture comes in front only when one side of the box exceeds 500: 501 x 250 and
// 250 x 501 bring it in front, but 500 x 500 does not. A high-quality draw always brings it in
// front.
TEST(ImageObjectTest, ScreenDrawShowsFullPictureOnlyAboveTheBoxThreshold) {
    DrawingScope scope(wxSize(50, 50));
    ImageObject object{wxBitmap(Solid(1000, 500, *wxRED))};
    object.BuildPreview(true);
    const struct {
        int width, height;
        bool highQuality;
        bool fullInFront;
    } steps[] = {
        {500, 250, false, false},
        {501, 250, false, true},
        {500, 250, false, false},
        {250, 501, false, true},
        {500, 500, false, false},
        {100, 50, true, true},
        // Printing leaves the full picture in front until the next screen draw.
        {100, 50, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " hq " << s.highQuality);
        object.width = s.width;
        object.height = s.height;
        // The front bitmap's width tells the picture from the preview: 1000 for the full picture,
        // 250 for the preview.
        object.Draw(s.highQuality);
        EXPECT_EQ(object.IsFullPictureInFront(), s.fullInFront);
        EXPECT_EQ(object.GetFrontBitmap()->GetWidth(), s.fullInFront ? 1000 : 250);
    }
}

// Whichever bitmap is drawn, it must be stretched exactly over the box: points 3 pixels inside
// each edge are red, and points 3 pixels outside each edge keep the white surface.
TEST(ImageObjectTest, DrawCoversTheBoxWhicheverBitmapIsShown) {
    for (const bool highQuality : {false, true}) {
        SCOPED_TRACE(highQuality);
        DrawingScope scope(wxSize(300, 200));
        ImageObject object{wxBitmap(Solid(1000, 500, *wxRED))};
        // With false the box keeps its picture size; the lines below then set the box by hand.
        object.BuildPreview(false);
        object.centreX = 150;
        object.centreY = 100;
        object.width = 200;
        object.height = 100;  // spans x 50..249, y 50..149
        object.Draw(highQuality);
        const wxImage image = scope.Image();
        EXPECT_EQ(PixelOf(image, 52, 52), *wxRED);
        EXPECT_EQ(PixelOf(image, 247, 147), *wxRED);
        EXPECT_EQ(PixelOf(image, 47, 100), *wxWHITE);
        EXPECT_EQ(PixelOf(image, 252, 100), *wxWHITE);
        EXPECT_EQ(PixelOf(image, 150, 47), *wxWHITE);
        EXPECT_EQ(PixelOf(image, 150, 152), *wxWHITE);
    }
}

// Boxes with a zero or negative side must paint nothing at either quality, and must leave the
// surface in a state where a later draw still works.
TEST(ImageObjectTest, EmptyOrInvertedBoxDrawsNothingAndLeavesTheSurfaceUsable) {
    DrawingScope scope(wxSize(40, 40));
    ImageObject object{wxBitmap(Solid(10, 10, *wxRED))};
    object.centreX = 20;
    object.centreY = 20;
    for (const wxSize box : {wxSize(0, 10), wxSize(10, 0), wxSize(-4, 10), wxSize(0, 0)}) {
        object.width = box.x;
        object.height = box.y;
        object.Draw(false);
        object.Draw(true);
        // The transform is reset before each check, so the pixel is read at plain device
        // coordinates whatever transform the draws left on the DC.
        drawingDC->ResetWorldTransform();
        EXPECT_EQ(PixelOf(scope.Image(), 20, 20), *wxWHITE) << box.x << "x" << box.y;
    }
    // A normal 10 x 10 box drawn afterwards must still paint the centre red, which shows that the
    // empty draws did not spoil the surface.
    object.width = 10;
    object.height = 10;
    object.Draw(false);
    EXPECT_EQ(PixelOf(scope.Image(), 20, 20), *wxRED);
}

// Scaling 600 x 300 to 250 x 125 puts the edge of the mask near column 125. The checked columns
// stay clear of that edge: up to 122 must be transparent, and from 127 on must be opaque blue.
TEST(ImageObjectTest, PreviewKeepsTheTransparencyOfTheFullPicture) {
    ImageObject object{wxBitmap(LeftHalfMasked(600, 300, *wxBLUE))};
    object.BuildPreview(false);
    ASSERT_NE(object.GetPreview(), nullptr);
    ASSERT_NE(object.GetPreview()->GetMask(), nullptr);
    const wxImage preview = object.GetPreview()->ConvertToImage();
    ASSERT_EQ(preview.GetSize(), wxSize(250, 125));
    for (int y : {0, 60, 124}) {
        for (int x : {0, 60, 122}) {
            EXPECT_TRUE(preview.IsTransparent(x, y)) << x << "," << y;
        }
        for (int x : {127, 190, 249}) {
            EXPECT_FALSE(preview.IsTransparent(x, y)) << x << "," << y;
            EXPECT_EQ(PixelOf(preview, x, y), *wxBLUE) << x << "," << y;
        }
    }

    // Drawn on screen, the transparent half leaves what was there.
    DrawingScope scope(wxSize(250, 125));
    // The box has exactly the preview's size, so the preview is drawn, and its masked half must
    // let the white surface show through.
    object.centreX = 125;
    object.centreY = 62.5;
    object.width = 250;
    object.height = 125;
    object.Draw(false);
    ASSERT_FALSE(object.IsFullPictureInFront());
    const wxImage drawn = scope.Image();
    EXPECT_EQ(PixelOf(drawn, 30, 60), *wxWHITE);
    EXPECT_EQ(PixelOf(drawn, 220, 60), *wxBLUE);
}

// Four bands of ten columns have alpha 0, 100, 128 and 255. A loaded PNG must end up with a mask
// and no alpha, so the bands with alpha below half become transparent and the others opaque.
TEST(ImageObjectTest, AlphaChannelBecomesAMaskThatSurvivesSaveAndReload) {
    wxImage image = Solid(40, 20, wxColour(200, 100, 50));
    image.SetAlpha();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            image.SetAlpha(x, y, x < 10 ? 0 : x < 20 ? 100 : x < 30 ? 128 : 255);
        }
    }
    TempFolder folder;
    const wxString file = folder.Save("alpha.png", image, wxBITMAP_TYPE_PNG);
    ImageObject object(file, nullptr, -1, wxPoint(50, 50), wxSize(100, 100), kPictureFromFile);
    ASSERT_TRUE(object.HasPicture());
    EXPECT_FALSE(object.GetFullPicture()->HasAlpha());
    ASSERT_NE(object.GetFullPicture()->GetMask(), nullptr);

    // The mask is checked on the loaded object and again on its saved-and-reloaded copy, so it
    // must be written into the record.
    const auto reloaded = SavedAndReloaded(object);
    for (const ImageObject* o : {&object, reloaded.get()}) {
        ASSERT_TRUE(o->HasPicture());
        const wxImage back = o->GetFullPicture()->ConvertToImage();
        // Alpha below half is transparent, the rest opaque.
        for (const auto& [x, transparent] :
             {std::pair{5, true}, {15, true}, {25, false}, {35, false}}) {
            EXPECT_EQ(back.IsTransparent(x, 10), transparent) << x;
        }
        EXPECT_EQ(PixelOf(back, 35, 10), wxColour(200, 100, 50));
    }
}

// The preview is in front, yet the record must hold the full picture. 46 common bytes, then 16
// bytes for width, height, depth and byte count, 600 * 300 * 3 = 540000 pixel bytes, a 4-byte mask
// flag and 540000 mask bytes give 1080066 bytes.
TEST(ImageObjectTest, SaveWritesTheFullPictureWhileThePreviewIsInFront) {
    ImageObject object{wxBitmap(LeftHalfMasked(600, 300, *wxGREEN))};
    object.BuildPreview(true);
    ASSERT_FALSE(object.IsFullPictureInFront());
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    ASSERT_TRUE(object.Save(writer));
    // Common part: three 10-byte reals and four integers; then width, height,
    // depth, byte count, pixels, mask flag, mask pixels.
    const size_t common = 3 * 10 + 4 * 4;
    EXPECT_EQ(out.GetLength(), common + 4 * 4 + 600 * 300 * 3 + 4 + 600 * 300 * 3);

    const auto reloaded = SavedAndReloaded(object);
    ASSERT_NE(reloaded->GetFullPicture(), nullptr);
    EXPECT_EQ(reloaded->GetFullPicture()->GetSize(), wxSize(600, 300));
    // Load makes its own 250 x 125 preview from the full picture it read.
    EXPECT_EQ(reloaded->GetPreview()->GetSize(), wxSize(250, 125));
    // Loading builds the preview but leaves the box as the file had it.
    EXPECT_EQ(reloaded->width, 250);
    EXPECT_EQ(reloaded->height, 125);
    const wxImage back = reloaded->GetFullPicture()->ConvertToImage();
    EXPECT_TRUE(back.IsTransparent(100, 100));
    EXPECT_EQ(PixelOf(back, 500, 100), *wxGREEN);
}

// In every case the object ends with no picture and keeps the 100 x 60 box it was given. Its draws
// leave the box centre (60, 40) white, and the empty state survives Save and Load. The same PNG
// bytes fail under a .jpe name and under no extension at all, so the type is taken from the name.
TEST(ImageObjectTest, PictureThatFailedToLoadIsNeverDrawnScaledOrSaved) {
    TempFolder folder;
    const wxString good = folder.Save("good.png", Solid(20, 20, *wxRED), wxBITMAP_TYPE_PNG);
    wxCopyFile(good, folder.File("good.jpe"));
    wxCopyFile(good, folder.File("noextension"));
    const wxString formatError = "Invalid Graphic File Format!\nCould not load image file!";
    const struct {
        wxString name;
        int kind;
        wxString message;  // empty: no box of ours (the library reports unreadable files)
    } cases[] = {
        {folder.File("good.jpe"), kPictureFromFile, formatError},
        {folder.File("noextension"), kPictureFromFile, formatError},
        {good, 3, "Invalid Image Type!\nCould not load image!"},
        {good, 0, "Invalid Image Type!\nCould not load image!"},
        {folder.File("missing.png"), kPictureFromFile, ""},
        {"IDR_NO_SUCH_PICTURE", kPictureFromResource, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + wxString::Format(" kind %d", c.kind));
        // The recorder keeps each error box as a caption and text pair, so the test can check the
        // boxes without showing them.
        ErrorBoxRecorder boxes;
        ImageObject object(c.name, nullptr, -1, wxPoint(60, 40), wxSize(100, 60), c.kind);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].first, "File Error");
            EXPECT_EQ(boxes.boxes[0].second, c.message);
        }
        EXPECT_FALSE(object.HasPicture());
        EXPECT_EQ(object.GetFullPicture(), nullptr);
        EXPECT_EQ(wxSize(object.width, object.height), wxSize(100, 60));

        DrawingScope scope(wxSize(120, 80));
        object.Draw(false);
        object.Draw(true);
        const wxImage image = scope.Image();
        EXPECT_EQ(PixelOf(image, 60, 40), *wxWHITE);

        const auto reloaded = SavedAndReloaded(object);
        EXPECT_FALSE(reloaded->HasPicture());
    }
}

// The second BuildPreview must start again from the full picture: 600 x 400 gives 250 x (400 * 250
// / 600 = 166.67), truncated to 166, and the full picture stays 600 x 400.
TEST(ImageObjectTest, BuildingThePreviewAgainKeepsTheFullPicture) {
    ImageObject object{wxBitmap(Solid(600, 400, *wxRED))};
    object.BuildPreview(false);
    object.BuildPreview(false);
    ASSERT_NE(object.GetFullPicture(), nullptr);
    EXPECT_EQ(object.GetFullPicture()->GetSize(), wxSize(600, 400));
    EXPECT_EQ(object.GetPreview()->GetSize(), wxSize(250, 166));
}

// ShareCount counts the holders of the bitmap's shared data. It is 2 while the object holds the
// original next to the test's copy, and it falls to 1 once SetFrontBitmap replaces it.
// SetFrontBitmap also drops the preview, and the new bitmap becomes the full picture.
TEST(ImageObjectTest, ReplacingThePictureFreesTheOldOne) {
    const wxBitmap original(Solid(600, 400, *wxRED));
    ImageObject object{original};
    object.BuildPreview(false);
    EXPECT_EQ(ShareCount(original), 2);
    object.SetFrontBitmap(wxBitmap(Solid(30, 30, *wxBLUE)));
    EXPECT_EQ(ShareCount(original), 1);
    EXPECT_EQ(object.GetPreview(), nullptr);
    EXPECT_EQ(object.GetFullPicture()->GetSize(), wxSize(30, 30));

    // Reading a record replaces both bitmaps too.
    ImageObject reader{original};
    reader.BuildPreview(false);
    ImageObject small{wxBitmap(Solid(10, 10, *wxGREEN))};
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    ASSERT_TRUE(small.Save(writer));
    wxMemoryInputStream in(out);
    LabelFileReader fileReader(in);
    ASSERT_TRUE(reader.Load(fileReader));
    EXPECT_EQ(ShareCount(original), 1);
    EXPECT_EQ(reader.GetFullPicture()->GetSize(), wxSize(10, 10));
}

// Clone must give an ImageObject of type 2 that keeps the preview in front, keeps both bitmaps at
// their sizes and keeps base fields such as angle.
TEST(ImageObjectTest, CloneCopiesBitmapsAndWhichIsInFront) {
    ImageObject object{wxBitmap(Solid(600, 300, *wxRED))};
    object.BuildPreview(true);
    object.angle = 1.0f;
    std::unique_ptr<LabelObject> clone(object.Clone());
    auto* copy = dynamic_cast<ImageObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 2);
    EXPECT_FALSE(copy->IsFullPictureInFront());
    EXPECT_EQ(copy->GetFullPicture()->GetSize(), wxSize(600, 300));
    EXPECT_EQ(copy->GetPreview()->GetSize(), wxSize(250, 125));
    EXPECT_EQ(copy->angle, 1.0f);
    // Independent: replacing the copy's picture leaves the original alone.
    copy->SetFrontBitmap(wxBitmap(Solid(5, 5, *wxBLUE)));
    EXPECT_EQ(object.GetFullPicture()->GetSize(), wxSize(600, 300));
}

// The box takes the picture's size, with the centre at half of each side by integer halving: 41 /
// 2 = 20 and 30 / 2 = 15.
TEST(ImageObjectTest, BitmapConstructorPlacesTheBoxOverThePicture) {
    ImageObject object{wxBitmap(Solid(41, 30, *wxRED))};
    EXPECT_EQ(object.width, 41);
    EXPECT_EQ(object.height, 30);
    EXPECT_DOUBLE_EQ(object.centreX, 20.0);
    EXPECT_DOUBLE_EQ(object.centreY, 15.0);
    EXPECT_TRUE(object.IsFullPictureInFront());
    EXPECT_EQ(object.GetPreview(), nullptr);

    // An object built from wxNullBitmap must report that it has no picture.
    ImageObject empty{wxNullBitmap};
    EXPECT_FALSE(empty.HasPicture());
}

}  // namespace
