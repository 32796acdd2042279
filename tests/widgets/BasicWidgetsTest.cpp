// The skinned windows' painting: what their paint routines draw into bitmaps
// and what the screen shows once they are on it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

#include "engine/ResourceBitmapLoader.h"
#include "resources/ResourceBundle.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ScreenCapture.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicDialog.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicScrolledWindow.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "widgets/BasicWindow.h"
#include "widgets/SkinBackground.h"

namespace {

// Tests of the skinned widgets, done in two ways: a widget's paint routine is run on a memory
// context over a bitmap prefilled with a marker colour, or the widget is shown and its pixels are
// read back from the screen. Solid, quartered or corner-masked test pictures are built in code, so
// every probed pixel has a known expected colour. Colours are compared exactly where a picture is
// drawn at its own size, and within a tolerance where scaling or the screen may blend them. Each
// test builds its widgets inside the fixture's frame, which is shown only when a test needs the
// screen and is destroyed after every test.
const wxColour kRed(220, 30, 30);
const wxColour kGreen(30, 180, 60);
const wxColour kBlue(30, 60, 220);
const wxColour kYellow(240, 220, 40);
const wxColour kMarker(7, 77, 177);  // "not painted" in bitmaps drawn into

wxImage SolidImage(const wxColour& colour, int w, int h) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

wxBitmap Solid(const wxColour& colour, int w, int h) {
    return wxBitmap(SolidImage(colour, w, h));
}

// Four quadrants: red top left, green top right, blue bottom left, yellow
// bottom right.
wxBitmap Quadrants(int w, int h) {
    // With odd sizes the right and bottom quadrants get the extra pixel: for w = 5 the left side
    // is 2 wide and the right side is 3.
    wxImage image = SolidImage(kRed, w, h);
    image.SetRGB(wxRect(w / 2, 0, w - w / 2, h / 2), kGreen.Red(), kGreen.Green(), kGreen.Blue());
    image.SetRGB(wxRect(0, h / 2, w / 2, h - h / 2), kBlue.Red(), kBlue.Green(), kBlue.Blue());
    image.SetRGB(wxRect(w / 2, h / 2, w - w / 2, h - h / 2), kYellow.Red(), kYellow.Green(),
                 kYellow.Blue());
    return wxBitmap(image);
}

// A picture whose top left quarter is transparent (mask).
wxBitmap WithTransparentCorner(const wxColour& colour, int w, int h) {
    wxImage image = SolidImage(colour, w, h);
    // Magenta marks the transparent pixels, so a `colour` that is itself magenta would turn the
    // whole picture transparent.
    image.SetRGB(wxRect(0, 0, w / 2, h / 2), 255, 0, 255);
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
}

// Runs `draw` on a memory context over a w x h bitmap prefilled with the marker colour.
template <typename Draw>
wxImage DrawInto(int w, int h, Draw draw) {
    // Any pixel still in the marker colour afterwards was not touched by `draw`.
    wxBitmap bitmap(SolidImage(kMarker, w, h));
    {
        wxMemoryDC dc(bitmap);
        draw(dc);
    }
    // The context is closed by the inner scope before the bitmap is read back, so everything drawn
    // is in it when it is converted.
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

::testing::AssertionResult Near(const wxColour& a, const wxColour& b) {
    // Allows up to 10 per channel, enough for blending at scaled edges and for small changes on
    // the screen.
    if (std::abs(a.Red() - b.Red()) <= 10 && std::abs(a.Green() - b.Green()) <= 10 &&
        std::abs(a.Blue() - b.Blue()) <= 10) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << a.GetAsString(wxC2S_CSS_SYNTAX)
                                         << ", expected " << b.GetAsString(wxC2S_CSS_SYNTAX);
}

// What the screen shows over a window's client area, read from the X server
// (GTK's own screen context returns stale pixels under Xvfb).
using testsupport::Pump;
using testsupport::Screenshot;
using testsupport::ScreenshotWhen;
using testsupport::WaitUntil;

// Whether the screen shows `colour` at a point of the window's client area,
// or does once its repaint reaches the screen.
::testing::AssertionResult Shows(const wxWindow& window, const wxPoint& point,
                                 const wxColour& colour) {
    return testsupport::ScreenShows(window.ClientToScreen(point), colour, 10);
}

// A shown frame to put the widgets in; destroyed with the test.
class BasicWidgetsTest : public ::testing::Test {
protected:
    // Only created here; Show() puts it on the screen, so tests that only draw into bitmaps never
    // display it.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(30, 30), wxSize(420, 300));
    }
    void TearDown() override {
        // Destroy() only schedules the deletion, so a weak reference is used to wait until the
        // frame is really gone before the next test starts.
        const wxWeakRef<wxFrame> closed(frame);
        frame->Destroy();
        EXPECT_TRUE(WaitUntil([&] { return !closed; })) << "the frame was not destroyed";
    }
    // GTK hands a shown frame its final size in steps of its own, and each
    // size event sizes a frame's only child to the client area again; the
    // program is told of no last step, so this waits as long as they took.
    void Show() {
        frame->Show();
        Pump(300);
    }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(BasicWidgetsTest, OwnSizePictureStaysInTheCornerAndStretchedOneFillsTheWindow) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    window->SetBackgroundBitmap(Quadrants(40, 20));

    // The 40 x 20 picture is drawn once at the window's top left corner; its quadrant edges lie at
    // x = 20 and y = 10.
    const wxImage own = DrawInto(200, 100, [&](wxDC& dc) { window->PaintBackground(dc); });
    EXPECT_EQ(At(own, 5, 5), kRed);
    EXPECT_EQ(At(own, 35, 5), kGreen);
    EXPECT_EQ(At(own, 5, 15), kBlue);
    EXPECT_EQ(At(own, 35, 15), kYellow);
    // (45, 5) lies just right of the picture's 40 pixel width, so the marker must still show
    // there.
    EXPECT_EQ(At(own, 100, 50), kMarker) << "beyond the picture nothing is painted";
    EXPECT_EQ(At(own, 45, 5), kMarker);

    window->stretch = true;
    // Stretched to 200 x 100 the picture is scaled by 5 each way, which moves the quadrant edges
    // to x = 100 and y = 50, so (90, 40) is red and (110, 60) is yellow.
    const wxImage stretched = DrawInto(200, 100, [&](wxDC& dc) { window->PaintBackground(dc); });
    EXPECT_TRUE(Near(At(stretched, 5, 5), kRed));
    EXPECT_TRUE(Near(At(stretched, 195, 5), kGreen));
    EXPECT_TRUE(Near(At(stretched, 5, 95), kBlue));
    EXPECT_TRUE(Near(At(stretched, 195, 95), kYellow));
    EXPECT_TRUE(Near(At(stretched, 90, 40), kRed));
    EXPECT_TRUE(Near(At(stretched, 110, 60), kYellow));

    // A part of the window: only that rectangle is drawn.
    const wxImage part =
        DrawInto(200, 100, [&](wxDC& dc) { window->DrawBackground(dc, wxRect(150, 70, 20, 20)); });
    // (160, 80) is in the bottom right quadrant and inside the rectangle, while (140, 80) lies
    // left of it and (160, 60) lies above it.
    EXPECT_TRUE(Near(At(part, 160, 80), kYellow));
    EXPECT_EQ(At(part, 140, 80), kMarker);
    EXPECT_EQ(At(part, 160, 60), kMarker);

    // On screen too, after a resize.
    Show();
    window->SetSize(300, 160);
    // The screen shows the new size only once the bottom right corner of the resized window turns
    // yellow; this waits for that before checking all four corners.
    const wxImage shot =
        ScreenshotWhen(*window, [](const wxImage& s) { return Near(At(s, 295, 155), kYellow); });
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(Near(At(shot, 5, 5), kRed));
    EXPECT_TRUE(Near(At(shot, 295, 5), kGreen));
    EXPECT_TRUE(Near(At(shot, 5, 155), kBlue));
    EXPECT_TRUE(Near(At(shot, 295, 155), kYellow));
}

TEST_F(BasicWidgetsTest, StretchedPictureIsScaledOncePerSize) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    window->SetBackgroundBitmap(Quadrants(40, 20));
    window->stretch = true;
    // Three paints at one size must reuse a single scaled copy of the picture.
    for (int i = 0; i < 3; ++i) {
        DrawInto(200, 100, [&](wxDC& dc) { window->PaintBackground(dc); });
    }
    EXPECT_EQ(window->GetScaleCount(), 1);
    window->SetSize(150, 90);
    DrawInto(150, 90, [&](wxDC& dc) { window->PaintBackground(dc); });
    DrawInto(150, 90, [&](wxDC& dc) { window->PaintBackground(dc); });
    // The new size needs a new scaled copy, and the second paint at 150 x 90 reuses it again.
    EXPECT_EQ(window->GetScaleCount(), 2);
    // A new picture, even of the same size, is scaled anew.
    window->SetBackgroundBitmap(Solid(kGreen, 40, 20));
    const wxImage image = DrawInto(150, 90, [&](wxDC& dc) { window->PaintBackground(dc); });
    // The count rises even though the picture and the window keep their sizes, so the cached copy
    // is tied to the picture as well as to the size.
    EXPECT_EQ(window->GetScaleCount(), 3);
    EXPECT_TRUE(Near(At(image, 5, 5), kGreen));
}

