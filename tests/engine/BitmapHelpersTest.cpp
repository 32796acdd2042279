#include "engine/BitmapHelpers.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

wxImage Solid(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

// The colour of a pixel, whatever the mask says about it.
wxColour At(const wxBitmap& bitmap, int x, int y) {
    wxBitmap unmasked = bitmap.GetSubBitmap(wxRect(bitmap.GetSize()));
    unmasked.SetMask(nullptr);
    const wxImage image = unmasked.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Left half the mask colour (transparent), right half the given colour.
wxBitmap HalfMasked(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    wxImage image = Solid(w, h, r, g, b);
    image.SetRGB(wxRect(0, 0, w / 2, h), 1, 254, 1);
    image.SetMaskColour(1, 254, 1);
    return wxBitmap(image);
}

}  // namespace

TEST(BitmapHelpers, ScaleBitmapSizesAndDegenerateFactors) {
    const struct {
        int w, h;
        float fx, fy;
        int nw, nh;  // 0: no picture
    } cases[] = {
        {3, 3, 0.5f, 0.5f, 2, 2},                                       // floor(1.5 + 0.5)
        {200, 100, 2.0f, 0.25f, 400, 25}, {10, 10, 0.04f, 1.0f, 0, 0},  // 0.4 rounds to 0 pixels
        {10, 10, 0.0f, 1.0f, 0, 0},       {10, 10, -1.0f, 1.0f, 0, 0},
        {10, 10, 1e9f, 1e9f, 0, 0},  // absurdly large
    };
    for (const auto& c : cases) {
        const auto scaled = ScaleBitmap(wxBitmap(Solid(c.w, c.h, 10, 20, 30)), c.fx, c.fy);
        if (c.nw == 0) {
            EXPECT_EQ(scaled, nullptr) << c.fx << " " << c.fy;
            continue;
        }
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(scaled->GetWidth(), c.nw);
        EXPECT_EQ(scaled->GetHeight(), c.nh);
        EXPECT_EQ(At(*scaled, c.nw / 2, c.nh / 2), wxColour(10, 20, 30));
    }
    EXPECT_EQ(ScaleBitmap(wxNullBitmap, 1.0f, 1.0f), nullptr);
}

// Shrinking a fine stripe pattern averages it (no moiré); a one-bit picture
// stays black and white; the copy never has a mask.
TEST(BitmapHelpers, ScaleBitmapAveragesColourAndKeepsOneBitExact) {
    wxImage stripes(300, 30);
    for (int x = 0; x < 300; ++x) {
        const unsigned char v = x % 2 ? 255 : 0;
        stripes.SetRGB(wxRect(x, 0, 1, 30), v, v, v);
    }
    const auto smooth = ScaleBitmap(wxBitmap(stripes), 0.33f, 0.33f);
    ASSERT_NE(smooth, nullptr);
    const wxImage s = smooth->ConvertToImage();
    for (int x = 0; x < s.GetWidth(); ++x) {
        EXPECT_NEAR(s.GetRed(x, 5), 128, 45) << x;
    }

    const wxBitmap oneBit(stripes, 1);
    ASSERT_EQ(oneBit.GetDepth(), 1);
    const auto exact = ScaleBitmap(oneBit, 0.33f, 0.33f);
    ASSERT_NE(exact, nullptr);
    const wxImage e = exact->ConvertToImage();
    for (int x = 0; x < e.GetWidth(); ++x) {
        EXPECT_TRUE(e.GetRed(x, 5) == 0 || e.GetRed(x, 5) == 255) << x;
    }

    const auto unmasked = ScaleBitmap(HalfMasked(10, 10, 0, 0, 255), 2.0f, 2.0f);
    ASSERT_NE(unmasked, nullptr);
    EXPECT_EQ(unmasked->GetMask(), nullptr);
}

TEST(BitmapHelpers, FillBitmapColoursEveryPixelAndKeepsTheMask) {
    wxBitmap picture = HalfMasked(6, 4, 9, 9, 9);
    FillBitmap(picture, wxColour(200, 100, 0));
    EXPECT_EQ(At(picture, 0, 0), wxColour(200, 100, 0));
    EXPECT_EQ(At(picture, 5, 3), wxColour(200, 100, 0));
    EXPECT_NE(picture.GetMask(), nullptr);
}

// The print view's two compositions: (copy, copy) lays the second picture's
// opaque part over the first; (and, copy) ANDs the first into the target.
TEST(BitmapHelpers, ComposeMaskedAppliesEachFunctionThroughItsMask) {
    const struct {
        wxRasterOperationMode first, second;
        wxColour left, right;  // the target's halves afterwards
    } cases[] = {
        {wxCOPY, wxCOPY, wxColour(0, 0, 255), wxColour(255, 0, 0)},
        {wxAND, wxCOPY, wxColour(0, 0, 0x50), wxColour(255, 0, 0)},
    };
    // First: opaque everywhere; second: opaque on the right only.
    const wxBitmap first(Solid(10, 4, 0x0f, 0x0f, 0xff));
    const wxBitmap second = HalfMasked(10, 4, 255, 0, 0);
    for (const auto& c : cases) {
        wxBitmap target(Solid(10, 4, c.first == wxAND ? 0xf0 : 0, 0x30, 0x50));
        if (c.first == wxCOPY) {
            FillBitmap(target, *wxWHITE);
        }
        ComposeMasked(first, second, target, c.first, c.second);
        const wxColour left = c.first == wxAND ? wxColour(0xf0 & 0x0f, 0x30 & 0x0f, 0x50)
                                               : wxColour(0x0f, 0x0f, 0xff);
        EXPECT_EQ(At(target, 1, 1), left);
        EXPECT_EQ(At(target, 8, 1), c.right);
    }
}

// SET turns the target white wherever the source is opaque: how a picture's
// mask becomes a black-and-white picture.
TEST(BitmapHelpers, BlitPixelsSetWhitensOpaquePixelsOnly) {
    wxBitmap target(Solid(10, 4, 0, 0, 0), 1);
    BlitPixels(target, HalfMasked(10, 4, 40, 50, 60), 0, 0, wxSET, true);
    EXPECT_EQ(target.GetDepth(), 1);
    EXPECT_EQ(At(target, 1, 1), *wxBLACK);
    EXPECT_EQ(At(target, 8, 1), *wxWHITE);

    // Offset and partly outside the target: only the overlap changes.
    wxBitmap colour(Solid(4, 4, 0, 0, 0));
    BlitPixels(colour, wxBitmap(Solid(4, 4, 255, 255, 255)), 2, -2, wxSET, false);
    EXPECT_EQ(At(colour, 1, 1), *wxBLACK);
    EXPECT_EQ(At(colour, 3, 1), *wxWHITE);
    EXPECT_EQ(At(colour, 3, 2), *wxBLACK);
}
