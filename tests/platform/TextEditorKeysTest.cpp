#include "platform/TextEditorKeys.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

#include "platform/ParagraphSides.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"

namespace {

using testsupport::TypeKey;
using testsupport::WaitUntil;

// The text as a reader of the failure sees it, whatever the test's locale.
std::string Shown(const wxString& text) {
    return std::string(text.utf8_str());
}

void SetClipboardText(const wxString& text, bool primary = false) {
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    wxTheClipboard->UsePrimarySelection(primary);
    ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(text)));
    wxTheClipboard->UsePrimarySelection(false);
}

// A text editor as the text object makes it (a multi-line rich control with
// the keys, its paragraphs kept on the left), alone in a frame, with the
// keyboard.
class TextEditorKeysTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(40, 40), wxSize(420, 240));
        editor = new wxTextCtrl;
        editor->Create(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                       wxBORDER_SIMPLE | wxTE_RICH | wxTE_MULTILINE | wxTE_WORDWRAP);
        platform::TextEditorKeys::Attach(*editor);
        platform::PlaceParagraphs(*editor, wxTEXT_ALIGNMENT_LEFT);
        frame->Show();
        // A native control tells the program nothing of its paints.
        ASSERT_TRUE(WaitUntil([this] { return gtk_widget_is_drawable(editor->GetHandle()); }))
            << "the editor was not shown";
        ASSERT_TRUE(testsupport::PlacePointer(
            sim, editor->GetScreenRect().GetPosition() + wxPoint(10, 10)));
        ASSERT_TRUE(testsupport::Focused(*editor)) << "the editor did not get the keyboard";
    }
    void TearDown() override {
        const wxWeakRef<wxFrame> closed(frame);
        frame->Destroy();
        EXPECT_TRUE(WaitUntil([&] { return !closed; })) << "the frame was not destroyed";
    }

    // An edit begins on `text` with the caret at `caret`.
    void Start(const wxString& text, long caret) {
        editor->ChangeValue(text);
        platform::TextEditorKeys::BeginTyping(*editor);
        editor->SetInsertionPoint(caret);
    }
    bool Key(int key, int modifiers = wxMOD_NONE) { return TypeKey(sim, key, modifiers); }
    bool Keys(int key, int times, int modifiers = wxMOD_NONE) {
        for (int i = 0; i < times; ++i) {
            if (!Key(key, modifiers)) {
                return false;
            }
        }
        return true;
    }
    // Types `text` and waits until the editor holds `expected`.
    bool Type(const char* text, const wxString& expected) {
        sim.Text(text);
        return WaitUntil([&] { return editor->GetValue() == expected; });
    }
    // Types `character`, which no key of the test display's keyboard map
    // gives, as a key that does: from the toolkit's key event on, the path of
    // a real key (the window's key handling, the input method, its commit).
    void TypeCharacter(gunichar character) {
        GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(editor->GetHandle()));
        GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
        for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
            GdkEvent* event = gdk_event_new(type);
            event->key.window = GDK_WINDOW(g_object_ref(window));
            event->key.keyval = gdk_unicode_to_keyval(character);
            event->key.time = GDK_CURRENT_TIME;
            gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
            gtk_main_do_event(event);
            gdk_event_free(event);
        }
    }

    wxFrame* frame = nullptr;      // destroyed in TearDown, with the editor
    wxTextCtrl* editor = nullptr;  // a child of `frame`
    wxUIActionSimulator sim;
};