TEST_F(BasicWidgetsTest, MissingPictureOrEmptyWindowDrawsNothing) {
    struct Case {
        const char* what;
        wxBitmap picture;
        bool setPicture;
        wxSize size;
        bool stretch;
    };
    // Each case must leave the marker: no picture at all, an invalid picture drawn at its own size
    // or stretched, and a good picture stretched over a window with no width or no height.
    const Case cases[] = {
        {"no picture", wxBitmap(), false, wxSize(50, 40), true},
        {"invalid picture", wxBitmap(), true, wxSize(50, 40), false},
        {"invalid picture, stretched", wxBitmap(), true, wxSize(50, 40), true},
        {"zero width, stretched", Quadrants(10, 10), true, wxSize(0, 40), true},
        {"zero height, stretched", Quadrants(10, 10), true, wxSize(50, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), c.size);
        auto* dialogLike = new BasicToolBar(frame, wxID_ANY, wxPoint(0, 0), c.size);
        window->stretch = c.stretch;
        dialogLike->stretch = c.stretch;
        if (c.setPicture) {
            window->SetBackgroundBitmap(c.picture);
            dialogLike->SetBackgroundBitmap(c.picture);
        }
        // Both the partial drawing and the whole-window paint run into the same 20 x 20 bitmap, so
        // the centre stays marker only if neither of them draws.
        const wxImage image = DrawInto(20, 20, [&](wxDC& dc) {
            window->DrawBackground(dc, wxRect(0, 0, 20, 20));
            window->PaintBackground(dc);
        });
        EXPECT_EQ(At(image, 10, 10), kMarker);
        window->Destroy();
        dialogLike->Destroy();
    }
    // A panel with an invalid picture draws nothing either (no colour fill).
    auto* panel = new BasicPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(30, 30));
    // Although a panel fills with its colour when it has no picture, an invalid picture that has
    // been set stops that fill as well.
    panel->SetBackgroundBitmap(wxBitmap());
    const wxImage image = DrawInto(20, 20, [&](wxDC& dc) { panel->PaintBackground(dc); });
    EXPECT_EQ(At(image, 10, 10), kMarker);
}

