#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

#include "tests/app/FrameTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/WindowManager.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/LabelsPanel.h"

namespace {

using frametest::ProgramTest;
using frametest::Pump;
using frametest::WaitUntil;
using testsupport::MovePointer;
using testsupport::NearColour;
using testsupport::ScreenCentre;
using testsupport::ScreenPixel;
using testsupport::TooltipShown;
using testsupport::WindowManager;

// Plays the user while the dialog is up: looks whether a tooltip is on the
// screen, moves the pointer to `pointerEnd` and closes the dialog.
class DialogUser : public wxModalDialogHook {
public:
    explicit DialogUser(const wxPoint& pointerEnd) : pointerEnd(pointerEnd) { Register(); }
    ~DialogUser() override { Unregister(); }
    int dialogs = 0;
    int closed = 0;
    bool tooltipOverDialog = false;

protected:
    int Enter(wxDialog* dialog) override {
        ++dialogs;
        dialog->CallAfter([this, dialog] {
            Pump(1200);  // longer than the tooltip delay
            tooltipOverDialog = TooltipShown();
            wxUIActionSimulator().MouseMove(pointerEnd);
            // The move must reach the program (which drops it while the
            // dialog is up) before the dialog closes; the dialog may hear
            // nothing of it, so nothing shows when it has.
            Pump(300);
            dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { ++closed; }

private:
    wxPoint pointerEnd;
};

void CollectButtons(wxWindow* window, std::vector<BasicBitmapButton*>& buttons) {
    if (auto* button = dynamic_cast<BasicBitmapButton*>(window)) {
        buttons.push_back(button);
    }
    for (wxWindow* child : window->GetChildren()) {
        CollectButtons(child, buttons);
    }
}

class DialogHover : public ProgramTest {};

// A label-type button opens the template dialog; while it is up the pointer
// goes elsewhere and the dialog closes. The program's windows heard nothing
// of the pointer meanwhile, yet afterwards every button shows the picture of
// where the pointer is, and no tooltip stayed over the dialog.
TEST_F(DialogHover, AfterADialogEveryButtonShowsWhereThePointerIs) {
    enum End { kAway, kOtherButton, kSameButton };
    const struct {
        const char* what;
        bool windowManager;
        End end;
    } cases[] = {
        {"away", false, kAway},
        {"onto another button", false, kOtherButton},
        {"back onto the same button", false, kSameButton},
        {"away, under a window manager", true, kAway},
        {"onto another button, under a window manager", true, kOtherButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WindowManager> manager;
        if (c.windowManager) {
            manager = std::make_unique<WindowManager>();
            ASSERT_TRUE(WindowManager::Running()) << "openbox did not start";
            frame->Raise();
            // The window manager frames, places and raises the window in
            // steps of its own that the program is not told the end of.
            Pump(500);
        }
        wxWindow* opener = wxWindow::FindWindowById(ID_LABEL_TYPE_FIRST, frame->GetLabelsPage());
        wxWindow* other = wxWindow::FindWindowById(ID_LABEL_TYPE_FIRST + 2, frame->GetLabelsPage());
        ASSERT_NE(opener, nullptr);
        ASSERT_NE(other, nullptr);
        const wxPoint away =
            frame->GetLabelsPage()->GetScreenRect().GetPosition() + wxPoint(5, 300);
        const wxPoint onOpener = opener->GetScreenRect().GetPosition() + wxPoint(20, 20);
        const wxPoint sample = opener->GetScreenRect().GetPosition() +
                               wxPoint(opener->GetSize().x / 2, opener->GetSize().y / 4);
        wxUIActionSimulator user;
        ASSERT_TRUE(MovePointer(user, away));
        ASSERT_TRUE(
            WaitUntil([&] { return !static_cast<BasicBitmapButton*>(opener)->IsHovered(); }));
        ASSERT_TRUE(testsupport::Repainted(*opener));
        const wxColour normal = ScreenPixel(sample);
        ASSERT_TRUE(MovePointer(user, onOpener));
        ASSERT_TRUE(WaitUntil([&] { return !NearColour(ScreenPixel(sample), normal, 10); }, 3000))
            << "no hover picture to test with";
        // Long enough for the button's tooltip to come up, if it has one.
        WaitUntil(testsupport::TooltipShown, 1200);

        const wxPoint ends[] = {away, ScreenCentre(*other), onOpener};
        DialogUser dialogUser(ends[c.end]);
        user.MouseClick();
        ASSERT_TRUE(WaitUntil([&] { return dialogUser.closed == 1; }, 10000))
            << "the dialog did not come and go";
        ASSERT_EQ(dialogUser.dialogs, 1);
        EXPECT_FALSE(dialogUser.tooltipOverDialog);

        std::vector<BasicBitmapButton*> buttons;
        CollectButtons(frame, buttons);
        const wxPoint pointer = wxGetMousePosition();
        const auto matched = [&] {
            for (BasicBitmapButton* button : buttons) {
                if (button->IsShownOnScreen() && button->IsEnabled() &&
                    button->IsHovered() != button->GetScreenRect().Contains(pointer)) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(WaitUntil(matched, 3000)) << "the buttons did not catch up with the pointer";
        for (BasicBitmapButton* button : buttons) {
            if (!button->IsShownOnScreen() || !button->IsEnabled()) {
                continue;
            }
            SCOPED_TRACE(button->GetId());
            EXPECT_EQ(button->IsHovered(), button->GetScreenRect().Contains(pointer));
        }
        wxColour shown;
        WaitUntil(
            [&] {
                shown = ScreenPixel(sample);
                return NearColour(shown, normal, 10) == (c.end != kSameButton);
            },
            3000);
        if (c.end == kSameButton) {
            EXPECT_FALSE(NearColour(shown, normal, 10)) << "the hover picture is gone";
        } else {
            EXPECT_TRUE(NearColour(shown, normal, 10)) << "the hover picture stayed";
        }
        EXPECT_TRUE(MovePointer(user, away));
    }
}

}  // namespace