// GTK 3 aborts when the caret moves over a paragraph made of a paragraph
// separator alone. However one comes into the editor it becomes a line feed,
// and the caret goes over it both ways; a line separator is no paragraph end
// to the toolkit and stays.
TEST_F(TextEditorKeysTest, AParagraphSeparatorBecomesALineFeedHoweverItComesIn) {
    const wxString separated = L"\n\u2029y";
    const wxString mended = "x\n\ny";
    const struct {
        const char* how;
        std::function<void()> bringIn;
        wxString expected;
    } cases[] = {
        {"typed",
         [&] {
             ASSERT_TRUE(Key(WXK_RETURN));
             TypeCharacter(0x2029);
             sim.Text("y");
         },
         mended},
        {"pasted",
         [&] {
             SetClipboardText(separated);
             ASSERT_TRUE(Key('V', wxMOD_CONTROL));
         },
         mended},
        {"set as the value", [&] { editor->SetValue("x" + separated); }, mended},
        {"written at the caret", [&] { editor->WriteText(separated); }, mended},
        {"replacing a range", [&] { editor->Replace(1, 1, separated); }, mended},
        {"line separators, set as the value", [&] { editor->SetValue(L"x\n\u2028\u2028y"); },
         L"x\n\u2028\u2028y"},
    };
    // A row that fails stops there, not the rows after it.
    const auto check = [&](const auto& c) {
        SCOPED_TRACE(c.how);
        Start("x", 1);
        c.bringIn();
        ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == c.expected; }))
            << Shown(editor->GetValue());
        const long last = editor->GetLastPosition();
        editor->SetInsertionPoint(last);
        ASSERT_TRUE(Keys(WXK_LEFT, static_cast<int>(last)));
        EXPECT_EQ(editor->GetInsertionPoint(), 0);
        ASSERT_TRUE(Keys(WXK_RIGHT, static_cast<int>(last)));
        EXPECT_EQ(editor->GetInsertionPoint(), last);
        ASSERT_TRUE(Keys(WXK_UP, 3));
        ASSERT_TRUE(Keys(WXK_DOWN, 3));
        EXPECT_EQ(editor->GetValue(), c.expected);
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// One Ctrl+Z takes back one thing the user did, however many changes of its
// text the toolkit made of it, and one Ctrl+Y makes it again; a paste or a
// cut is never joined to the typing or deleting before it.
TEST_F(TextEditorKeysTest, OneUndoStepPerThingTheUserDid) {
    const wxString mixed = L"one\n\u05D0\u05D1\u05D2 5\ntwo";
    const auto nothing = [] {};
    const auto pasteKey = [&] { ASSERT_TRUE(Key('V', wxMOD_CONTROL)); };
    const struct {
        const char* what;
        wxString start;
        long caret;
        std::function<void()> prepare;  // what comes before, text typed included
        std::function<void()> act;
        wxString after;
    } cases[] = {
        {"a paste of mixed-direction, styled text copied in the editor", mixed, 0,
         [&] {
             editor->SetStyle(0, 2, wxTextAttr(*wxRED));
             ASSERT_TRUE(Key('A', wxMOD_CONTROL));
             ASSERT_TRUE(Key('C', wxMOD_CONTROL));
             ASSERT_TRUE(Key(WXK_END, wxMOD_CONTROL));
         },
         pasteKey, mixed + mixed},
        {"typing over a selection", "abc", 1, [&] { ASSERT_TRUE(Key(WXK_RIGHT, wxMOD_SHIFT)); },
         [&] { sim.Text("X"); }, "aXc"},
        {"pasting over a selection", "abc", 1,
         [&] {
             SetClipboardText("PQ");
             ASSERT_TRUE(Key(WXK_RIGHT, wxMOD_SHIFT));
         },
         pasteKey, "aPQc"},
        {"Backspace over a letter with a mark", L"ab\u0628\u064E", 4, nothing,
         [&] { ASSERT_TRUE(Key(WXK_BACK)); }, L"ab\u0628"},
        {"a one-character paste after typing", "", 0,
         [&] {
             ASSERT_TRUE(Type("ab", "ab"));
             SetClipboardText("x");
         },
         pasteKey, "abx"},
        {"a one-character paste with the middle button after typing", "", 0,
         [&] {
             ASSERT_TRUE(Type("ab", "ab"));
             SetClipboardText("x", true);
             // To the right of the line: at its end.
             const wxRect shown = editor->GetScreenRect();
             ASSERT_TRUE(testsupport::PlacePointer(
                 sim, wxPoint(shown.GetRight() - 20, shown.GetTop() + 8)));
         },
         [&] { sim.MouseClick(wxMOUSE_BTN_MIDDLE); }, "abx"},
        // Deleting, where a cut could be taken for one more Backspace: a
        // cut after letters typed never joins them.
        {"a one-character cut after Backspace", "abcd", 4,
         [&] {
             ASSERT_TRUE(Key(WXK_BACK));
             ASSERT_TRUE(Key(WXK_LEFT, wxMOD_SHIFT));
         },
         [&] { ASSERT_TRUE(Key('X', wxMOD_CONTROL)); }, "ab"},
    };
    // A row that fails stops there, not the rows after it.
    const auto check = [&](const auto& c) {
        SCOPED_TRACE(c.what);
        Start(c.start, c.caret);
        c.prepare();
        const wxString before = editor->GetValue();
        c.act();
        ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == c.after; }))
            << Shown(editor->GetValue());
        ASSERT_TRUE(Key('Z', wxMOD_CONTROL));
        EXPECT_EQ(Shown(editor->GetValue()), Shown(before));
        ASSERT_TRUE(Key('Y', wxMOD_CONTROL));
        EXPECT_EQ(Shown(editor->GetValue()), Shown(c.after));
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// Undo and redo put the caret right after what they put back, wherever it
// was: after the letters typed again, after the letters deleted and undone.
TEST_F(TextEditorKeysTest, UndoAndRedoPutTheCaretAfterWhatTheyPutBack) {
    Start("red blue", 4);
    ASSERT_TRUE(Type("new ", "red new blue"));
    ASSERT_TRUE(Key(WXK_HOME));
    ASSERT_TRUE(Key('Z', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "red blue");
    EXPECT_EQ(editor->GetInsertionPoint(), 4);
    ASSERT_TRUE(Key(WXK_END));
    ASSERT_TRUE(Key('Y', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "red new blue");
    EXPECT_EQ(editor->GetInsertionPoint(), 8);

    Start("Moonlight", 4);
    ASSERT_TRUE(Keys(WXK_BACK, 2));
    ASSERT_TRUE(Key(WXK_END));
    ASSERT_TRUE(Key('Z', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "Moonlight");
    EXPECT_EQ(editor->GetInsertionPoint(), 4);
    ASSERT_TRUE(Key(WXK_END));
    ASSERT_TRUE(Key('Y', wxMOD_CONTROL));
    EXPECT_EQ(editor->GetValue(), "Molight");
    EXPECT_EQ(editor->GetInsertionPoint(), 2);
}

// Each way of deleting is undone where it was made: a deletion recorded
// anywhere but at its start would put the letters back elsewhere.
TEST_F(TextEditorKeysTest, DeletionsAreUndoneWhereTheyWereMade) {
    const struct {
        const char* how;
        long caret;
        std::function<void()> remove;
        const char* after;
    } cases[] = {
        {"Delete", 2, [&] { ASSERT_TRUE(Keys(WXK_DELETE, 2)); }, "abef"},
        {"Backspace", 4, [&] { ASSERT_TRUE(Keys(WXK_BACK, 2)); }, "abef"},
        {"Delete over a selection", 1,
         [&] {
             ASSERT_TRUE(Keys(WXK_RIGHT, 3, wxMOD_SHIFT));
             ASSERT_TRUE(Key(WXK_DELETE));
         },
         "aef"},
        {"Backspace over a selection", 5,
         [&] {
             ASSERT_TRUE(Keys(WXK_LEFT, 3, wxMOD_SHIFT));
             ASSERT_TRUE(Key(WXK_BACK));
         },
         "abf"},
    };
    // A row that fails stops there, not the rows after it.
    const auto check = [&](const auto& c) {
        SCOPED_TRACE(c.how);
        Start("abcdef", c.caret);
        c.remove();
        ASSERT_EQ(editor->GetValue(), c.after);
        ASSERT_TRUE(Key('Z', wxMOD_CONTROL));
        EXPECT_EQ(editor->GetValue(), "abcdef");
        ASSERT_TRUE(Key('Y', wxMOD_CONTROL));
        EXPECT_EQ(editor->GetValue(), c.after);
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// Text copied from a right-to-left paragraph carries the tag that shows that
// paragraph on the left. Pasted at the start of a left-to-right paragraph it
// must not bring the tag along: the toolkit takes a paragraph's side from
// the tags at its start, and the paragraph would show on the right.
TEST_F(TextEditorKeysTest, APasteLeavesTheRightToLeftSideBehind) {
    Start(L"\u05D0\u05D1 5\nabc", 0);
    const long lineStart = 5;
    const auto leftOfMiddle = [&](long position) {
        return editor->PositionToCoords(position).x < editor->GetClientSize().x / 2;
    };
    ASSERT_TRUE(leftOfMiddle(lineStart));

    // The digit; the arrows move by sight in a right-to-left paragraph.
    editor->SetSelection(3, 4);
    ASSERT_TRUE(Key('C', wxMOD_CONTROL));
    editor->SetInsertionPoint(lineStart);
    ASSERT_TRUE(Key('V', wxMOD_CONTROL));
    ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == L"\u05D0\u05D1 5\n5abc"; }))
        << Shown(editor->GetValue());
    ASSERT_TRUE(WaitUntil([&] { return leftOfMiddle(lineStart); }, 1000))
        << "the pasted paragraph shows on the right";
}

}  // namespace