TEST_F(BasicWidgetsTest, PanelFillsWithItsColourOrStretchesItsPictureIgnoringTheMask) {
    auto* panel = new BasicPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 80));
    panel->SetBackgroundColour(kBlue);
    // With no picture set, the whole 120 x 80 area takes the panel's colour.
    const wxImage filled = DrawInto(120, 80, [&](wxDC& dc) { panel->PaintBackground(dc); });
    EXPECT_EQ(At(filled, 0, 0), kBlue);
    EXPECT_EQ(At(filled, 119, 79), kBlue);

    panel->SetBackgroundBitmap(WithTransparentCorner(kGreen, 12, 8));
    const wxImage pictured = DrawInto(120, 80, [&](wxDC& dc) { panel->PaintBackground(dc); });
    // The 12 x 8 picture is stretched by 10 each way over the panel, so its masked corner covers x
    // < 60 and y < 40, and (110, 70) lies in its green part.
    EXPECT_TRUE(Near(At(pictured, 110, 70), kGreen));
    // The masked corner is drawn with the picture's own (mask) colour, not left alone.
    EXPECT_NE(At(pictured, 10, 10), kMarker);
    EXPECT_NE(At(pictured, 10, 10), kBlue);

    Show();
    panel->SetSize(200, 150);
    const wxImage shot =
        ScreenshotWhen(*panel, [](const wxImage& s) { return Near(At(s, 190, 140), kGreen); });
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(Near(At(shot, 190, 140), kGreen));
}

TEST_F(BasicWidgetsTest, StretchedMaskLeavesWhatWasThere) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 60));
    // Unlike the panel, a stretched window keeps the mask: the 10 x 6 picture scaled by 10 leaves
    // x < 50, y < 30 untouched.
    window->SetBackgroundBitmap(WithTransparentCorner(kGreen, 10, 6));
    window->stretch = true;
    const wxImage image = DrawInto(100, 60, [&](wxDC& dc) { window->PaintBackground(dc); });
    // (48, 28) is just inside the transparent corner and (55, 35) just outside it.
    EXPECT_EQ(At(image, 10, 10), kMarker);
    EXPECT_EQ(At(image, 48, 28), kMarker);
    EXPECT_TRUE(Near(At(image, 55, 35), kGreen));
    EXPECT_TRUE(Near(At(image, 90, 10), kGreen));
}

