/*
 * Tests the frame's switching between the Labels, Edit and Print pages, driven through SwitchMode
 * and relayed menu commands on the shared ProgramTest fixture. After each switch, a test reads the
 * shared globals currentMode, selectedObject and redrawNeeded together with the sizers. It checks
 * which page and top-bar strip are shown, that item counts stay fixed, that leaving a mode ends
 * the selected object's edit, and that a pending Print layout is applied only on entering Print. A
 * test that points selectedObject at a local object leaves it null before that object goes out of
 * scope.
 */
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "engine/ImageObject.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/support/EventPump.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicToolBar.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

namespace {

using frametest::EventCounter;
using frametest::ProgramTest;

// A selected object that records whether its editing was ended.
class RecordingObject : public ImageObject {
public:
    // Counts calls instead of ending anything, so a test can tell whether a mode switch ended
    // editing and how many times.
    void EndEdit() override { ++endEdits; }
    int endEdits = 0;
};

// The helpers read the sizers by position: the shown strip sits in the top bar's fourth item and
// the shown page in the main panel's third item. Each returns null when its sizer has too few
// items, so a missing slot fails the comparison instead of crashing.
class FrameModes : public ProgramTest {
protected:
    wxWindow* StripItem() const {
        wxSizer* sizer = frame->GetTopBar()->GetSizer();
        return sizer->GetItemCount() > 3 ? sizer->GetItem(size_t{3})->GetWindow() : nullptr;
    }
    wxWindow* PageItem() const {
        wxSizer* sizer = frame->GetMainPanel()->GetSizer();
        return sizer->GetItemCount() > 2 ? sizer->GetItem(size_t{2})->GetWindow() : nullptr;
    }
};

// The steps cover all six transitions between the three modes. After each one, exactly one page is
// shown and fills the client area below a band 144 pixels high. The sizer item counts are taken
// once before the loop, so a switch must replace the page and strip in place rather than add new
// sizer items.
TEST_F(FrameModes, EachModeShowsItsPageAndItsStrip) {
    ASSERT_NE(NewDocument(), nullptr);
    TopBarPanel* bar = frame->GetTopBar();
    const size_t barItems = bar->GetSizer()->GetItemCount();
    const size_t panelItems = frame->GetMainPanel()->GetSizer()->GetItemCount();
    BasicToolBar* editStrip = bar->GetStrip(ID_EDIT_STRIP);
    BasicToolBar* printStrip = bar->GetStrip(ID_PRINT_STRIP);
    const struct {
        int mode;
        wxWindow* page;
        BasicToolBar* strip;  // null: no strip shown
    } steps[] = {
        {ID_MODE_EDIT, frame->GetEditPage(), editStrip},
        {ID_MODE_PRINT, frame->GetPrintPage(), printStrip},
        {ID_MODE_EDIT, frame->GetEditPage(), editStrip},
        {ID_MODE_LABELS, frame->GetLabelsPage(), nullptr},
        {ID_MODE_PRINT, frame->GetPrintPage(), printStrip},
        {ID_MODE_LABELS, frame->GetLabelsPage(), nullptr},
        {ID_MODE_EDIT, frame->GetEditPage(), editStrip},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        SwitchMode(step.mode);
        // Waiting on currentMode lets any queued part of the switch run before the page and strip
        // are examined.
        EXPECT_TRUE(frametest::WaitUntil([&] { return currentMode == step.mode; }));
        EXPECT_EQ(frame->GetCurrentPage(), step.page);
        EXPECT_EQ(PageItem(), step.page);
        for (wxWindow* page : {static_cast<wxWindow*>(frame->GetLabelsPage()),
                               static_cast<wxWindow*>(frame->GetEditPage()),
                               static_cast<wxWindow*>(frame->GetPrintPage())}) {
            EXPECT_EQ(page->IsShown(), page == step.page);
        }
        EXPECT_EQ(step.page->GetRect(),
                  wxRect(0, 144, frame->GetClientSize().x, frame->GetClientSize().y - 144));
        EXPECT_EQ(editStrip->IsShown(), step.strip == editStrip);
        EXPECT_EQ(printStrip->IsShown(), step.strip == printStrip);
        // Labels steps have no strip, so only the shown flags above are checked for them.
        if (step.strip != nullptr) {
            // The strip in use is the one in the bar's strip place, added once.
            EXPECT_EQ(StripItem(), step.strip);
            EXPECT_EQ(bar->GetShownStrip(), step.strip->GetId());
        }
        EXPECT_EQ(bar->GetSizer()->GetItemCount(), barItems);
        EXPECT_EQ(frame->GetMainPanel()->GetSizer()->GetItemCount(), panelItems);
        // The bar must keep the frame's background colour whichever strip it shows.
        EXPECT_EQ(bar->GetBackgroundColour(), frame->GetBackgroundColour());
    }
}

TEST_F(FrameModes, RequestingTheCurrentModeChangesNothing) {
    ASSERT_NE(NewDocument(), nullptr);
    SwitchMode(ID_MODE_EDIT);
    // The Edit page's canvas follows its new size on a timer and asks for a
    // redraw, which its next paint does: both are over before the second
    // request, so what follows that request is its own doing.
    LabelWindow* canvas = frame->GetLabelWindow();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return !canvas->IsResizePending() && !redrawNeeded &&
               canvas->GetEditor()->GetBackBufferSize() == canvas->GetClientSize();
    })) << "the Edit page did not settle";
    // Putting a recording object in the selection and clearing redrawNeeded just before the
    // repeated request means any EndEdit call, cleared selection or redraw can only come from that
    // request.
    RecordingObject object;
    selectedObject = &object;
    redrawNeeded = false;
    SwitchMode(ID_MODE_EDIT);
    // Pump gives queued events a turn, so work posted by the request would show up before the
    // checks.
    frametest::Pump(20);
    EXPECT_EQ(currentMode, ID_MODE_EDIT);
    EXPECT_EQ(selectedObject, &object);
    EXPECT_EQ(object.endEdits, 0);
    EXPECT_FALSE(redrawNeeded);
    // Cleared before the local object is destroyed, so the global does not point at it.
    selectedObject = nullptr;
}

