/*
 * Drives the main frame with simulated keystrokes and checks two things: keys that no window uses
 * reach the label window exactly once, and the editing accelerators raise their commands as button
 * events on the top bar. The Keyboard fixture raises the frame before each test, and
 * FocusUnusedPlace puts the pointer and the focus on a page before keys are typed. KeyRecorder and
 * EventCounter count events only while they live.
 */
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <map>
#include <memory>

#include "engine/ImageObject.h"
#include "tests/shell/FrameTestSupport.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelsPanel.h"
#include "workspace/TopBarPanel.h"

namespace {

using frametest::EventCounter;
using frametest::ProgramTest;
using frametest::Pump;

// Counts, per key code, the key events of one type the canvas is given.
class KeyRecorder {
public:
    KeyRecorder(wxWindow* window, wxEventTypeTag<wxKeyEvent> type) : window(window), type(type) {
        // Binds here and unbinds in the destructor, so a recorder must not outlive the window it
        // listens on.
        window->Bind(type, &KeyRecorder::OnKey, this);
    }
    ~KeyRecorder() { window->Unbind(type, &KeyRecorder::OnKey, this); }
    std::map<int, int> counts;

private:
    // operator[] starts an unseen key at 0, so the first event counts 1.
    void OnKey(wxKeyEvent& event) { ++counts[event.GetKeyCode()]; }
    wxWindow* window;
    wxEventTypeTag<wxKeyEvent> type;
};

class Keyboard : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Raising the frame and pumping puts it on top before any key is simulated.
        frame->Raise();
        Pump(50);
    }
    // Puts the pointer and the focus on a window that uses no keys.
    void FocusUnusedPlace(wxWindow* place) {
        // The offset places the pointer inside the page, away from its corner.
        simulator.MouseMove(place->GetScreenRect().GetPosition() + wxPoint(400, 300));
        Pump(30);
        place->SetFocus();
        Pump(30);
    }
    wxUIActionSimulator simulator;
};

TEST_F(Keyboard, KeysNoWindowUsesReachTheCanvasOnce) {
    FocusUnusedPlace(frame->GetLabelsPage());
    KeyRecorder downs(frame->GetLabelWindow(), wxEVT_KEY_DOWN);
    KeyRecorder ups(frame->GetLabelWindow(), wxEVT_KEY_UP);
    const auto press = [this](int key) {
        simulator.Char(key);
        Pump(30);
    };
    const int arrows[] = {WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN};
    for (int key : arrows) {
        press(key);
    }
    // The numeric pad's 2, 4, 6 and 8 with Num Lock off, then on.
    const int pad[] = {WXK_NUMPAD2, WXK_NUMPAD4, WXK_NUMPAD6, WXK_NUMPAD8};
    for (int key : pad) {
        press(key);
    }
    press(WXK_NUMLOCK);
    for (int key : pad) {
        press(key);
    }
    // The second Num Lock press restores the state the test started with.
    press(WXK_NUMLOCK);
    for (int key : {int{WXK_ESCAPE}, int{WXK_DELETE}, int{'A'}, int{WXK_HOME}}) {
        press(key);
    }
    // Keys that are pressed down reach the label window once, and never as a release. Escape and
    // Delete reach it only as a release. 'A' and Home do not reach it at all.
    const struct {
        int key;
        int downs;
        int ups;
    } expected[] = {
        {WXK_LEFT, 1, 0},         {WXK_UP, 1, 0},          {WXK_RIGHT, 1, 0},
        {WXK_DOWN, 1, 0},         {WXK_NUMPAD_DOWN, 1, 0}, {WXK_NUMPAD_LEFT, 1, 0},
        {WXK_NUMPAD_RIGHT, 1, 0}, {WXK_NUMPAD_UP, 1, 0},   {WXK_NUMPAD2, 1, 0},
        {WXK_NUMPAD4, 1, 0},      {WXK_NUMPAD6, 1, 0},     {WXK_NUMPAD8, 1, 0},
        {WXK_ESCAPE, 0, 1},       {WXK_DELETE, 0, 1},      {'A', 0, 0},
        {WXK_HOME, 0, 0},
    };
    // Reading counts[] for a key that was never seen yields 0, which matches the expected zeros.
    for (const auto& e : expected) {
        EXPECT_EQ(downs.counts[e.key], e.downs) << "key down " << e.key;
        EXPECT_EQ(ups.counts[e.key], e.ups) << "key up " << e.key;
    }
}

TEST_F(Keyboard, AcceleratorsGiveTheEditCommands) {
    ASSERT_NE(NewDocument(), nullptr);
    SwitchMode(ID_MODE_EDIT);
    ImageObject picture;
    selectedObject = &picture;
    // Something to paste, so paste is enabled.
    LabelEditor* editor = frame->GetLabelWindow()->GetEditor();
    auto* copied = new ImageObject;
    // The copy needs an object on layer 2. Clearing the layer afterwards leaves the clipboard
    // filled.
    editor->AddObject(2, copied, nullptr);
    selectedObject = copied;
    editor->Copy();
    editor->ClearLayer(2);
    // With a selection in place, copy and cut are enabled for the accelerators.
    selectedObject = &picture;
    FocusUnusedPlace(frame->GetEditPage());

    const struct {
        int modifiers;
        int key;
        int command;
    } accelerators[] = {
        {wxMOD_CONTROL, 'C', ID_COPY},  {wxMOD_CONTROL, WXK_INSERT, ID_COPY},
        {wxMOD_CONTROL, 'X', ID_CUT},   {wxMOD_SHIFT, WXK_DELETE, ID_CUT},
        {wxMOD_CONTROL, 'V', ID_PASTE}, {wxMOD_SHIFT, WXK_INSERT, ID_PASTE},
    };
    for (const auto& accelerator : accelerators) {
        SCOPED_TRACE(accelerator.key);
        // A fresh counter for each accelerator, so each shortcut must raise its command exactly
        // once.
        EventCounter clicks(frame->GetTopBar(), wxEVT_BUTTON, accelerator.command);
        simulator.Char(accelerator.key, accelerator.modifiers);
        Pump(40);
        EXPECT_EQ(clicks.count, 1);
    }
    // Nothing selected: copy is disabled, and Ctrl+C does nothing.
    selectedObject = nullptr;
    EventCounter copies(frame->GetTopBar(), wxEVT_BUTTON, ID_COPY);
    simulator.Char('C', wxMOD_CONTROL);
    simulator.Char(WXK_INSERT, wxMOD_CONTROL);
    Pump(40);
    EXPECT_EQ(copies.count, 0);
}

}  // namespace