TEST_F(BasicWidgetsTest, StatusFieldsAreFilledThenShowThePictureInsetAndTheirText) {
    auto* bar = new BasicStatusBar(frame, 6003);
    bar->SetSize(0, 0, 200, 30);
    bar->SetBackgroundColour(kRed);
    bar->SetFieldsCount(2);
    wxRect first;
    wxRect second;
    // Two fields share the 200 pixel bar equally, 100 each at the bar's full height; index 2 is
    // past the last field, so it is refused.
    ASSERT_TRUE(bar->GetFieldRect(0, first));
    ASSERT_TRUE(bar->GetFieldRect(1, second));
    EXPECT_FALSE(bar->GetFieldRect(2, second = wxRect()));
    bar->GetFieldRect(1, second);
    EXPECT_EQ(first, wxRect(0, 0, 100, 30));
    EXPECT_EQ(second, wxRect(100, 0, 100, 30));

    // Without a picture nothing at all is drawn, not even the texts.
    bar->SetStatusText("Ready", 1);
    EXPECT_EQ(bar->GetStatusText(1), "Ready");
    // No pixel is drawn at all, neither the red field fill nor the "Ready" text.
    const wxImage bare = DrawInto(200, 30, [&](wxDC& dc) { bar->DrawFields(dc); });
    // Every 7th column and 3rd row is sampled, enough to reach into both fields and the text area.
    for (int x = 0; x < 200; x += 7) {
        for (int y = 0; y < 30; y += 3) {
            ASSERT_EQ(At(bare, x, y), kMarker) << x << "," << y;
        }
    }

    // Left half green, right half blue: scaled to the field's full 100 x 30,
    // the boundary falls at 50 of the picture, drawn from (2, 3).
    wxImage picture = SolidImage(kGreen, 200, 60);
    picture.SetRGB(wxRect(100, 0, 100, 60), kBlue.Red(), kBlue.Green(), kBlue.Blue());
    bar->SetBackgroundBitmap(wxBitmap(picture));
    const wxImage image = DrawInto(200, 30, [&](wxDC& dc) {
        // The pen is set to transparent before the fields are drawn.
        dc.SetPen(*wxTRANSPARENT_PEN);
        bar->DrawFields(dc);
    });
    struct Probe {
        int x, y;
        wxColour colour;
    };
    // Traced for the first field: the red fill covers 0..99, and the picture, scaled to 100 x 30
    // and placed at (2, 3), is clipped to x 2..97 and y 3..27. Its green/blue edge therefore falls
    // at 2 + 50 = 52. The second field repeats this from x = 100, so 101 is red, 102 is green, 197
    // is blue and 198 is red.
    const Probe probes[] = {{1, 15, kRed},    {2, 15, kGreen}, {50, 2, kRed},   {50, 3, kGreen},
                            {51, 15, kGreen}, {52, 15, kBlue}, {97, 15, kBlue}, {98, 15, kRed},
                            {50, 27, kGreen}, {50, 28, kRed},  {101, 15, kRed}, {102, 15, kGreen},
                            {198, 20, kRed},  {197, 20, kBlue}};
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(At(image, p.x, p.y), p.colour)) << p.x << "," << p.y;
    }
    // The text lies over the second field's top left corner, in the text colour.
    bool textSeen = false;
    // A dark pixel (every channel below 90) in the top left of the second field shows that the
    // text was drawn over the picture.
    for (int x = 100; x < 140 && !textSeen; ++x) {
        for (int y = 0; y < 18 && !textSeen; ++y) {
            const wxColour c = At(image, x, y);
            textSeen = c.Red() < 90 && c.Green() < 90 && c.Blue() < 90;
        }
    }
    EXPECT_TRUE(textSeen);
    EXPECT_EQ(bar->GetScaleCount(), 1) << "both fields have one size: one scaling";
}

TEST_F(BasicWidgetsTest, StaticTextSolidModeShowsItsColourTransparentModeTheSkin) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
    window->SetBackgroundBitmap(Solid(kGreen, 30, 10));
    window->stretch = true;
    auto* text = new BasicStaticText(window, wxID_ANY, "Available page layouts", wxPoint(20, 30));
    text->SetBackgroundColour(kRed);
    text->SetForegroundColour(*wxBLACK);
    // A new static text starts in solid mode.
    EXPECT_EQ(text->backgroundMode, wxSOLID);
    const wxSize size = text->GetSize();
    ASSERT_GT(size.x, 20);

    // Counts the pixels of the label's area that are near a colour; more than a third of the area
    // is taken as that colour filling the background behind the letters.
    auto count = [&](const wxImage& image, const wxColour& colour) {
        int n = 0;
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                n += Near(At(image, x, y), colour) ? 1 : 0;
            }
        }
        return n;
    };
    struct Case {
        int mode;
        bool redBehindLetters;
    };
    for (const Case& c : {Case{wxSOLID, true}, Case{wxTRANSPARENT, false}}) {
        SCOPED_TRACE(c.mode);
        text->backgroundMode = c.mode;
        const wxImage drawn = DrawInto(size.x, size.y, [&](wxDC& dc) { text->DrawLabel(dc); });
        // Solid mode fills with the text's red, while transparent mode shows the parent's
        // stretched green skin instead.
        EXPECT_EQ(count(drawn, kRed) > size.x * size.y / 3, c.redBehindLetters);
        EXPECT_EQ(count(drawn, kGreen) > size.x * size.y / 3, !c.redBehindLetters);
        // In both modes every pixel of the label's rectangle is drawn, so no marker shows.
        EXPECT_EQ(count(drawn, kMarker), 0);
    }

    // And on screen.
    Show();
    for (const Case& c : {Case{wxSOLID, true}, Case{wxTRANSPARENT, false}}) {
        text->backgroundMode = c.mode;
        text->Refresh();
        // The mode is changed without any event, so the refresh is forced and the screenshot waits
        // until the expected background reaches the screen.
        const wxImage shot = ScreenshotWhen(*text, [&](const wxImage& s) {
            return (count(s, kRed) > size.x * size.y / 3) == c.redBehindLetters &&
                   (count(s, kGreen) > size.x * size.y / 3) == !c.redBehindLetters;
        });
        ASSERT_TRUE(shot.IsOk());
        EXPECT_EQ(count(shot, kRed) > size.x * size.y / 3, c.redBehindLetters) << c.mode;
        EXPECT_EQ(count(shot, kGreen) > size.x * size.y / 3, !c.redBehindLetters) << c.mode;
    }
}

