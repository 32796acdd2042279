#include "platform/DrawingSurface.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <vector>

using platform::DrawingSurface;
using platform::StretchQuality;
using platform::TextReference;
using platform::WorldTransform;

namespace {

WorldTransform Rotation(double degrees, double dx, double dy) {
    const double a = degrees * M_PI / 180.0;
    return WorldTransform{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), dx, dy};
}

bool IsColour(const wxImage& img, int x, int y, unsigned char r, unsigned char g, unsigned char b,
              int tolerance = 8) {
    return std::abs(img.GetRed(x, y) - r) <= tolerance &&
           std::abs(img.GetGreen(x, y) - g) <= tolerance &&
           std::abs(img.GetBlue(x, y) - b) <= tolerance;
}

std::string Describe(const wxImage& img, int x, int y) {
    return std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(img.GetRed(x, y)) +
           "/" + std::to_string(img.GetGreen(x, y)) + "/" + std::to_string(img.GetBlue(x, y));
}

// The bounding box of every pixel that is not white.
wxRect InkBox(const wxImage& img) {
    int x1 = img.GetWidth(), y1 = img.GetHeight(), x2 = -1, y2 = -1;
    for (int y = 0; y < img.GetHeight(); ++y) {
        for (int x = 0; x < img.GetWidth(); ++x) {
            if (img.GetRed(x, y) < 160) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
    }
    return x2 < 0 ? wxRect() : wxRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

struct Sample {
    int x, y;
    bool red;
};

struct TransformCase {
    const char* name;
    WorldTransform transform;
    std::vector<Sample> samples;
};

}  // namespace

// A 20 x 10 red rectangle at the logical origin, drawn under each transform,
// lands where the transform's point mapping puts it.
TEST(DrawingSurface, ShapesFollowTheWorldTransform) {
    const std::vector<TransformCase> cases = {
        {"translation",
         WorldTransform{1, 0, 0, 1, 30, 40},
         {{31, 41, true}, {49, 49, true}, {51, 45, false}, {35, 51, false}}},
        // (x, y) -> (50 - y, 50 + x): the box spans x 40..50, y 50..70.
        {"rotation by 90",
         Rotation(90, 50, 50),
         {{45, 60, true}, {41, 69, true}, {55, 60, false}, {45, 45, false}}},
        // Mirrored x: (x, y) -> (50 - x, 20 + y): x 30..50, y 20..30.
        {"mirrored x",
         WorldTransform{-1, 0, 0, 1, 50, 20},
         {{35, 25, true}, {49, 29, true}, {55, 25, false}, {25, 25, false}}},
        // Rotation by 30 then doubled: a thin check at the box centre and beyond it.
        {"rotation by 30 scaled",
         Rotation(30, 0, 0)
             .LeftMultiplied(WorldTransform{2, 0, 0, 2, 0, 0})
             .LeftMultiplied(WorldTransform{1, 0, 0, 1, 0, 0}),
         {}},
    };
    for (const TransformCase& c : cases) {
        DrawingSurface s;
        s.CreateBackBuffer(wxSize(100, 100));
        s.SetPen(*wxTRANSPARENT_PEN);
        s.SetBrush(*wxRED_BRUSH);
        WorldTransform t = c.transform;
        if (c.samples.empty()) {
            t.dx = 50;
            t.dy = 30;
        }
        s.SetWorldTransform(t);
        s.DrawRectangle(0, 0, 20, 10);
        const wxImage img = s.GetBackBufferImage();
        std::vector<Sample> samples = c.samples;
        if (samples.empty()) {
            // The box centre (10, 5) and a point just outside its far corner.
            const platform::PointD in = t.Map({10, 5});
            const platform::PointD out = t.Map({22, 12});
            samples = {{int(in.x), int(in.y), true}, {int(out.x), int(out.y), false}};
        }
        for (const Sample& p : samples) {
            const bool red = IsColour(img, p.x, p.y, 255, 0, 0);
            const bool white = IsColour(img, p.x, p.y, 255, 255, 255);
            EXPECT_TRUE(p.red ? red : white) << c.name << ": " << Describe(img, p.x, p.y);
        }
    }
}

TEST(DrawingSurface, PointConversionIsTheDrawingMappingAndItsInverse) {
    DrawingSurface s;
    s.SetWorldTransform(Rotation(90, 50, 50));
    EXPECT_EQ(s.LogicalToDevice(wxPoint(10, 5)), wxPoint(45, 60));
    EXPECT_EQ(s.DeviceToLogical(wxPoint(45, 60)), wxPoint(10, 5));
    wxPoint points[2] = {wxPoint(10, 5), wxPoint(-3, 7)};
    s.LogicalToDevice(points, 2);
    s.DeviceToLogical(points, 2);
    EXPECT_EQ(points[0], wxPoint(10, 5));
    EXPECT_EQ(points[1], wxPoint(-3, 7));
}

// Nested clips intersect; each RestoreState gives back the clip before its save.
TEST(DrawingSurface, ClipToRectangleNestsAndRestores) {
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(100, 100));
    s.SetPen(*wxTRANSPARENT_PEN);
    s.SetBrush(*wxBLACK_BRUSH);
    s.SaveState();
    s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 50, 50});
    s.ClipToRectangle(-20, -20, 20, 20);  // device 30..70
    s.ResetWorldTransform();
    s.SaveState();
    s.ClipToRectangle(0, 0, 40, 40);  // with the first: 30..40
    s.DrawRectangle(0, 0, 100, 100);
    s.RestoreState();
    s.SetBrush(*wxBLUE_BRUSH);
    s.DrawRectangle(0, 80, 100, 20);  // entirely outside the first clip
    s.RestoreState();
    s.SetBrush(*wxGREEN_BRUSH);
    s.DrawRectangle(90, 0, 10, 10);  // no clip any more
    const wxImage img = s.GetBackBufferImage();
    EXPECT_TRUE(IsColour(img, 35, 35, 0, 0, 0)) << Describe(img, 35, 35);
    EXPECT_TRUE(IsColour(img, 45, 45, 255, 255, 255)) << Describe(img, 45, 45);
    EXPECT_TRUE(IsColour(img, 25, 35, 255, 255, 255)) << Describe(img, 25, 35);
    EXPECT_TRUE(IsColour(img, 50, 90, 255, 255, 255)) << Describe(img, 50, 90);
    EXPECT_TRUE(IsColour(img, 95, 5, 0, 255, 0)) << Describe(img, 95, 5);
}