TEST_F(FrameModes, LeavingAModeEndsEditingAndClearsTheSelection) {
    ASSERT_NE(NewDocument(), nullptr);
    SwitchMode(ID_MODE_EDIT);
    // The last step goes from Labels back to Edit, so leaving the Labels page must end editing as
    // well. A fresh object for each step keeps the counts apart.
    for (int mode : {ID_MODE_PRINT, ID_MODE_LABELS, ID_MODE_EDIT}) {
        SCOPED_TRACE(mode);
        RecordingObject object;
        selectedObject = &object;
        redrawNeeded = false;
        SwitchMode(mode);
        EXPECT_EQ(object.endEdits, 1);
        EXPECT_EQ(selectedObject, nullptr);
        EXPECT_TRUE(redrawNeeded);
    }
}

TEST_F(FrameModes, PrintModeAppliesAPendingLayoutOnce) {
    ASSERT_NE(NewDocument(), nullptr);
    // The pending layout is applied as an ID_APPLY_LAYOUT button event sent to the Print page,
    // which the counter catches.
    EventCounter applies(frame->GetPrintPage(), wxEVT_BUTTON, ID_APPLY_LAYOUT);
    frame->SetPrintPending(true);
    SwitchMode(ID_MODE_EDIT);
    EXPECT_EQ(applies.count, 0);  // only the switch to Print applies it
    SwitchMode(ID_MODE_PRINT);
    EXPECT_EQ(applies.count, 1);
    // The switch clears the pending flag, which is why the later return to Print sends no second
    // event.
    EXPECT_FALSE(frame->IsPrintPending());
    SwitchMode(ID_MODE_EDIT);
    SwitchMode(ID_MODE_PRINT);
    EXPECT_EQ(applies.count, 1);
}

TEST_F(FrameModes, NoModeChangesWhileNoLabelIsBound) {
    // The buttons are disabled then, but a relayed click or a key is not
    // stopped by that.
    ASSERT_TRUE(manager->GetDocuments().IsEmpty());
    // Both routes are tried for each mode: the direct switch and a menu command carrying the
    // mode's id.
    for (int mode : {ID_MODE_EDIT, ID_MODE_PRINT}) {
        SwitchMode(mode);
        frametest::SendCommand(frame, wxEVT_MENU, mode);
        EXPECT_EQ(currentMode, ID_MODE_LABELS);
        EXPECT_EQ(frame->GetCurrentPage(), frame->GetLabelsPage());
    }
}

TEST_F(FrameModes, TheNewLabelMenuItemReturnsToTheLabelsPage) {
    ASSERT_NE(NewDocument(), nullptr);
    SwitchMode(ID_MODE_PRINT);
    frametest::SendCommand(frame, wxEVT_MENU, ID_MODE_LABELS);
    EXPECT_EQ(currentMode, ID_MODE_LABELS);
    EXPECT_EQ(frame->GetCurrentPage(), frame->GetLabelsPage());
}

}  // namespace