TEST_F(BasicWidgetsTest, StaticPictureDrawsThroughItsMaskOverTheSkin) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
    // At its own size the 300 x 100 picture's green quadrant covers x >= 150, y < 50, which is
    // where the picture is placed.
    window->SetBackgroundBitmap(Quadrants(300, 100));
    auto* picture = new BasicStaticBitmap(window, wxID_ANY, WithTransparentCorner(kBlue, 40, 20),
                                          wxPoint(200, 10));
    EXPECT_EQ(picture->GetSize(), wxSize(40, 20));
    const wxImage drawn = DrawInto(40, 20, [&](wxDC& dc) { picture->DrawPicture(dc); });
    // The picture's pixel (5, 5) is in its masked 20 x 10 corner and sits over the window's (205,
    // 15), which is green.
    EXPECT_TRUE(Near(At(drawn, 5, 5), kGreen)) << "the skin's top right quadrant shows through";
    EXPECT_TRUE(Near(At(drawn, 30, 15), kBlue));
    Show();
    const wxImage shot = Screenshot(*picture);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(Near(At(shot, 5, 5), kGreen));
    EXPECT_TRUE(Near(At(shot, 30, 15), kBlue));
}

TEST_F(BasicWidgetsTest, ToolBarPlacesToolsLeftToRightCentredAndKeepsRemovedControls) {
    auto* bar = new BasicToolBar(frame, 6000);
    // Ten pixels is the default gap a separator adds.
    EXPECT_EQ(bar->GetToolSeparation(), 10);
    auto* a = new BasicBitmapButton(bar, 6023, Solid(kRed, 124, 21));
    auto* b = new BasicBitmapButton(bar, 6025, Solid(kGreen, 77, 21));
    auto* tall = new BasicBitmapButton(bar, 6020, Solid(kBlue, 30, 41));
    bar->AddControl(a);
    bar->AddSeparator();
    bar->AddControl(b);
    bar->AddControl(tall);
    bar->AddSeparator();
    EXPECT_EQ(bar->GetToolsCount(), 5u);
    EXPECT_TRUE(bar->Realize());
    // Controls lie side by side with no gap, and each separator adds 10, the trailing one
    // included: 124 + 10 + 77 + 30 + 10 = 251 wide, as tall as the tallest tool (41).
    EXPECT_EQ(bar->GetBestSize(), wxSize(124 + 10 + 77 + 30 + 10, 41));
    EXPECT_EQ(bar->GetSize(), bar->GetBestSize());
    // Each tool is centred in height: (41 - 21) / 2 = 10 for the short ones, 0 for the tall one. b
    // starts after a and the separator at 124 + 10 = 134, and tall follows b directly at 134 + 77
    // = 211.
    EXPECT_EQ(a->GetPosition(), wxPoint(0, 10));
    EXPECT_EQ(b->GetPosition(), wxPoint(134, 10));
    EXPECT_EQ(tall->GetPosition(), wxPoint(211, 0));

    // A taller bar centres its tools again.
    bar->SetSize(400, 61);
    // The new layout is applied after the resize is handled, not at once, so this waits for it;
    // the centres become (61 - 21) / 2 = 20 and (61 - 41) / 2 = 10.
    EXPECT_TRUE(WaitUntil([&] { return a->GetPosition() == wxPoint(0, 20); }));
    EXPECT_EQ(a->GetPosition(), wxPoint(0, 20));
    EXPECT_EQ(tall->GetPosition(), wxPoint(211, 10));

    // Removing a tool keeps its control as it is; the others close up.
    EXPECT_TRUE(bar->RemoveTool(6025));
    EXPECT_FALSE(bar->RemoveTool(6025));
    EXPECT_TRUE(bar->Realize());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(b->GetParent(), bar);
    // With b gone, tall moves to 124 + 10 = 134, right after a and the first separator.
    EXPECT_EQ(tall->GetPosition(), wxPoint(134, 10));
    // Position 1 is now the separator after a, so tall moves up to 124.
    EXPECT_TRUE(bar->DeleteToolByPos(1));
    // Only a, tall and the trailing separator remain, so position 5 is out of range.
    EXPECT_FALSE(bar->DeleteToolByPos(5));
    EXPECT_TRUE(bar->Realize());
    EXPECT_EQ(tall->GetPosition(), wxPoint(124, 10));
    EXPECT_EQ(bar->GetToolsCount(), 3u);

    bar->SetToolSeparation(4);
    bar->Realize();
    // 124 + 30 plus one separator of 4.
    EXPECT_EQ(bar->GetBestSize(), wxSize(124 + 30 + 4, 41));
}