TEST(DrawingSurface, ClipFollowsTheRotatedBox) {
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(100, 100));
    s.SetPen(*wxTRANSPARENT_PEN);
    s.SetBrush(*wxBLACK_BRUSH);
    s.SetWorldTransform(Rotation(45, 50, 50));
    s.SaveState();
    s.ClipToRectangle(-20, -20, 20, 20);  // a diamond on the device
    s.ResetWorldTransform();
    s.DrawRectangle(0, 0, 100, 100);
    s.RestoreState();
    const wxImage img = s.GetBackBufferImage();
    EXPECT_TRUE(IsColour(img, 50, 50, 0, 0, 0));
    EXPECT_TRUE(IsColour(img, 50, 25, 0, 0, 0)) << Describe(img, 50, 25);  // top tip at 21.7
    EXPECT_TRUE(IsColour(img, 32, 32, 255, 255, 255))
        << Describe(img, 32, 32);  // the square's corner
}

// A picture's transparent pixels (by mask or by alpha) leave the target
// untouched, also when mirrored.
TEST(DrawingSurface, DrawBitmapTransparencyKeepsTargetUntouched) {
    wxImage masked(4, 2);
    masked.SetRGB(wxRect(0, 0, 4, 2), 0, 0, 255);
    masked.SetRGB(wxRect(0, 0, 2, 2), 0, 255, 0);  // left half is the mask colour
    masked.SetMaskColour(0, 255, 0);
    wxImage alpha(4, 2);
    alpha.SetRGB(wxRect(0, 0, 4, 2), 0, 0, 255);
    alpha.SetAlpha();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            alpha.SetAlpha(x, y, x < 2 ? 0 : 255);
        }
    }
    for (const wxImage& picture : {masked, alpha}) {
        const wxBitmap bitmap(picture);
        for (bool mirrored : {false, true}) {
            DrawingSurface s;
            s.CreateBackBuffer(wxSize(40, 20));
            s.SetWorldTransform(
                WorldTransform{mirrored ? -10.0 : 10.0, 0, 0, 10, mirrored ? 40.0 : 0, 0});
            s.DrawBitmap(bitmap, 0, 0, true);
            const wxImage img = s.GetBackBufferImage();
            const int opaqueX = mirrored ? 5 : 35;
            const int clearX = mirrored ? 35 : 5;
            const char* kind = picture.HasAlpha() ? "alpha" : "mask";
            EXPECT_TRUE(IsColour(img, opaqueX, 10, 0, 0, 255))
                << kind << " " << Describe(img, opaqueX, 10);
            EXPECT_TRUE(IsColour(img, clearX, 10, 255, 255, 255))
                << kind << " " << Describe(img, clearX, 10);
        }
    }
}

