#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/support/HandledInput.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

namespace {

using frametest::BoxRecorder;
using frametest::EditorOpen;
using frametest::EventCounter;
using frametest::ProgramTest;
using frametest::Pump;
using frametest::WaitUntil;
using testsupport::MovePointer;
using testsupport::TypeKey;

// Whether the keyboard focus is on `place` or on a window inside it.
bool FocusWithin(const wxWindow* place) {
    for (const wxWindow* window = wxWindow::FindFocus(); window != nullptr;
         window = window->GetParent()) {
        if (window == place) {
            return true;
        }
    }
    return false;
}

// Counts, per key code, the key events of one type the canvas is given.
class KeyRecorder {
public:
    KeyRecorder(wxWindow* window, wxEventTypeTag<wxKeyEvent> type) : window(window), type(type) {
        window->Bind(type, &KeyRecorder::OnKey, this);
    }
    ~KeyRecorder() { window->Unbind(type, &KeyRecorder::OnKey, this); }
    std::map<int, int> counts;

private:
    void OnKey(wxKeyEvent& event) { ++counts[event.GetKeyCode()]; }
    wxWindow* window;
    wxEventTypeTag<wxKeyEvent> type;
};

class Keyboard : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        frame->Raise();
        // A window manager raises it in steps the program is not told the
        // end of (and under Xvfb nothing happens); the tests wait for the
        // focus they need themselves.
        Pump(50);
    }
    // Puts the pointer and the focus on a window that uses no keys.
    void FocusUnusedPlace(wxWindow* place) {
        ASSERT_TRUE(
            MovePointer(simulator, place->GetScreenRect().GetPosition() + wxPoint(400, 300)));
        place->SetFocus();
        ASSERT_TRUE(WaitUntil([place] { return FocusWithin(place); })) << "no focus in the page";
    }
    // A new label on the Edit page holding one text object, `value`, painted.
    TextObject* ShowText(const wxString& value) {
        LabelDoc* doc = NewDocument();
        if (doc == nullptr) {
            return nullptr;
        }
        doc->GetLabel().SetForm(1,
                                *LblForm::FromResources(LabelTemplateCatalogue::GetFormName(1, 1)));
        SwitchMode(ID_MODE_EDIT);
        LabelWindow* canvas = frame->GetLabelWindow();
        canvas->SetupCanvas(true);
        canvas->ResetInsertPosition();
        auto* text = new TextObject(value, canvas, -1, wxPoint(0, 0), wxSize(200, 60));
        text->centreX = 300;
        text->centreY = 200;
        canvas->GetEditor()->AddObject(2, text, &doc->GetLabel().GetObjects());
        text->id = doc->GetLabel().AddObject(text);
        return testsupport::Repainted(*canvas) ? text : nullptr;
    }
    wxTextCtrl* DoubleClickToEdit(const TextObject& text) {
        return frametest::DoubleClickToEdit(simulator, *frame->GetLabelWindow(), text);
    }
    wxUIActionSimulator simulator;
};

// What the system clipboard holds as text; empty when it holds none.
wxString ClipboardText() {
    wxClipboardLocker locker;
    wxTextDataObject data;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
        !wxTheClipboard->GetData(data)) {
        return wxString();
    }
    return data.GetText();
}

void SetClipboardText(const wxString& text) {
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(text)));
}