TEST_F(BasicWidgetsTest, ToolBarDrawsItsParentsSkinThenItsPictureUnderItsTools) {
    auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 120));
    // The parent's skin is yellow everywhere, so yellow marks wherever the bar or its tool leaves
    // the parent showing.
    window->SetBackgroundBitmap(Solid(kYellow, 400, 120));
    auto* bar = new BasicToolBar(window, 6000, wxPoint(20, 40), wxSize(300, 40));
    bar->SetBackgroundBitmap(WithTransparentCorner(kBlue, 100, 40));
    auto* tool = new BasicBitmapButton(bar, 6026, WithTransparentCorner(kRed, 20, 20));
    bar->AddControl(tool);
    bar->Realize();
    EXPECT_EQ(tool->GetPosition(), wxPoint(0, 10));

    const wxImage strip = DrawInto(300, 40, [&](wxDC& dc) { bar->PaintBackground(dc); });
    // The bar's 100 x 40 picture has a masked corner at x < 50, y < 20, through which the parent's
    // skin shows.
    EXPECT_TRUE(Near(At(strip, 10, 5), kYellow)) << "masked corner of the strip's picture";
    EXPECT_TRUE(Near(At(strip, 80, 30), kBlue));
    // The bar draws its picture at its own size, so beyond x = 100 the parent's skin shows.
    EXPECT_TRUE(Near(At(strip, 200, 20), kYellow)) << "beyond the strip's picture";

    const wxImage button = DrawInto(20, 20, [&](wxDC& dc) { tool->DrawButton(dc); });
    // The tool sits at (0, 10) in the bar; its pixel (2, 2) is in its own masked corner and over
    // the bar's (2, 12), also masked, so the parent's yellow shows through both.
    EXPECT_TRUE(Near(At(button, 2, 2), kYellow)) << "both masks open onto the page skin";
    EXPECT_TRUE(Near(At(button, 15, 15), kRed));

    Show();
    const wxImage shot = Screenshot(*bar);
    ASSERT_TRUE(shot.IsOk());
    // Screen points here are in the bar's coordinates, so the tool's pixels are offset by its (0,
    // 10) position.
    EXPECT_TRUE(Near(At(shot, 2, 12), kYellow));
    EXPECT_TRUE(Near(At(shot, 15, 25), kRed));
    EXPECT_TRUE(Near(At(shot, 80, 30), kBlue));
    EXPECT_TRUE(Near(At(shot, 200, 20), kYellow));
}

TEST_F(BasicWidgetsTest, ScrolledWindowAndDialogDrawTheirSkinInClientCoordinates) {
    // Subclasses give the scrolled window its picture themselves.
    struct Skinned : BasicScrolledWindow {
        explicit Skinned(wxWindow* parent)
            : BasicScrolledWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 100)) {
            backgroundBitmap = std::make_unique<wxBitmap>(Quadrants(40, 20));
        }
    };
    auto* scrolled = new Skinned(frame);
    scrolled->SetScrollbars(10, 10, 100, 100);
    // Ten pixel scroll units scrolled by 5 each way move the view 50 pixels right and down.
    scrolled->Scroll(5, 5);
    const wxImage image = DrawInto(60, 40, [&](wxDC& dc) { scrolled->PaintBackground(dc); });
    // The picture still appears at the bitmap's origin, unshifted by the scroll offset, with its
    // quadrants at their own size.
    EXPECT_EQ(At(image, 5, 5), kRed);
    EXPECT_EQ(At(image, 35, 15), kYellow);

    struct SkinnedDialog : BasicDialog {
        explicit SkinnedDialog(wxWindow* parent) : BasicDialog(parent, wxID_ANY, "d") {
            backgroundBitmap = std::make_unique<wxBitmap>(Quadrants(20, 20));
            stretch = true;
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            child = new BasicPanel(this, wxID_ANY);
            sizer->Add(child, 1, wxEXPAND);
            SetSizer(sizer);
        }
        BasicPanel* child;
    };
    auto* dialog = new SkinnedDialog(frame);
    dialog->SetClientSize(100, 80);
    // The child fills the client area only after the sizer lays it out on the size event, so this
    // waits for that.
    EXPECT_TRUE(WaitUntil([&] { return dialog->child->GetSize() == wxSize(100, 80); }));
    EXPECT_EQ(dialog->child->GetSize(), wxSize(100, 80)) << "laid out on size";
    const wxImage d = DrawInto(100, 80, [&](wxDC& dc) { dialog->PaintBackground(dc); });
    // The 20 x 20 picture is stretched over the 100 x 80 client area, putting the quadrant edges
    // at x = 50 and y = 40.
    EXPECT_TRUE(Near(At(d, 95, 75), kYellow));
    EXPECT_TRUE(Near(At(d, 5, 75), kBlue));
    dialog->Destroy();
}

namespace {

// Keeps a screenshot for a person to look at when CALVENOR_KEEP_SCREENSHOTS
// names a folder.
void KeepScreenshot(wxWindow& window, const wxString& name) {
    wxString folder;
    // An unset or empty variable keeps nothing.
    if (wxGetEnv("CALVENOR_KEEP_SCREENSHOTS", &folder) && !folder.empty()) {
        Screenshot(window, folder + "/" + name + ".png");
    }
}

}  // namespace