// The world transform acts before the DC's own user scale and origin, which
// apply once.
TEST(DrawingSurface, MemoryDCTargetAppliesItsUserScaleOnceAfterTheWorld) {
    wxBitmap bitmap(100, 100, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(2, 2);
    dc.SetDeviceOrigin(10, 0);
    {
        DrawingSurface s(dc);
        ASSERT_TRUE(s.HasTarget());
        s.SetPen(*wxTRANSPARENT_PEN);
        s.SetBrush(*wxBLACK_BRUSH);
        s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 5, 5});
        s.DrawRectangle(0, 0, 10, 10);  // DC logical 5..15 -> device 20..40 / 10..30
        // A 2 x 2 picture made 10 x 10 by the world: DC logical 20..30 -> device 50..70.
        s.SetWorldTransform(WorldTransform{5, 0, 0, 5, 20, 20});
        wxImage blue(2, 2);
        blue.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 255);
        s.DrawBitmap(wxBitmap(blue), 0, 0, false);
    }
    dc.SelectObject(wxNullBitmap);
    const wxImage img = bitmap.ConvertToImage();
    EXPECT_TRUE(IsColour(img, 21, 11, 0, 0, 0)) << Describe(img, 21, 11);
    EXPECT_TRUE(IsColour(img, 39, 29, 0, 0, 0)) << Describe(img, 39, 29);
    EXPECT_TRUE(IsColour(img, 41, 20, 255, 255, 255)) << Describe(img, 41, 20);
    EXPECT_TRUE(IsColour(img, 19, 20, 255, 255, 255)) << Describe(img, 19, 20);
    EXPECT_TRUE(IsColour(img, 51, 41, 0, 0, 255)) << Describe(img, 51, 41);
    EXPECT_TRUE(IsColour(img, 69, 59, 0, 0, 255)) << Describe(img, 69, 59);
    EXPECT_TRUE(IsColour(img, 71, 50, 255, 255, 255)) << Describe(img, 71, 50);
    EXPECT_TRUE(IsColour(img, 60, 61, 255, 255, 255)) << Describe(img, 60, 61);
}

// The AND of a black-and-white overlay: black blackens, white keeps; whole
// pixels at its own size (the usual overlay), scaled, and inside a clip.
TEST(DrawingSurface, AndBitmapCombinesWithWhatIsThere) {
    wxImage overlay(10, 10);
    overlay.SetRGB(wxRect(0, 0, 10, 10), 255, 255, 255);
    overlay.SetRGB(wxRect(5, 0, 5, 10), 0, 0, 0);
    const struct {
        const char* what;
        WorldTransform t;
        bool clipped;
        std::vector<std::pair<int, bool>> columns;  // x, blackened
    } cases[] = {
        {"moved",
         WorldTransform{1, 0, 0, 1, 3, 0},
         false,
         {{1, false}, {5, false}, {10, true}, {15, false}}},
        {"doubled",
         WorldTransform{2, 0, 0, 2, 0, 0},
         false,
         {{2, false}, {9, false}, {11, true}, {19, true}}},
        {"clipped",
         WorldTransform{1, 0, 0, 1, 3, 0},
         true,
         {{5, false}, {9, true}, {12, false}, {15, false}}},
    };
    for (const auto& c : cases) {
        DrawingSurface s;
        s.CreateBackBuffer(wxSize(20, 10));
        s.Clear(wxColour(200, 100, 50));
        s.SaveState();
        if (c.clipped) {
            s.ClipToRectangle(0, 0, 10, 10);
        }
        s.SetWorldTransform(c.t);
        s.AndBitmap(wxBitmap(overlay), 0, 0);
        s.RestoreState();
        const wxImage img = s.GetBackBufferImage();
        for (const auto& [x, black] : c.columns) {
            EXPECT_TRUE(black ? IsColour(img, x, 5, 0, 0, 0, 0)
                              : IsColour(img, x, 5, 200, 100, 50, 0))
                << c.what << ": " << Describe(img, x, 5);
        }
    }
}

