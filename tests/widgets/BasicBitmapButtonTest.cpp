// Picture buttons driven by real pointer events (wxUIActionSimulator under
// Xvfb), checked on what the screen shows and on the pictures they hold.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <vector>

#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ScreenCapture.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicWindow.h"

namespace {

using testsupport::Handled;
using testsupport::Pump;
using testsupport::WaitUntil;

wxBitmap Solid(const wxColour& colour, int w = 40, int h = 30) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// Whether the screen shows `colour` at a point of the window's client area
// (read from the X server itself: GTK's own screen context returns stale
// pixels under Xvfb), or does once its repaint reaches the screen.
::testing::AssertionResult Shows(wxWindow& window, const wxPoint& point, const wxColour& colour) {
    return testsupport::ScreenShows(window.ClientToScreen(point), colour, 8);
}

bool Same(const wxBitmap& a, const wxBitmap& b) {
    return a.IsOk() && a.IsSameAs(b);
}

const wxColour kUp(200, 40, 40);
const wxColour kDown(40, 40, 200);
const wxColour kLatched(40, 160, 40);
const wxColour kSkin(230, 200, 60);

// A frame with a skinned panel and picture buttons on it, shown on screen,
// with the pointer parked outside.
class BasicBitmapButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(360, 200));
        panel = new BasicPanel(frame, wxID_ANY);
        panel->SetBackgroundColour(kSkin);
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            clickedIds.push_back(event.GetId());
            clickedObjects.push_back(event.GetEventObject());
        });
        up = Solid(kUp);
        down = Solid(kDown);
        latched = Solid(kLatched);
    }
    void TearDown() override {
        const wxWeakRef<wxFrame> closed(frame);
        frame->Destroy();
        EXPECT_TRUE(WaitUntil([&] { return !closed; })) << "the frame was not destroyed";
    }
    BasicBitmapButton* AddButton(int id, const wxPoint& pos) {
        auto* button = new BasicBitmapButton(panel, id, up, pos);
        button->SetBitmapSelected(down);
        button->SetSpareBitmap(latched);
        return button;
    }
    void ShowFrame() {
        frame->Show();
        ASSERT_TRUE(testsupport::Repainted(*panel)) << "the frame was not painted";
        ASSERT_TRUE(testsupport::MovePointer(sim, frame->ClientToScreen(wxPoint(5, 5))));
    }
    void MoveTo(wxWindow& window, const wxPoint& point = wxPoint(20, 15)) {
        if (window.IsEnabled()) {
            ASSERT_TRUE(testsupport::MovePointer(sim, window.ClientToScreen(point)));
        } else {
            // GTK gives a disabled window no pointer events at all: nothing
            // shows when the move has been handled.
            sim.MouseMove(window.ClientToScreen(point));
            Pump();
        }
    }
    void MoveAway() { MoveTo(*panel, wxPoint(5, 5)); }

    wxFrame* frame = nullptr;
    BasicPanel* panel = nullptr;
    wxBitmap up, down, latched;
    std::vector<int> clickedIds;
    std::vector<wxObject*> clickedObjects;
    wxUIActionSimulator sim;
};

}  // namespace

TEST_F(BasicBitmapButtonTest, HoverExchangesPicturesAndPressShowsTheSelectedOne) {
    BasicBitmapButton* button = AddButton(6020, wxPoint(100, 60));
    ShowFrame();
    EXPECT_TRUE(Shows(*button, wxPoint(20, 15), kUp));

    // Each row: what the pointer does, then what the button holds and shows.
    // The enter and leave events are exactly those GTK delivers for the step.
    enum Action { kEnter, kLeave, kPress, kRelease, kLeavePressed, kEnterPressed };
    struct Step {
        Action action;
        const char* what;
        bool normalIsUp;
        wxColour shown;
        size_t clicks;
    };
    const Step steps[] = {
        {kEnter, "enter", false, kDown, 0},
        {kPress, "press inside", false, kUp, 0},
        {kLeavePressed, "leave while pressed", true, kUp, 0},
        {kEnterPressed, "come back while pressed", false, kUp, 0},
        {kRelease, "release inside", false, kDown, 1},
        {kLeave, "leave", true, kUp, 1},
        {kEnter, "enter again", false, kDown, 1},
        {kPress, "press again", false, kUp, 1},
        {kLeavePressed, "leave while pressed", true, kUp, 1},
        {kRelease, "release outside: no click", true, kUp, 1},
    };
    for (const Step& step : steps) {
        switch (step.action) {
            case kEnter:
            case kEnterPressed:
                MoveTo(*button);
                break;
            case kLeave:
            case kLeavePressed:
                MoveAway();
                break;
            case kPress:
                ASSERT_TRUE(Handled(wxEVT_LEFT_DOWN, [&] { sim.MouseDown(); }));
                break;
            case kRelease:
                ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [&] { sim.MouseUp(); }));
                break;
        }
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(Same(button->GetBitmapLabel(), step.normalIsUp ? up : down));
        EXPECT_TRUE(Same(button->GetBitmapSelected(), step.normalIsUp ? down : up));
        EXPECT_TRUE(Shows(*button, wxPoint(20, 15), step.shown));
        EXPECT_EQ(clickedIds.size(), step.clicks);
    }
    ASSERT_EQ(clickedIds.size(), 1u);
    EXPECT_EQ(clickedIds[0], 6020);
    EXPECT_EQ(clickedObjects[0], button);
}

