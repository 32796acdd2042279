/*
 * Checks a BackgroundObject from loading to saving. A loaded picture sets the object's width and
 * height to the picture's proportions inside the requested box, and the given point stays the
 * centre. A failed load keeps the box, and only some inputs raise an error box. wxBitmap share
 * counts show when the object holds, frees or hands over a picture. A clone outlives its source's
 * picture and goes through LabelFileWriter and LabelFileReader with its picture, mask and
 * geometry.
 */
#include "engine/BackgroundObject.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <memory>

#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/PictureFile.h"
#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

TEST(BackgroundObjectTest, BoxTakesThePictureProportionsWithinItselfAroundItsCentre) {
    TempFolder folder;
    const struct {
        wxSize picture;
        wxSize box;
        // The fitted size is the largest box with the picture's proportions inside `box`. For
        // example, 400x200 in 100x100 scales by min(100/400, 100/200) = 0.25 to 100x50, and
        // 709x709 in 300x200 is limited by the height to 200x200.
        wxSize fitted;
    } cases[] = {
        {{400, 200}, {100, 100}, {100, 50}},
        {{50, 100}, {200, 200}, {100, 200}},
        {{709, 709}, {300, 200}, {200, 200}},
        {{30, 20}, {30, 20}, {30, 20}},
        // The library's default size is no box at all: nothing to fit into.
        {{30, 20}, {-1, -1}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.picture.x << "x" << c.picture.y << " in " << c.box.x << "x" << c.box.y);
        const wxString file =
            folder.Save("bg.png", Solid(c.picture.x, c.picture.y, *wxRED), wxBITMAP_TYPE_PNG);
        BackgroundObject object(file, nullptr, -1, wxPoint(60, 40), c.box, kPictureFromFile);
        ASSERT_TRUE(object.HasPicture());
        EXPECT_EQ(object.GetBitmap().GetSize(), c.picture);
        EXPECT_EQ(wxSize(object.width, object.height), c.fitted);
        EXPECT_DOUBLE_EQ(object.centreX, 60.0);
        EXPECT_DOUBLE_EQ(object.centreY, 40.0);
    }
}

TEST(BackgroundObjectTest, FailedLoadLeavesNoPictureAndTheBoxAsItWas) {
    TempFolder folder;
    ErrorBoxRecorder boxes;
    const struct {
        wxString name;
        int kind;
        // boxCount is how many error boxes this one case adds. The recorder's total is compared
        // with the running sum after each case, so every case's count is checked on its own.
        size_t boxCount;
    } cases[] = {
        {folder.File("missing.jpg"), kPictureFromFile, 0},
        {folder.File("picture.psd"), kPictureFromFile, 1},
        {"IDR_NO_SUCH_PICTURE", kPictureFromResource, 0},
        {"IDR_NO_SUCH_PICTURE", 7, 1},
    };
    size_t expectedBoxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundObject object(c.name, nullptr, -1, wxPoint(10, 10), wxSize(80, 60), c.kind);
        expectedBoxes += c.boxCount;
        EXPECT_EQ(boxes.boxes.size(), expectedBoxes);
        EXPECT_FALSE(object.HasPicture());
        EXPECT_FALSE(object.GetBitmap().IsOk());
        EXPECT_EQ(wxSize(object.width, object.height), wxSize(80, 60));
    }
}

TEST(BackgroundObjectTest, ReplacingThePictureFreesTheOldOneUnlessTakenFirst) {
    const wxBitmap first(Solid(20, 10, *wxRED));
    const wxBitmap second(Solid(10, 20, *wxBLUE));
    BackgroundObject object;
    object.SetPicture(&first);
    // The object keeps its own copy sharing the bitmap data, so the count rises to 2. Replacing
    // the picture drops that copy and brings the count back to 1.
    EXPECT_EQ(ShareCount(first), 2);
    object.SetPicture(&second);
    EXPECT_EQ(ShareCount(first), 1);

    std::unique_ptr<wxBitmap> taken = object.TakePicture();
    EXPECT_FALSE(object.HasPicture());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetSize(), wxSize(10, 20));
    // After TakePicture the caller owns the copy, so the second picture's data is still shared
    // twice though the object shows nothing.
    EXPECT_EQ(ShareCount(second), 2);

    std::unique_ptr<wxBitmap> other = std::make_unique<wxBitmap>(first);
    object.SwapPicture(other);
    EXPECT_EQ(object.GetBitmap().GetSize(), wxSize(20, 10));
    // The object had no picture, so the swap hands back an empty pointer.
    EXPECT_EQ(other, nullptr);

    object.SetPicture(nullptr);
    EXPECT_FALSE(object.HasPicture());
    EXPECT_EQ(ShareCount(first), 1);
    object.SetPicture(&wxNullBitmap);
    EXPECT_FALSE(object.HasPicture());
}

TEST(BackgroundObjectTest, CloneAndRecordCarryThePicture) {
    BackgroundObject object;
    const wxBitmap picture(LeftHalfMasked(16, 8, *wxGREEN));
    object.SetPicture(&picture);
    object.centreX = 12.5;
    object.angle = 0.5f;
    object.mirrorX = true;

    std::unique_ptr<LabelObject> clone(object.Clone());
    auto* copy = dynamic_cast<BackgroundObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 0);
    EXPECT_DOUBLE_EQ(copy->centreX, 12.5);
    // Removing the source's picture must leave the copy's picture in place, because the clone
    // holds its own.
    object.SetPicture(nullptr);
    ASSERT_TRUE(copy->HasPicture());

    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    ASSERT_TRUE(copy->Save(writer));
    wxMemoryInputStream in(out);
    LabelFileReader reader(in);
    BackgroundObject loaded;
    ASSERT_TRUE(loaded.Load(reader));
    // The whole record is read, geometry included, so what follows stays in step.
    EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(out.GetLength()));
    EXPECT_DOUBLE_EQ(loaded.centreX, 12.5);
    EXPECT_FLOAT_EQ(loaded.angle, 0.5f);
    EXPECT_TRUE(loaded.mirrorX);
    ASSERT_TRUE(loaded.HasPicture());
    const wxImage image = loaded.GetBitmap().ConvertToImage();
    // LeftHalfMasked makes the left half transparent, so after the round trip (3,3) checks the
    // mask and (12,3) checks the colour.
    EXPECT_TRUE(image.IsTransparent(3, 3));
    EXPECT_EQ(PixelOf(image, 12, 3), *wxGREEN);
}

}  // namespace