// A bitmap painted into through a memory DC after it was drawn shows its new
// content: the surface's converted copy must not go stale.
TEST(DrawingSurface, RedrawingAChangedBitmapShowsItsNewContent) {
    wxBitmap bitmap(10, 10, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(10, 10));
    s.DrawBitmap(bitmap, 0, 0, false);
    EXPECT_TRUE(IsColour(s.GetBackBufferImage(), 5, 5, 255, 0, 0));
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    s.DrawBitmap(bitmap, 0, 0, false);
    const wxImage img = s.GetBackBufferImage();
    EXPECT_TRUE(IsColour(img, 5, 5, 0, 0, 255)) << Describe(img, 5, 5);
}

// Shrinking a one-pixel checkerboard, a little or a lot, turned or not:
// smooth averages it to grey (no moiré); exact keeps pure black or white.
TEST(DrawingSurface, SmoothShrinkAveragesAndExactShrinkKeepsValues) {
    wxImage checker(80, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const unsigned char v = (x + y) % 2 ? 255 : 0;
            checker.SetRGB(x, y, v, v, v);
        }
    }
    const wxBitmap bitmap(checker);
    const struct { double scale, degrees; } cases[] = {{0.25, 0}, {0.7, 0}, {0.6, 20}, {0.3, -35}};
    for (const auto& c : cases) {
        for (StretchQuality q : {StretchQuality::Smooth, StretchQuality::Exact}) {
            DrawingSurface s;
            s.CreateBackBuffer(wxSize(60, 60));
            s.SetWorldTransform(Rotation(c.degrees, 30, 30)
                                    .LeftMultiplied(WorldTransform{c.scale, 0, 0, c.scale, 0, 0})
                                    .LeftMultiplied(WorldTransform{1, 0, 0, 1, -40, -40}));
            s.DrawBitmap(bitmap, 0, 0, false, q);
            const wxImage img = s.GetBackBufferImage();
            // Well inside the picture, whatever the scale and turn.
            for (int y = 25; y <= 35; y += 2) {
                for (int x = 25; x <= 35; x += 2) {
                    const int v = img.GetRed(x, y);
                    if (q == StretchQuality::Smooth) {
                        EXPECT_NEAR(v, 128, 24)
                            << c.scale << "/" << c.degrees << " smooth " << Describe(img, x, y);
                    } else if (c.degrees == 0) {
                        EXPECT_TRUE(v == 0 || v == 255) << "exact " << Describe(img, x, y);
                    }
                }
            }
        }
    }
}