TEST_F(BasicBitmapButtonTest, HidingUnderThePointerLeavesThePicturesPaired) {
    // GTK sends a leave when a button is hidden under the pointer, and an
    // enter when the pointer comes back after it is shown again, so the
    // exchange never loses a picture.
    BasicBitmapButton* button = AddButton(1, wxPoint(100, 60));
    ShowFrame();
    MoveTo(*button);
    EXPECT_TRUE(Same(button->GetBitmapLabel(), down));
    button->Hide();
    EXPECT_TRUE(WaitUntil([&] { return Same(button->GetBitmapLabel(), up); }))
        << "no leave when hidden";
    MoveAway();
    button->Show();
    EXPECT_TRUE(Shows(*button, wxPoint(20, 15), kUp)) << "shown again";
    EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
    MoveTo(*button);
    EXPECT_TRUE(Same(button->GetBitmapLabel(), down));
    MoveAway();
    EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
    EXPECT_TRUE(Same(button->GetBitmapSelected(), down));
}

TEST_F(BasicBitmapButtonTest, EnableCatchesUpWithCrossingsGtkDropsWhileDisabled) {
    // GTK delivers no enter or leave to a disabled button: pointer moves made
    // while it is disabled are caught up with when it is enabled again, so
    // the pictures are paired again whichever way the pointer went.
    BasicBitmapButton* button = AddButton(1, wxPoint(100, 60));
    ShowFrame();
    enum Action { kIn, kOut, kDisable, kEnable };
    struct Case {
        const char* what;
        std::vector<Action> actions;
        bool hoverPictureAtEnd;
    };
    const Case cases[] = {
        {"leave while disabled", {kIn, kDisable, kOut, kEnable}, false},
        {"enter while disabled", {kDisable, kIn, kEnable}, true},
        {"enter while disabled, then leave", {kDisable, kIn, kEnable, kOut}, false},
        {"disabled and enabled under the pointer", {kIn, kDisable, kEnable}, true},
        {"... then leave", {kIn, kDisable, kEnable, kOut}, false},
        {"leave while disabled, come back", {kIn, kDisable, kOut, kEnable, kIn}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Action action : c.actions) {
            switch (action) {
                case kIn:
                    MoveTo(*button);
                    break;
                case kOut:
                    MoveAway();
                    break;
                case kDisable:
                    button->Enable(false);
                    Pump();
                    break;
                case kEnable:
                    button->Enable(true);
                    Pump();
                    break;
            }
        }
        EXPECT_TRUE(Same(button->GetBitmapLabel(), c.hoverPictureAtEnd ? down : up));
        EXPECT_TRUE(Same(button->GetBitmapSelected(), c.hoverPictureAtEnd ? up : down));
        MoveAway();
        EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
    }
}

TEST_F(BasicBitmapButtonTest, PressWhoseReleaseWasLostEndsWhenThePointerComesBack) {
    BasicBitmapButton* button = AddButton(1, wxPoint(100, 60));
    ShowFrame();
    MoveTo(*button);
    ASSERT_TRUE(Handled(wxEVT_LEFT_DOWN, [&] { sim.MouseDown(); }));
    button->Hide();  // GTK sends a leave; the release goes elsewhere
    EXPECT_TRUE(WaitUntil([&] { return Same(button->GetBitmapLabel(), up); })) << "no leave";
    ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [&] { sim.MouseUp(); }));
    button->Show();  // under the pointer: GTK sends an enter
    EXPECT_TRUE(WaitUntil([&] { return Same(button->GetBitmapLabel(), down); })) << "no enter";
    EXPECT_TRUE(Same(button->GetShownBitmap(), down)) << "the hover picture, not the pressed one";
    EXPECT_TRUE(Shows(*button, wxPoint(20, 15), kDown));
    EXPECT_TRUE(clickedIds.empty());
    MoveAway();
    EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
}