// The look of a main window built from the program's own pictures: a top
// strip with its skin at its own size, mode buttons, a tool strip of latched
// and plain tools, the logo, a stretched page with a status bar and texts.
TEST_F(BasicWidgetsTest, MockMainWindowFromTheProgramsPictures) {
    // The XML handlers are set up before the resources are registered, so the named pictures below
    // can be loaded.
    wxXmlResource::Get()->InitAllHandlers();
    InitResourcesXrc();
    // A picture that fails to load is reported by name, and the test goes on building with the
    // invalid bitmap.
    const auto picture = [](const char* name) {
        const wxBitmap bitmap = LoadResourceBitmap(name);
        EXPECT_TRUE(bitmap.IsOk()) << name;
        return bitmap;
    };
    frame->SetSize(1000, 600);
    auto* main = new BasicPanel(frame, wxID_ANY);
    main->SetBackgroundColour(wxColour(60, 60, 70));
    auto* column = new wxBoxSizer(wxVERTICAL);

    // The top strip's skin is drawn at its own size, while the page below stretches its own skin.
    auto* top = new BasicWindow(main, wxID_ANY, wxDefaultPosition, wxSize(1000, 120));
    top->SetBackgroundBitmap(picture("IDR_EDITUP"));
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    const char* modes[][2] = {{"IDR_LBLBTNUP", "IDR_LBLBTNDOWN"},
                              {"IDR_EDTBTNUP", "IDR_EDTBTNDOWN"},
                              {"IDR_PRNTBTNUP", "IDR_PRNTBTNDOWN"}};
    BasicBitmapButton* firstMode = nullptr;
    for (const auto& m : modes) {
        auto* button = new BasicBitmapButton(top, wxID_ANY, picture(m[0]));
        button->SetBitmapSelected(picture(m[1]));
        button->SetToolTip("mode");
        topRow->Add(button, 0, wxTOP | wxLEFT, 8);
        // Keeps the first mode button, whose masked pixels are compared with the skin below.
        firstMode = firstMode == nullptr ? button : firstMode;
    }
    topRow->AddStretchSpacer();
    auto* logo = new BasicStaticBitmap(top, wxID_ANY, picture("IDR_LOGOIMG"));
    topRow->Add(logo, 0, wxALL, 8);
    auto* strip = new BasicToolBar(top, 6000);
    const char* tools[][3] = {{"IDR_BGBTN", "IDR_BGBTNDOWN", "IDR_BGBTNUP"},
                              {"IDR_IMGBTNUP", "IDR_IMGBTNDOWN", "IDR_IMGBTN"},
                              {"IDR_TXTBTNUP", "IDR_TXTBTNDOWN", "IDR_TXTBTN"}};
    BasicBitmapButton* textTool = nullptr;
    for (const auto& t : tools) {
        auto* button = new BasicBitmapButton(strip, wxID_ANY, picture(t[0]));
        // Ends the loop holding the last of the three latched tools, the text tool that is hovered
        // over later.
        textTool = button;
        button->SetBitmapSelected(picture(t[1]));
        button->SetSpareBitmap(picture(t[2]));
        strip->AddControl(button);
    }
    strip->AddSeparator();
    for (const char* name : {"IDR_CURSORBTNUP", "IDR_DELETEBTNUP", "IDR_COPYBTNUP", "IDR_CUTBTNUP",
                             "IDR_PASTEBTNUP", "IDR_TOPBTNUP", "IDR_BOTTOMBTNUP"}) {
        strip->AddControl(new BasicBitmapButton(strip, wxID_ANY, picture(name)));
    }
    // Places the strip's tools before the sizer asks the strip for its size.
    strip->Realize();
    auto* topColumn = new wxBoxSizer(wxVERTICAL);
    topColumn->Add(topRow, 0, wxEXPAND);
    topColumn->Add(strip, 0, wxLEFT | wxTOP, 8);
    top->SetSizer(topColumn);
    column->Add(top, 0, wxEXPAND);

    auto* page = new BasicWindow(main, wxID_ANY);
    page->SetBackgroundBitmap(picture("IDR_LBLEDITWINDOW"));
    page->stretch = true;
    auto* pageColumn = new wxBoxSizer(wxVERTICAL);
    auto* caption = new BasicStaticText(page, wxID_ANY, "Available page layouts");
    caption->backgroundMode = wxTRANSPARENT;
    caption->SetForegroundColour(*wxWHITE);
    caption->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    pageColumn->Add(caption, 0, wxALL, 20);
    auto* solid = new BasicStaticText(page, wxID_ANY, "Offset");
    solid->SetBackgroundColour(wxColour(133, 133, 133));
    pageColumn->Add(solid, 0, wxLEFT, 20);
    pageColumn->AddStretchSpacer();
    auto* bottom = new BasicPanel(page, wxID_ANY, wxDefaultPosition, wxSize(500, 28));
    bottom->SetBackgroundBitmap(picture("IDR_BOTTOMTB"));
    pageColumn->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    auto* status = new BasicStatusBar(page, 6003);
    status->SetMinHeight(18);
    status->SetBackgroundColour(wxColour(133, 133, 133));
    status->SetBackgroundBitmap(picture("IDR_STATUSBAR"));
    status->SetStatusText("Ready");
    pageColumn->Add(status, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(pageColumn);
    column->Add(page, 1, wxEXPAND);
    main->SetSizer(column);
    frame->Layout();
    Show();
    main->Layout();
    // The pixels are read only after the top strip has painted.
    ASSERT_TRUE(testsupport::Repainted(*top)) << "the top strip was not painted";

    KeepScreenshot(*frame, "mock-main-window");
    const wxImage shot = Screenshot(*top);
    ASSERT_TRUE(shot.IsOk());
    // The top strip's skin at its own size: where a mode button's picture is
    // transparent, the screen shows the skin's own pixel there.
    const wxImage skin = picture("IDR_EDITUP").ConvertToImage();
    const wxImage mode = picture("IDR_LBLBTNUP").ConvertToImage();
    ASSERT_TRUE(mode.HasMask());
    // The button's position in the top strip also locates it on the skin, since the skin is drawn
    // at the strip's origin at its own size.
    const wxPoint at = firstMode->GetPosition();
    int compared = 0;
    for (int y = 0; y < mode.GetHeight() && compared < 20; ++y) {
        for (int x = 0; x < mode.GetWidth() && compared < 20; ++x) {
            // Only skin pixels are compared, since past the skin's own size nothing of it is
            // drawn; at most 20 pixels are checked.
            if (mode.IsTransparent(x, y) && at.x + x < skin.GetWidth() &&
                at.y + y < skin.GetHeight()) {
                EXPECT_TRUE(Near(At(shot, at.x + x, at.y + y), At(skin, at.x + x, at.y + y)))
                    << x << "," << y;
                ++compared;
            }
        }
    }
    // Proves that at least one transparent pixel of the button lay over the skin.
    EXPECT_GT(compared, 0);

    // Under the pointer the text tool shows its lit picture, over the skin.
    const wxBitmap textUp = textTool->GetBitmapLabel();
    wxUIActionSimulator sim;
    ASSERT_TRUE(testsupport::MovePointer(sim, textTool->ClientToScreen(wxPoint(10, 10))));
    // Hovering makes the earlier picture the selected one and gives the tool a different label
    // picture.
    EXPECT_TRUE(textTool->GetBitmapSelected().IsSameAs(textUp));
    EXPECT_FALSE(textTool->GetBitmapLabel().IsSameAs(textUp));
    EXPECT_TRUE(testsupport::Repainted(*textTool));
    KeepScreenshot(*frame, "mock-main-window-hover");
    // Moves the pointer off the tool to a point of the main panel.
    EXPECT_TRUE(testsupport::MovePointer(sim, main->ClientToScreen(wxPoint(500, 400))));
}

TEST_F(BasicWidgetsTest, ChildrenFollowTheStretchedSkinWhenTheParentIsResized) {
    // Not the frame's only child, which the frame would size to its client area.
    auto* holder = new wxPanel(frame, wxID_ANY);
    auto* window = new BasicWindow(holder, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    window->SetBackgroundBitmap(Quadrants(40, 20));
    window->stretch = true;
    // Transparent top left quarter, placed across the quadrants' middle.
    auto* button = new BasicBitmapButton(window, wxID_ANY, WithTransparentCorner(kRed, 40, 40),
                                         wxPoint(90, 40));
    auto* text = new BasicStaticText(window, wxID_ANY, "  ", wxPoint(150, 40));
    text->backgroundMode = wxTRANSPARENT;
    Show();
    // The button's (5, 5) lies in its masked corner and over the window's (95, 45), which is red
    // at 200 x 100 (edges at 100 and 50); the text's (1, 1) is the window's (151, 41), which is
    // green.
    EXPECT_TRUE(Shows(*button, wxPoint(5, 5), kRed)) << "over the red quadrant at first";
    EXPECT_TRUE(Shows(*text, wxPoint(1, 1), kGreen));

    // Doubled in size, the window's top left quadrant now reaches under both.
    window->SetSize(400, 200);
    EXPECT_TRUE(Shows(*button, wxPoint(5, 5), kRed));
    EXPECT_TRUE(Shows(*text, wxPoint(1, 1), kRed));
    window->SetSize(120, 60);
    // At 120 x 60 the edges fall at 60 and 30, so (95, 45) lies in the bottom right quadrant.
    EXPECT_TRUE(Shows(*button, wxPoint(5, 5), kYellow)) << "the bottom right quadrant, scaled down";
}

TEST_F(BasicWidgetsTest, StatusFieldWidthsInPixelsAndShares) {
    auto* bar = new BasicStatusBar(frame, wxID_ANY);
    bar->SetSize(0, 0, 200, 20);
    bar->SetFieldsCount(3);
    // 50 is a fixed width in pixels; the remaining 150 are split 1 : 2 between the negative
    // widths, giving 50 and 100.
    const int widths[] = {50, -1, -2};
    bar->SetStatusWidths(3, widths);
    const wxRect expected[] = {wxRect(0, 0, 50, 20), wxRect(50, 0, 50, 20),
                               wxRect(100, 0, 100, 20)};
    for (int i = 0; i < 3; ++i) {
        wxRect r;
        ASSERT_TRUE(bar->GetFieldRect(i, r));
        EXPECT_EQ(r, expected[i]) << i;
    }
    // A count that does not match the fields falls back to equal shares.
    bar->SetStatusWidths(2, widths);
    wxRect last;
    ASSERT_TRUE(bar->GetFieldRect(2, last));
    EXPECT_EQ(last, wxRect(132, 0, 68, 20));
}