// The position given to rotated text is the middle of the cell's top or
// bottom edge; the text turns counter-clockwise about it.
TEST(DrawingSurface, RotatedTextHangsFromItsReferencePoint) {
    struct Case {
        TextReference ref;
        double degrees;
        int sideX, sideY;  // where the glyph lies from the point: -1, 0 (centred) or 1
    };
    const Case cases[] = {
        {TextReference::TopCentre, 0, 0, 1},      {TextReference::TopCentre, 90, 1, 0},
        {TextReference::TopCentre, 180, 0, -1},   {TextReference::TopCentre, 270, -1, 0},
        {TextReference::BottomCentre, 0, 0, -1},  {TextReference::BottomCentre, 90, -1, 0},
        {TextReference::BottomCentre, 180, 0, 1}, {TextReference::BottomCentre, 270, 1, 0},
    };
    const wxFont font(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    for (const Case& c : cases) {
        DrawingSurface s;
        s.CreateBackBuffer(wxSize(120, 120));
        s.SetFont(font);
        s.SetTextForeground(*wxBLACK);
        s.SetTextReference(c.ref);
        s.DrawRotatedText("H", 60, 60, c.degrees);
        const wxRect ink = InkBox(s.GetBackBufferImage());
        ASSERT_FALSE(ink.IsEmpty());
        const std::string where = "ref " + std::to_string(int(c.ref)) + " at " +
                                  std::to_string(int(c.degrees)) + ": ink " +
                                  std::to_string(ink.x) + "," + std::to_string(ink.y) + " " +
                                  std::to_string(ink.width) + "x" + std::to_string(ink.height);
        const double cx = ink.x + ink.width / 2.0;
        const double cy = ink.y + ink.height / 2.0;
        if (c.sideX == 0) {
            EXPECT_NEAR(cx, 60, 2) << where;
        } else {
            EXPECT_TRUE(c.sideX > 0 ? ink.x >= 60 : ink.GetRight() < 60) << where;
        }
        if (c.sideY == 0) {
            EXPECT_NEAR(cy, 60, 2) << where;
        } else {
            EXPECT_TRUE(c.sideY > 0 ? ink.y >= 60 : ink.GetBottom() < 60) << where;
        }
    }
}

// Text set piece by piece (along an arc) is cut from the shaped line: one
// piece per cluster, in the order the line shows them, each in its shaped form.
TEST(DrawingSurface, TextPiecesAreTheShapedLineInVisualOrder) {
    DrawingSurface s;
    s.SetFont(wxFontInfo(24).FaceName("DejaVu Sans"));
    auto alone = [&](const wxString& text) { return s.GetTextExtent(text).x; };
    auto sum = [](const std::vector<int>& widths) {
        int total = 0;
        for (int w : widths) {
            total += w;
        }
        return total;
    };

    struct Case {
        const char* name;
        wxString text;
        std::vector<wxString> shown;  // the pieces, left to right, as characters alone
    };
    const Case cases[] = {
        {"latin", "Lab", {"L", "a", "b"}},
        // Lamed then vav: vav shows on the left.
        {"hebrew",
         wxString::FromUTF8("\u05DC\u05D5"),
         {wxString::FromUTF8("\u05D5"), wxString::FromUTF8("\u05DC")}},
        {"mixed",
         wxString::FromUTF8("ab \u05DC\u05D5"),
         {"a", "b", " ", wxString::FromUTF8("\u05D5"), wxString::FromUTF8("\u05DC")}},
    };
    for (const Case& c : cases) {
        const std::vector<int> widths = s.GetTextPieceWidths(c.text);
        ASSERT_EQ(widths.size(), c.shown.size()) << c.name;
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], alone(c.shown[i]), 1) << c.name << " piece " << i;
        }
    }

    // An accent stays with its letter.
    const std::vector<int> accented = s.GetTextPieceWidths(wxString::FromUTF8("e\u0301te\u0301"));
    ASSERT_EQ(accented.size(), 3u);
    EXPECT_NEAR(accented[0], alone("e"), 1);

    // Joined Arabic letters are narrower than the same letters alone, and the
    // pieces add up to the straight line.
    const wxString beh = wxString::FromUTF8("\u0628");
    const wxString joined = beh + beh + beh + beh;
    const std::vector<int> behs = s.GetTextPieceWidths(joined);
    ASSERT_EQ(behs.size(), 4u);
    EXPECT_LT(sum(behs), 4 * alone(beh) * 3 / 4);
    EXPECT_NEAR(sum(behs), alone(joined), 2);

    // A middle piece is drawn in its medial form, not as the letter alone.
    auto inkWidth = [&](auto draw) {
        DrawingSurface target;
        target.CreateBackBuffer(wxSize(120, 80));
        target.Clear(*wxWHITE);
        target.SetFont(wxFontInfo(24).FaceName("DejaVu Sans"));
        target.SetTextForeground(*wxBLACK);
        target.SetTextReference(TextReference::TopCentre);
        draw(target);
        return InkBox(target.GetBackBufferImage()).width;
    };
    const int medial =
        inkWidth([&](DrawingSurface& t) { t.DrawRotatedTextPiece(joined, 1, 60, 20, 0); });
    const int isolated = inkWidth([&](DrawingSurface& t) { t.DrawRotatedText(beh, 60, 20, 0); });
    EXPECT_GT(medial, 0);
    EXPECT_LT(medial * 2, isolated);
}