TEST_F(BasicBitmapButtonTest, LatchMovesWithTheClickedToolAndSurvivesThePointerLeaving) {
    // Two tools latched the way their owners do it: the first starts latched
    // (latched picture as normal, up picture as spare).
    BasicBitmapButton* first = AddButton(6023, wxPoint(40, 60));
    first->SetBitmapLabel(latched);
    first->SetSpareBitmap(up);
    BasicBitmapButton* second = AddButton(6025, wxPoint(200, 60));
    BasicBitmapButton* active = first;
    panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        auto* clicked = static_cast<BasicBitmapButton*>(event.GetEventObject());
        if (clicked == active) {
            return;
        }
        // Unlatch the old tool (the pointer is not over it): normal <-> spare.
        const wxBitmap spare = *active->GetSpareBitmap();
        active->SetSpareBitmap(active->GetBitmapLabel());
        active->SetBitmapLabel(spare);
        active->Refresh();
        // Latch the clicked one (the pointer is over it): selected <-> spare.
        const wxBitmap clickedSpare = *clicked->GetSpareBitmap();
        clicked->SetSpareBitmap(clicked->GetBitmapSelected());
        clicked->SetBitmapSelected(clickedSpare);
        clicked->Refresh();
        active = clicked;
    });
    ShowFrame();
    EXPECT_TRUE(Shows(*first, wxPoint(20, 15), kLatched));

    MoveTo(*second);
    ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [&] { sim.MouseClick(); }));
    MoveAway();
    EXPECT_TRUE(Same(first->GetBitmapLabel(), up));
    EXPECT_TRUE(Same(*first->GetSpareBitmap(), latched));
    EXPECT_TRUE(Same(second->GetBitmapLabel(), latched));
    EXPECT_TRUE(Same(second->GetBitmapSelected(), down));
    EXPECT_TRUE(Same(*second->GetSpareBitmap(), up));
    EXPECT_TRUE(Shows(*first, wxPoint(20, 15), kUp));
    EXPECT_TRUE(Shows(*second, wxPoint(20, 15), kLatched));

    // And back: the first tool latches again, the second is a plain tool.
    MoveTo(*first);
    ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [&] { sim.MouseClick(); }));
    MoveAway();
    EXPECT_TRUE(Same(first->GetBitmapLabel(), latched));
    EXPECT_TRUE(Same(*first->GetSpareBitmap(), up));
    EXPECT_TRUE(Same(second->GetBitmapLabel(), up));
    EXPECT_TRUE(Same(second->GetBitmapSelected(), down));
    EXPECT_TRUE(Same(*second->GetSpareBitmap(), latched));
    EXPECT_TRUE(Shows(*first, wxPoint(20, 15), kLatched));
    EXPECT_TRUE(Shows(*second, wxPoint(20, 15), kUp));
}

TEST_F(BasicBitmapButtonTest, DisabledButtonSendsNoClick) {
    BasicBitmapButton* button = AddButton(7, wxPoint(100, 60));
    ShowFrame();
    button->Enable(false);
    MoveTo(*button);
    sim.MouseClick();
    // The disabled button hears nothing, so nothing shows the click was handled.
    Pump();
    EXPECT_TRUE(clickedIds.empty());
    button->Enable(true);
    MoveAway();
    MoveTo(*button);
    sim.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return clickedIds.size() == 1u; })) << "no click once enabled";
    EXPECT_EQ(clickedIds.size(), 1u);
}

// Only a button made operable from the keyboard (a dialog's OK, say) takes
// Space and Return; a tool button that has the keyboard ignores them.
TEST_F(BasicBitmapButtonTest, OnlyAKeyboardOperableButtonIsPressedBySpaceAndReturn) {
    struct KeyCase {
        bool operable;
        int key;
        std::size_t clicks;
    };
    const KeyCase cases[] = {
        {false, WXK_SPACE, 0}, {false, WXK_RETURN, 0}, {true, WXK_SPACE, 1}, {true, WXK_RETURN, 1}};
    BasicBitmapButton* button = AddButton(7, wxPoint(100, 60));
    ShowFrame();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operable << " " << c.key);
        clickedIds.clear();
        button->SetKeyboardOperable(c.operable);
        ASSERT_TRUE(testsupport::Focused(*button));
        ASSERT_TRUE(testsupport::TypeKey(sim, c.key));
        EXPECT_EQ(clickedIds.size(), c.clicks);
    }
}