TEST_F(Keyboard, KeysNoWindowUsesReachTheCanvasOnce) {
    FocusUnusedPlace(frame->GetLabelsPage());
    KeyRecorder downs(frame->GetLabelWindow(), wxEVT_KEY_DOWN);
    KeyRecorder ups(frame->GetLabelWindow(), wxEVT_KEY_UP);
    const auto press = [this](int key) {
        EXPECT_TRUE(TypeKey(simulator, key)) << "key " << key << " did not arrive";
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
    press(WXK_NUMLOCK);
    // The pad's Delete and Insert (Num Lock off) go where Delete and Insert go.
    for (int key : {int{WXK_ESCAPE}, int{WXK_DELETE}, int{WXK_NUMPAD_DELETE}, int{WXK_INSERT},
                    int{WXK_NUMPAD_INSERT}, int{'A'}, int{WXK_HOME}}) {
        press(key);
    }
    const struct {
        int key;
        int downs;
        int ups;
    } expected[] = {
        {WXK_LEFT, 1, 0},          {WXK_UP, 1, 0},
        {WXK_RIGHT, 1, 0},         {WXK_DOWN, 1, 0},
        {WXK_NUMPAD_DOWN, 1, 0},   {WXK_NUMPAD_LEFT, 1, 0},
        {WXK_NUMPAD_RIGHT, 1, 0},  {WXK_NUMPAD_UP, 1, 0},
        {WXK_NUMPAD2, 1, 0},       {WXK_NUMPAD4, 1, 0},
        {WXK_NUMPAD6, 1, 0},       {WXK_NUMPAD8, 1, 0},
        {WXK_ESCAPE, 0, 1},        {WXK_DELETE, 0, 1},
        {WXK_NUMPAD_DELETE, 0, 1}, {WXK_INSERT, 0, 0},
        {WXK_NUMPAD_INSERT, 0, 0}, {'A', 0, 0},
        {WXK_HOME, 0, 0},
    };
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
    editor->AddObject(2, copied, nullptr);
    selectedObject = copied;
    editor->Copy();
    editor->ClearLayer(2);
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
        EventCounter clicks(frame->GetTopBar(), wxEVT_BUTTON, accelerator.command);
        ASSERT_TRUE(TypeKey(simulator, accelerator.key, accelerator.modifiers));
        EXPECT_EQ(clicks.count, 1);
    }
    // Nothing selected: copy is disabled, and Ctrl+C does nothing.
    selectedObject = nullptr;
    EventCounter copies(frame->GetTopBar(), wxEVT_BUTTON, ID_COPY);
    ASSERT_TRUE(TypeKey(simulator, 'C', wxMOD_CONTROL));
    ASSERT_TRUE(TypeKey(simulator, WXK_INSERT, wxMOD_CONTROL));
    EXPECT_EQ(copies.count, 0);
}