// Text set piece by piece gets spacing between every two letters, so no two
// letters may share a piece: the font's "ffi", "ffl", "fl" and "ff" ligatures
// are not formed there. Letters of a joining script still join.
TEST(DrawingSurface, TextPiecesAreSingleLettersWhereTheFontWouldJoinThem) {
    DrawingSurface s;
    s.SetFont(wxFontInfo(24).FaceName("DejaVu Sans"));
    for (const char* word : {"office", "affluent", "fluffy", "waffle", "fi", "baffled"}) {
        const wxString text(word);
        const std::vector<int> widths = s.GetTextPieceWidths(text);
        ASSERT_EQ(widths.size(), text.length()) << word;
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], s.GetTextExtent(text[i]).x, 1) << word << " piece " << i;
        }
    }

    // Seen, lam, alef, meem: the lam and alef keep the one form they take
    // together, and every letter the shape it has in the word straight.
    const wxString salam = wxString::FromUTF8("\u0633\u0644\u0627\u0645");
    const std::vector<int> widths = s.GetTextPieceWidths(salam);
    ASSERT_EQ(widths.size(), 3u);
    int total = 0;
    for (int w : widths) {
        total += w;
    }
    EXPECT_NEAR(total, s.GetTextExtent(salam).x, 2);
}

// Text measures the same with or without a target, whatever the target's
// scale, and widths grow in proportion to the font size.
TEST(DrawingSurface, TextExtentIsIndependentOfTargetAndLinearInSize) {
    const wxString text = "Calvenor disc label 2024";
    const wxFont small(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxFont large(wxFontInfo(40).Family(wxFONTFAMILY_SWISS));

    DrawingSurface plain;
    plain.SetFont(small);
    const wxSize extent = plain.GetTextExtent(text);
    EXPECT_GT(extent.x, 0);

    wxBitmap bitmap(50, 50, 24);
    wxMemoryDC dc(bitmap);
    dc.SetUserScale(3.7, 3.7);
    DrawingSurface scaled(dc);
    scaled.SetFont(small);
    EXPECT_EQ(scaled.GetTextExtent(text), extent);

    plain.SetFont(large);
    const wxSize big = plain.GetTextExtent(text);
    EXPECT_NEAR(big.x, 4.0 * extent.x, 4.0);
    EXPECT_NEAR(big.y, 4.0 * extent.y, 4.0);
    EXPECT_EQ(plain.GetTextExtent("").x, 0);
    EXPECT_EQ(plain.GetTextExtent("").y, plain.GetCharHeight());
}

TEST(DrawingSurface, SurfaceWithoutTargetDrawsNothingAndEmptyBufferIsHarmless) {
    DrawingSurface s;
    EXPECT_FALSE(s.HasTarget());
    s.DrawRectangle(0, 0, 10, 10);
    s.DrawText("x", 0, 0);
    s.SaveState();
    s.ClipToRectangle(0, 0, 5, 5);
    s.RestoreState();
    s.CreateBackBuffer(wxSize(0, 10));
    EXPECT_FALSE(s.HasTarget());
    EXPECT_EQ(s.GetBackBufferSize(), wxSize(0, 0));
    EXPECT_FALSE(s.GetBackBufferImage().IsOk());
}

TEST(DrawingSurface, BlitBackBufferCopiesOneToOne) {
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(10, 10));
    s.Clear(*wxRED);
    wxBitmap bitmap(30, 30, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    s.BlitBackBuffer(dc, 5, 7);
    dc.SelectObject(wxNullBitmap);
    const wxImage img = bitmap.ConvertToImage();
    EXPECT_TRUE(IsColour(img, 5, 7, 255, 0, 0, 0)) << Describe(img, 5, 7);
    EXPECT_TRUE(IsColour(img, 14, 16, 255, 0, 0, 0)) << Describe(img, 14, 16);
    EXPECT_TRUE(IsColour(img, 15, 16, 255, 255, 255, 0)) << Describe(img, 15, 16);
    EXPECT_TRUE(IsColour(img, 4, 7, 255, 255, 255, 0)) << Describe(img, 4, 7);
}

namespace {

wxImage Gradient(int w, int h, bool withMask) {
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, x * 255 / w, y * 255 / h, (x * y) % 256);
        }
    }
    if (withMask) {
        image.SetRGB(wxRect(w / 4, h / 4, w / 3, h / 3), 1, 254, 1);
        image.SetMaskColour(1, 254, 1);
    }
    return image;
}

}  // namespace