// Space presses as the toolkit's own push buttons do: the pressed picture
// while it is held, the click on its release, and none at all when the
// keyboard goes elsewhere in between.
TEST_F(BasicBitmapButtonTest, SpacePressesAKeyboardOperableButtonOnItsRelease) {
    BasicBitmapButton* button = AddButton(8, wxPoint(100, 60));
    BasicBitmapButton* other = AddButton(9, wxPoint(200, 60));
    button->SetKeyboardOperable(true);
    other->SetKeyboardOperable(true);
    ShowFrame();
    for (const bool focusMoves : {false, true}) {
        SCOPED_TRACE(focusMoves ? "the keyboard moves away while Space is held" : "held, released");
        clickedIds.clear();
        ASSERT_TRUE(testsupport::Focused(*button));
        ASSERT_TRUE(Handled(wxEVT_KEY_DOWN, [&] { sim.KeyDown(WXK_SPACE); }));
        EXPECT_TRUE(clickedIds.empty()) << "Space pressed the button before its release";
        EXPECT_TRUE(Same(button->GetShownBitmap(), down)) << "no pressed picture while held";
        if (focusMoves) {
            ASSERT_TRUE(testsupport::Focused(*other));
            EXPECT_TRUE(Same(button->GetShownBitmap(), up));
        }
        ASSERT_TRUE(Handled(wxEVT_KEY_UP, [&] { sim.KeyUp(WXK_SPACE); }));
        EXPECT_EQ(clickedIds, focusMoves ? std::vector<int>{} : std::vector<int>{8});
        EXPECT_TRUE(Same(button->GetShownBitmap(), up));
    }
}

TEST_F(BasicBitmapButtonTest, TransparentPixelsShowTheParentSkinAndSizeFollowsThePicture) {
    // A picture with a transparent left half over a panel skin picture.
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), kUp.Red(), kUp.Green(), kUp.Blue());
    image.SetRGB(wxRect(0, 0, 20, 30), 255, 0, 255);
    image.SetMaskColour(255, 0, 255);
    panel->SetBackgroundBitmap(Solid(kLatched, 10, 10));
    auto* button = new BasicBitmapButton(panel, 3, wxBitmap(image), wxPoint(100, 60));
    auto* sized =
        new BasicBitmapButton(panel, 4, wxBitmap(image), wxPoint(200, 60), wxSize(70, 50));
    EXPECT_EQ(button->GetSize(), wxSize(40, 30));
    EXPECT_EQ(sized->GetSize(), wxSize(70, 50));
    ShowFrame();
    EXPECT_TRUE(Shows(*button, wxPoint(5, 15), kLatched));
    EXPECT_TRUE(Shows(*button, wxPoint(35, 15), kUp));
    // Beyond its picture a bigger button shows the skin too.
    EXPECT_TRUE(Shows(*sized, wxPoint(60, 40), kLatched));

    // The button's own paint routine gives the same, into a bitmap.
    wxBitmap bitmap(40, 30, 24);
    {
        wxMemoryDC dc(bitmap);
        button->DrawButton(dc);
    }
    const wxImage drawn = bitmap.ConvertToImage();
    EXPECT_EQ(wxColour(drawn.GetRed(5, 15), drawn.GetGreen(5, 15), drawn.GetBlue(5, 15)), kLatched);
    EXPECT_EQ(wxColour(drawn.GetRed(35, 15), drawn.GetGreen(35, 15), drawn.GetBlue(35, 15)), kUp);
}

// A button larger than its picture, stretched by a sizer as the Print page's
// layout picture is, shows the picture in its middle and the skin around it.
TEST_F(BasicBitmapButtonTest, PictureSitsInTheMiddleOfALargerButton) {
    auto* button = new BasicBitmapButton(panel, 5, up, wxPoint(100, 40), wxSize(80, 60));
    ShowFrame();
    struct Sample {
        wxPoint at;
        wxColour expected;
    };
    const Sample samples[] = {
        {{40, 30}, kUp},  {{22, 17}, kUp},   {{57, 43}, kUp},
        {{10, 8}, kSkin}, {{70, 52}, kSkin}, {{5, 30}, kSkin},
    };
    for (const Sample& s : samples) {
        EXPECT_TRUE(Shows(*button, s.at, s.expected)) << s.at.x << "," << s.at.y;
    }
}