// What is typed into a text's editor is undone and redone there, some of the
// typing at a time, and never further back than the start of the edit; the
// label's own history does not move. Ending the edit makes the whole of it
// one step of the label's undo, which the shortcuts then undo and redo.
TEST_F(Keyboard, TheEditorUndoesItsOwnTypingAndTheEditIsOneLabelStep) {
    TextObject* text = ShowText("Title");
    ASSERT_NE(text, nullptr) << "the label was not painted";
    wxTextCtrl* editor = DoubleClickToEdit(*text);
    ASSERT_NE(editor, nullptr) << "the double-click opened no editor";
    const unsigned long revision = commandHistory.GetRevision();
    const int steps = commandHistory.GetCount();

    ASSERT_TRUE(TypeKey(simulator, WXK_END));
    simulator.Text(" XYZ");
    ASSERT_TRUE(WaitUntil([editor] { return editor->GetValue() == "Title XYZ"; }))
        << editor->GetValue();

    // Each Ctrl+Z takes some of the typing away, from its end.
    std::vector<wxString> states{editor->GetValue()};
    for (int i = 0; i < 5 && states.back() != "Title"; ++i) {
        ASSERT_TRUE(TypeKey(simulator, 'Z', wxMOD_CONTROL));
        const wxString now = editor->GetValue();
        ASSERT_TRUE(now.length() < states.back().length() && states.back().StartsWith(now))
            << "after " << states.back() << ": " << now;
        states.push_back(now);
    }
    ASSERT_EQ(states.back(), "Title") << "the typing was not undone";
    ASSERT_TRUE(TypeKey(simulator, 'Z', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "Title") << "undo went back past the start of the edit";

    // Ctrl+Y goes forward through the same states.
    for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
        ASSERT_TRUE(TypeKey(simulator, 'Y', wxMOD_CONTROL));
        EXPECT_EQ(editor->GetValue(), *state);
    }
    ASSERT_TRUE(TypeKey(simulator, 'Y', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "Title XYZ");
    EXPECT_EQ(commandHistory.GetRevision(), revision) << "the editor's keys reached the label";
    EXPECT_EQ(wxWindow::FindFocus(), editor) << "a key closed the editor";

    // Escape ends the edit: one step of the label, the text before and after.
    ASSERT_TRUE(TypeKey(simulator, WXK_ESCAPE));
    ASSERT_TRUE(WaitUntil([editor] { return !EditorOpen(editor); })) << "the editor stayed open";
    EXPECT_EQ(text->GetText(), "Title XYZ");
    EXPECT_EQ(commandHistory.GetCount(), steps + 1);
    LabelWindow* canvas = frame->GetLabelWindow();
    canvas->SetFocus();
    ASSERT_TRUE(WaitUntil([canvas] { return wxWindow::FindFocus() == canvas; }));
    ASSERT_TRUE(TypeKey(simulator, 'Z', wxMOD_CONTROL));
    EXPECT_EQ(text->GetText(), "Title");
    ASSERT_TRUE(TypeKey(simulator, 'Y', wxMOD_CONTROL));
    EXPECT_EQ(text->GetText(), "Title XYZ");

    // A new edit starts a new typing history: what the label's undo and redo
    // put into the text is not the editor's to undo.
    editor = DoubleClickToEdit(*text);
    ASSERT_NE(editor, nullptr) << "the second double-click opened no editor";
    ASSERT_TRUE(TypeKey(simulator, 'Z', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "Title XYZ");
    ASSERT_TRUE(TypeKey(simulator, WXK_ESCAPE));
}

// Cut, copy and paste in a text's editor, by either set of keys, take and put
// the characters selected there; the text object stays as it is.
TEST_F(Keyboard, TheEditorCutsCopiesAndPastesItsCharacters) {
    TextObject* text = ShowText("Title");
    ASSERT_NE(text, nullptr) << "the label was not painted";
    const struct {
        const char* keys;
        int modifiers;
        int key;
        int pasteModifiers;
        int pasteKey;
        bool cuts;
    } cases[] = {
        {"Ctrl+X, Ctrl+V", wxMOD_CONTROL, 'X', wxMOD_CONTROL, 'V', true},
        {"Shift+Delete, Shift+Insert", wxMOD_SHIFT, WXK_DELETE, wxMOD_SHIFT, WXK_INSERT, true},
        {"Ctrl+C, Ctrl+V", wxMOD_CONTROL, 'C', wxMOD_CONTROL, 'V', false},
        {"Ctrl+Insert, Shift+Insert", wxMOD_CONTROL, WXK_INSERT, wxMOD_SHIFT, WXK_INSERT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetClipboardText("held before");
        wxTextCtrl* editor = DoubleClickToEdit(*text);
        ASSERT_NE(editor, nullptr) << "the double-click opened no editor";
        // Every case starts from the same text, typed over the whole.
        ASSERT_TRUE(TypeKey(simulator, 'A', wxMOD_CONTROL));
        simulator.Text("Moon");
        ASSERT_TRUE(WaitUntil([editor] { return editor->GetValue() == "Moon"; }))
            << editor->GetValue();
        const unsigned long revision = commandHistory.GetRevision();

        ASSERT_TRUE(TypeKey(simulator, 'A', wxMOD_CONTROL));
        EXPECT_EQ(editor->GetStringSelection(), "Moon");
        ASSERT_TRUE(TypeKey(simulator, c.key, c.modifiers));
        EXPECT_TRUE(WaitUntil([] { return ClipboardText() == "Moon"; })) << ClipboardText();
        EXPECT_EQ(editor->GetValue(), c.cuts ? "" : "Moon");

        ASSERT_TRUE(TypeKey(simulator, WXK_END, wxMOD_CONTROL));
        ASSERT_TRUE(TypeKey(simulator, c.pasteKey, c.pasteModifiers));
        const wxString pasted = c.cuts ? "Moon" : "MoonMoon";
        EXPECT_TRUE(WaitUntil([&] { return editor->GetValue() == pasted; })) << editor->GetValue();
        // The paste is a step of the editor's undo of its own, apart from
        // the typing before it.
        ASSERT_TRUE(TypeKey(simulator, 'Z', wxMOD_CONTROL));
        EXPECT_EQ(editor->GetValue(), c.cuts ? "" : "Moon");

        // The object was neither cut nor copied nor replaced by a paste.
        auto* doc = dynamic_cast<LabelDoc*>(manager->GetCurrentDocument());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetLabel().GetObjects().size(), 1u);
        EXPECT_EQ(frame->GetLabelWindow()->GetEditor()->GetLayerHead(2), text);
        EXPECT_EQ(selectedObject, text);
        EXPECT_EQ(commandHistory.GetRevision(), revision) << "the keys reached the label";
        EXPECT_EQ(wxWindow::FindFocus(), editor) << "a key closed the editor";
        ASSERT_TRUE(TypeKey(simulator, WXK_ESCAPE));
        ASSERT_TRUE(WaitUntil([editor] { return !EditorOpen(editor); }));
    }
}

// Delete, of the main keys or of the pad, typed into a text's editor takes a
// character: the canvas, to which the application hands both, leaves alone
// the keys that come from the editor.
TEST_F(Keyboard, DeleteInTheEditorTakesACharacterNotTheObject) {
    TextObject* text = ShowText("Title");
    ASSERT_NE(text, nullptr) << "the label was not painted";
    wxTextCtrl* editor = DoubleClickToEdit(*text);
    ASSERT_NE(editor, nullptr) << "the double-click opened no editor";
    ASSERT_TRUE(TypeKey(simulator, WXK_HOME));
    const struct {
        int key;
        const char* left;
    } keys[] = {{WXK_DELETE, "itle"}, {WXK_NUMPAD_DELETE, "tle"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(TypeKey(simulator, k.key));
        EXPECT_EQ(editor->GetValue(), k.left);
        EXPECT_EQ(frame->GetLabelWindow()->GetEditor()->GetLayerHead(2), text);
        EXPECT_EQ(selectedObject, text);
        EXPECT_TRUE(EditorOpen(editor));
    }
    ASSERT_TRUE(TypeKey(simulator, WXK_ESCAPE));
}

// The first window of `parent`'s tree that is a `T`.
template <typename T>
T* FindChild(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
        if (T* found = FindChild<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Every key the menus show runs its command once, whichever page is shown
// and whichever window has the focus: the canvas uses every key it is
// given, a text's editor and the lists use keys of their own, and GTK
// offers a key to the menus only when the focused window declines it. In a
// text's editor the edit keys are the editor's: they run no command there.
TEST_F(Keyboard, TheMenuKeysWorkOnceFromEveryPageAndFocus) {
    ASSERT_NE(NewDocument(), nullptr);
    LabelWindow* canvas = frame->GetLabelWindow();
    const struct {
        const char* place;
        int mode;
        std::function<wxWindow*()> focus;
        bool editsText = false;
    } places[] = {
        {"Labels page", ID_MODE_LABELS, [this] { return frame->GetLabelsPage(); }},
        {"canvas", ID_MODE_EDIT, [canvas] { return canvas; }},
        {"gallery themes", ID_MODE_EDIT,
         [this] { return FindChild<wxListBox>(frame->GetEditPage()); }},
        {"gallery pictures", ID_MODE_EDIT,
         [this] { return FindChild<wxListCtrl>(frame->GetEditPage()); }},
        {"text editor", ID_MODE_EDIT,
         [canvas]() -> wxWindow* {
             auto* text = new TextObject("Title", canvas, -1, wxPoint(0, 0), wxSize(150, 50));
             text->centreX = 200;
             text->centreY = 150;
             canvas->GetEditor()->AddObject(2, text, nullptr);
             selectedObject = text;
             text->BeginEdit();
             return text->GetTextCtrl();
         },
         true},
        {"Print page layouts", ID_MODE_PRINT,
         [this] { return FindChild<wxListBox>(frame->GetPrintPage()); }},
    };
    // Shortcuts whose command the frame runs as a menu command; counted there
    // (and kept from running).
    const struct {
        int modifiers;
        int key;
        int command;
        bool editKey;  // a key a text field answers itself
    } relayed[] = {
        {wxMOD_NONE, WXK_F1, ID_HELP, false},       {wxMOD_CONTROL, 'Z', ID_UNDO, true},
        {wxMOD_CONTROL, 'Y', ID_REDO, true},        {wxMOD_CONTROL, 'C', ID_COPY, true},
        {wxMOD_CONTROL, 'X', ID_CUT, true},         {wxMOD_CONTROL, 'V', ID_PASTE, true},
        {wxMOD_CONTROL, WXK_INSERT, ID_COPY, true}, {wxMOD_SHIFT, WXK_DELETE, ID_CUT, true},
        {wxMOD_SHIFT, WXK_INSERT, ID_PASTE, true},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.place);
        SwitchMode(place.mode);
        wxWindow* focus = place.focus();
        ASSERT_NE(focus, nullptr);
        // Onto the menu bar, a toolkit window that tells the program nothing
        // of the pointer: the server's pointer shows the move was made.
        const wxPoint parked = frame->GetScreenRect().GetPosition() + wxPoint(5, 5);
        simulator.MouseMove(parked);
        ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == parked; }));
        focus->SetFocus();
        // The Labels page itself takes no focus; whatever window of it has
        // the focus will do.
        ASSERT_TRUE(WaitUntil([&] {
            return place.mode == ID_MODE_LABELS ? FocusWithin(focus)
                                                : wxWindow::FindFocus() == focus;
        })) << "the focus did not move there";
        for (const auto& shortcut : relayed) {
            SCOPED_TRACE(shortcut.command);
            EventCounter runs(frame, wxEVT_MENU, shortcut.command);
            ASSERT_TRUE(TypeKey(simulator, shortcut.key, shortcut.modifiers));
            EXPECT_EQ(runs.count, place.editsText && shortcut.editKey ? 0 : 1);
        }
        {
            // GTK's own key of the standard save item, counted where the
            // document manager takes it and kept from running: GTK's file
            // chooser, made and closed at once six times, could run its
            // folder loading on a view already gone.
            int saves = 0;
            wxDocManager* manager = frame->GetDocumentManager();
            const auto count = [&saves](wxCommandEvent&) { ++saves; };
            manager->Bind(wxEVT_MENU, count, wxID_SAVE);
            ASSERT_TRUE(TypeKey(simulator, 'S', wxMOD_CONTROL));
            manager->Unbind(wxEVT_MENU, count, wxID_SAVE);
            EXPECT_EQ(saves, 1) << "Ctrl+S";
        }
        {
            // And of the standard exit item: the question, answered No.
            BoxRecorder boxes(wxNO);
            ASSERT_TRUE(TypeKey(simulator, 'Q', wxMOD_CONTROL));
            ASSERT_EQ(boxes.boxes.size(), 1u) << "Ctrl+Q";
            EXPECT_EQ(boxes.boxes[0].caption, "Exit confirmation");
        }
        if (place.mode == ID_MODE_EDIT) {
            canvas->GetEditor()->ClearLayer(2);
            selectedObject = nullptr;
        }
    }
}

}  // namespace
