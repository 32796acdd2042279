// Text too large on its target for cairo's glyph cache: letters drawn from
// their outlines and colour emoji from pictures of their glyphs must land
// where, and look as, the same text drawn small and scaled up says.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/DrawingSurface.h"

using platform::DrawingSurface;
using platform::TextReference;
using platform::WorldTransform;

namespace {

// Pixels of a kind and the box they lie in.
struct Ink {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

using PixelTest = std::function<bool(unsigned char r, unsigned char g, unsigned char b)>;

bool Yellow(unsigned char r, unsigned char g, unsigned char b) {
    return r > 200 && g > 150 && b < 100;
}
bool Dark(unsigned char r, unsigned char g, unsigned char b) {
    return r < 100 && g < 100 && b < 100;
}

Ink FindInk(const wxImage& img, const PixelTest& test) {
    Ink ink;
    for (int y = 0; y < img.GetHeight(); ++y) {
        for (int x = 0; x < img.GetWidth(); ++x) {
            if (test(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y))) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

struct TextCase {
    const char* name;
    const char* utf8;
    PixelTest ink;
    bool piece;  // drawn as a piece of a line, as circular text is
    double degrees;
};

// `text` with its reference point at (x, y) under a scale of `scale`, on a
// white buffer of `size`; the font keeps one size, the transform scales it.
wxImage Draw(const TextCase& c, double scale, double x, double y, wxSize size) {
    DrawingSurface s;
    s.CreateBackBuffer(size);
    s.Clear(*wxWHITE);
    s.SetWorldTransform(WorldTransform{scale, 0, 0, scale, x, y});
    s.SetFont(wxFontInfo(300).Family(wxFONTFAMILY_SWISS));
    s.SetTextForeground(*wxBLACK);
    s.SetTextReference(TextReference::TopCentre);
    const wxString text = wxString::FromUTF8(c.utf8);
    if (c.piece) {
        s.DrawRotatedTextPiece(text, 0, 0, 0, c.degrees);
    } else {
        s.DrawRotatedText(text, 0, 0, c.degrees);
    }
    return s.GetBackBufferImage();
}

const TextCase kCases[] = {
    {"emoji straight", "\U0001F600", Yellow, false, 0},
    {"emoji on the arc", "\U0001F600", Yellow, true, 30},
    {"emoji after a letter", "A\U0001F600", Yellow, false, 0},
    {"CJK letter straight", "\u4E2D", Dark, false, 0},
    {"CJK letter on the arc", "\u9F8D", Dark, true, 40},
};

}  // namespace

// At a quarter of the size the text goes through cairo's glyph cache; at
// full size (over 400 pixels a line) it is drawn large. The large drawing is
// the small one scaled by four: same colours, four times the box, sixteen
// times the pixels.
TEST(LargeText, LargeTextIsTheSmallDrawingScaledUp) {
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxImage small = Draw(c, 0.25, 200, 60, wxSize(400, 300));
        const wxImage large = Draw(c, 1.0, 800, 240, wxSize(1600, 1200));
        const Ink s = FindInk(small, c.ink);
        const Ink l = FindInk(large, c.ink);
        ASSERT_GT(s.count, 200);
        ASSERT_GT(l.count, 0);
        EXPECT_NEAR(l.count, 16.0 * s.count, 0.12 * 16 * s.count);
        // Box edges relative to the reference point, scaled.
        EXPECT_NEAR(l.left - 800, 4 * (s.left - 200), 12);
        EXPECT_NEAR(l.right - 800, 4 * (s.right - 200), 12);
        EXPECT_NEAR(l.top - 240, 4 * (s.top - 60), 12);
        EXPECT_NEAR(l.bottom - 240, 4 * (s.bottom - 60), 12);
    }
}

// A large glyph that the window shows only part of draws that part exactly
// as the whole drawing has it: glyphs are skipped only when wholly out of
// sight, never when merely starting outside it.
TEST(LargeText, PartlyVisibleLargeGlyphDrawsItsVisiblePart) {
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxImage whole = Draw(c, 1.0, 800, 240, wxSize(1600, 1200));
        // The window's top left lies at (800, 500) of the whole drawing.
        const wxImage part = Draw(c, 1.0, 0, -260, wxSize(800, 700));
        const wxImage expected = whole.GetSubImage(wxRect(800, 500, 800, 700));
        const Ink shown = FindInk(part, c.ink);
        ASSERT_GT(shown.count, 1000);
        int different = 0;
        for (int y = 0; y < part.GetHeight(); ++y) {
            for (int x = 0; x < part.GetWidth(); ++x) {
                different += std::abs(part.GetRed(x, y) - expected.GetRed(x, y)) > 8 ||
                             std::abs(part.GetGreen(x, y) - expected.GetGreen(x, y)) > 8 ||
                             std::abs(part.GetBlue(x, y) - expected.GetBlue(x, y)) > 8;
            }
        }
        EXPECT_LT(different, shown.count / 100);
    }
}

// A turned object clips its text to its turned box: a large emoji that
// overflows the box shows inside it and nowhere outside it.
TEST(LargeText, LargeEmojiKeepsToATurnedClip) {
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(600, 600));
    s.Clear(*wxWHITE);
    const double turn = 30 * M_PI / 180;
    const WorldTransform box{
        std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 300, 300};
    s.SetWorldTransform(box);
    s.SaveState();
    s.ClipToRectangle(-120, -120, 120, 120);
    s.SetFont(wxFontInfo(400).Family(wxFONTFAMILY_SWISS));
    s.SetTextReference(TextReference::TopCentre);
    s.DrawRotatedTextPiece(wxString::FromUTF8("\U0001F600"), 0, 0, -300, 0);
    s.RestoreState();
    const wxImage shown = s.GetBackBufferImage();

    int inside = 0, outside = 0;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) {
            // The pixel's centre in the box's own space.
            const double dx = x + 0.5 - 300, dy = y + 0.5 - 300;
            const double u = dx * std::cos(turn) + dy * std::sin(turn);
            const double v = -dx * std::sin(turn) + dy * std::cos(turn);
            const double edge = std::max(std::abs(u), std::abs(v)) - 120;
            const bool yellow =
                Yellow(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
            inside += edge < -2 && yellow;
            outside += edge > 2 && yellow;
        }
    }
    EXPECT_GT(inside, 20000);
    EXPECT_EQ(outside, 0);
}