// Pictures on the back buffer take a direct path into its pixels unless the
// clip is more than a rectangle; both ways must draw the same picture, and the
// direct one must keep to a rectangular clip.
TEST(DrawingSurface, DirectAndGeneralPicturePathsAgree) {
    const struct {
        const char* what;
        WorldTransform t;
        bool mask;
        StretchQuality quality;
    } cases[] = {
        {"turned and shrunk", Rotation(30, 60, 20).LeftMultiplied({0.7, 0, 0, 0.6, 0, 0}), false,
         StretchQuality::Smooth},
        {"mirrored and enlarged", WorldTransform{-1.6, 0, 0, 1.3, 110, 5}, true,
         StretchQuality::Smooth},
        {"turned, exact", Rotation(-90, 10, 110), true, StretchQuality::Exact},
        {"far shrunk (levels)", WorldTransform{0.2, 0, 0, 0.15, 30, 40}, false,
         StretchQuality::Smooth},
    };
    for (const auto& c : cases) {
        const wxBitmap bitmap(Gradient(100, 80, c.mask));
        wxImage drawn[2];
        for (int general = 0; general < 2; ++general) {
            DrawingSurface s;
            s.CreateBackBuffer(wxSize(120, 120));
            s.Clear(wxColour(20, 200, 90));
            s.SaveState();
            if (general) {
                // Turned by a whole turn: covers everything, yet is no rectangle list.
                s.SetWorldTransform(Rotation(45, 60, 60));
                s.ClipToRectangle(-200, -200, 200, 200);
            }
            s.SetWorldTransform(c.t);
            s.DrawBitmap(bitmap, 0, 0, c.mask, c.quality);
            s.RestoreState();
            drawn[general] = s.GetBackBufferImage();
        }
        int worst = 0, off = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const int d = std::max({std::abs(drawn[0].GetRed(x, y) - drawn[1].GetRed(x, y)),
                                        std::abs(drawn[0].GetGreen(x, y) - drawn[1].GetGreen(x, y)),
                                        std::abs(drawn[0].GetBlue(x, y) - drawn[1].GetBlue(x, y))});
                worst = std::max(worst, d);
                off += d > 40;
            }
        }
        // Edge pixels may differ in their antialiasing; the picture itself may not.
        EXPECT_LT(off, 20) << c.what << " (worst difference " << worst << ")";
    }
}

TEST(DrawingSurface, DirectPicturePathKeepsToARectangularClip) {
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(60, 60));
    s.SaveState();
    s.ClipToRectangle(10, 20, 30, 40);
    s.SetWorldTransform(Rotation(10, 0, 0).LeftMultiplied({3, 0, 0, 3, 0, 0}));
    s.DrawBitmap(wxBitmap(Gradient(20, 20, false)), 0, 0, false);
    s.RestoreState();
    const wxRect ink = InkBox(s.GetBackBufferImage());
    EXPECT_GE(ink.x, 10);
    EXPECT_GE(ink.y, 20);
    EXPECT_LE(ink.GetRight(), 29);
    EXPECT_LE(ink.GetBottom(), 39);
}
