/*
 * Checks that a ShapeMaskObject draws its bitmap onto the drawing surface by a bitwise AND, at the
 * bitmap's own pixel size. The bitmap's top-left pixel sits at the corner of its box, mirroring
 * makes no difference, and a missing picture draws nothing. It also checks that a new object takes
 * its box and exact half-pixel centre from the bitmap, and that a clone comes back as a plain
 * ImageObject holding the same bitmap.
 */
#include "engine/ShapeMaskObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

// White with a black line at x 5 and a grey one at x 10.
wxBitmap Region() {
    wxImage image = Solid(20, 10, *wxWHITE);
    image.SetRGB(wxRect(5, 0, 1, 10), 0, 0, 0);
    image.SetRGB(wxRect(10, 0, 1, 10), 128, 128, 128);
    return wxBitmap(image);
}

TEST(ShapeMaskObjectTest, OverlayIsAndedAtItsOwnPixelSizeWhateverTheBox) {
    const wxColour ground(200, 150, 100);
    // ANDing the ground with the grey line: 200&128=128, 150&128=128, 100&128=0, so the result is
    // (128, 128, 0). White leaves the ground unchanged, and black gives black.
    const wxColour greyed(200 & 128, 150 & 128, 100 & 128);
    const struct {
        int width, height;
        double centreX, centreY;
        // The corner is the box centre less half the box: 30-40/2=10 and 20-30/2=5. The bitmap is
        // not centred in the box.
        int left, top;  // where the bitmap's top-left pixel lands
    } cases[] = {
        {20, 10, 10.0, 5.0, 0, 0},
        // A changed box moves the overlay but never stretches it.
        {40, 30, 30.0, 20.0, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        DrawingScope scope(wxSize(60, 40));
        scope.Surface().Clear(ground);
        ShapeMaskObject overlay(Region());
        overlay.width = c.width;
        overlay.height = c.height;
        overlay.centreX = c.centreX;
        overlay.centreY = c.centreY;
        overlay.mirrorX = true;  // the overlay ignores mirroring
        overlay.Draw(false);
        drawingDC->ResetWorldTransform();
        const wxImage image = scope.Image();
        // Row 4 of the bitmap's 10 rows lies inside the overlay in both cases.
        const int y = c.top + 4;
        EXPECT_EQ(PixelOf(image, c.left + 5, y), *wxBLACK);
        EXPECT_EQ(PixelOf(image, c.left + 10, y), greyed);
        EXPECT_EQ(PixelOf(image, c.left + 2, y), ground);
        EXPECT_EQ(PixelOf(image, c.left + 15, y), ground);
        // Nothing beyond the bitmap's own 20 x 10 pixels.
        EXPECT_EQ(PixelOf(image, c.left + 25, y), ground);
        // Twelve rows down is below the bitmap's 10 rows but still inside the 30-high box of the
        // second case.
        EXPECT_EQ(PixelOf(image, c.left + 5, c.top + 12), ground);
    }
}

TEST(ShapeMaskObjectTest, BoxIsTheBitmapCentredOnExactHalves) {
    // Odd sizes give a centre on half pixels, 21/2=10.5 and 11/2=5.5, so truncating integer
    // division would fail here.
    ShapeMaskObject overlay{wxBitmap(Solid(21, 11, *wxWHITE))};
    EXPECT_EQ(overlay.GetType(), 2);
    EXPECT_EQ(overlay.width, 21);
    EXPECT_EQ(overlay.height, 11);
    EXPECT_DOUBLE_EQ(overlay.centreX, 10.5);
    EXPECT_DOUBLE_EQ(overlay.centreY, 5.5);
}

TEST(ShapeMaskObjectTest, CloneIsAPlainPictureObjectWithTheSameBitmap) {
    ShapeMaskObject overlay(Region());
    std::unique_ptr<LabelObject> clone(overlay.Clone());
    EXPECT_EQ(dynamic_cast<ShapeMaskObject*>(clone.get()), nullptr);
    auto* picture = dynamic_cast<ImageObject*>(clone.get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->HasPicture());
    EXPECT_EQ(picture->GetFullPicture()->GetSize(), wxSize(20, 10));
}

TEST(ShapeMaskObjectTest, OverlayWithoutPictureDrawsNothing) {
    DrawingScope scope(wxSize(20, 20));
    ShapeMaskObject overlay{wxNullBitmap};
    overlay.Draw(false);
    drawingDC->ResetWorldTransform();
    EXPECT_EQ(PixelOf(scope.Image(), 0, 0), *wxWHITE);
}

}  // namespace
