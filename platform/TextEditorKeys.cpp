/*
 * Gives a multi-line wx text control on GTK its own edit keys and an undo history fed by the GTK
 * buffer's signals. Attach makes the object the control's client object, and the constructor binds
 * a char hook on the control and connects handlers on its buffer and view. Insert and delete
 * signals record each change into TypingHistory, and the user-action, paste-done and cut signals
 * group those changes into actions. OnCharHook maps a key to an EditKey and replays undone or
 * redone changes through Show, which sets `showing` so that its own edits are not recorded.
 */
#include "platform/TextEditorKeys.h"

#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/textctrl.h>

#include <string>
#include <string_view>

namespace platform {

namespace {

// U+2029 PARAGRAPH SEPARATOR in UTF-8. The line separator, U+2028, is no
// paragraph end to GTK and moves the caret safely: it stays.
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";

enum class EditKey { kNone, kUndo, kRedo, kCopy, kCut, kPaste };

EditKey EditKeyOf(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // The modifiers must equal the set exactly, so Ctrl+Shift+Z or Ctrl+Alt+C give kNone and pass
    // on.
    switch (event.GetModifiers()) {
        case wxMOD_CONTROL:
            switch (key) {
                case 'Z':
                    return EditKey::kUndo;
                case 'Y':
                    return EditKey::kRedo;
                case 'C':
                case WXK_INSERT:
                    return EditKey::kCopy;
                case 'X':
                    return EditKey::kCut;
                case 'V':
                    return EditKey::kPaste;
                default:
                    return EditKey::kNone;
            }
        case wxMOD_SHIFT:
            switch (key) {
                case WXK_DELETE:
                    return EditKey::kCut;
                case WXK_INSERT:
                    return EditKey::kPaste;
                default:
                    return EditKey::kNone;
            }
        default:
            return EditKey::kNone;
    }
}

}  // namespace

void TextEditorKeys::Attach(wxTextCtrl& control) {
    // The control takes ownership of the new object as its client object.
    control.SetClientObject(new TextEditorKeys(control));
}

void TextEditorKeys::BeginTyping(wxTextCtrl& control) {
    // The cast yields null for a control with no client object or one of another type, so such a
    // control is left alone.
    if (auto* keys = dynamic_cast<TextEditorKeys*>(control.GetClientObject())) {
        keys->history.Reset();
    }
}

TextEditorKeys::TextEditorKeys(wxTextCtrl& control) : control(control) {
    // The key hook comes before the accelerators; a key taken there goes no
    // further, neither to the accelerators nor to the toolkit's own handling.
    control.Bind(wxEVT_CHAR_HOOK, &TextEditorKeys::OnCharHook, this);
    // Presumes a multi-line control, whose connect widget is a GtkTextView.
    view = GTK_TEXT_VIEW(control.GetConnectWidget());
    buffer = gtk_text_view_get_buffer(view);
    // GTK nulls `view` and `buffer` when it finalizes them, so the destructor can tell which
    // objects still exist.
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
    g_object_add_weak_pointer(G_OBJECT(buffer), reinterpret_cast<gpointer*>(&buffer));
    // Run before the buffer's own handler: a separator is mended before the
    // text goes in.
    g_signal_connect(buffer, "insert-text", G_CALLBACK(OnInsert), this);
    // Also connected before the default handler, so `start` and `end` still span the text about to
    // go and OnDelete can read it.
    g_signal_connect(buffer, "delete-range", G_CALLBACK(OnDelete), this);
    g_signal_connect(buffer, "begin-user-action", G_CALLBACK(OnBeginUserAction), this);
    g_signal_connect(buffer, "end-user-action", G_CALLBACK(OnEndUserAction), this);
    g_signal_connect(buffer, "paste-done", G_CALLBACK(OnPasteDone), this);
    // Plain connect runs before the view's cut and connect_after runs after it, so OnCut opens an
    // action that the buffer's own begin and end user action nest inside.
    g_signal_connect(view, "cut-clipboard", G_CALLBACK(OnCut), this);
    g_signal_connect_after(view, "cut-clipboard", G_CALLBACK(OnCutDone), this);
}

TextEditorKeys::~TextEditorKeys() {
    // Each live object loses both its handlers and its weak pointer, so GTK neither calls into nor
    // writes into this object once it is freed.
    if (view != nullptr) {
        g_signal_handlers_disconnect_by_data(view, this);
        g_object_remove_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
    }
    if (buffer != nullptr) {
        g_signal_handlers_disconnect_by_data(buffer, this);
        g_object_remove_weak_pointer(G_OBJECT(buffer), reinterpret_cast<gpointer*>(&buffer));
    }
}

void TextEditorKeys::OnInsert(GtkTextBuffer* buffer, GtkTextIter* at, char* text, int length,
                              TextEditorKeys* self) {
    const std::string_view inserted(text, static_cast<size_t>(length));
    if (inserted.find(kParagraphSeparator) != std::string_view::npos) {
        std::string mended(inserted);
        // Each three-byte separator becomes a one-byte line feed, so the text keeps its character
        // count. For example "a", U+2029, "b" (5 bytes) becomes "a\nb" (3 bytes, still 3
        // characters). The search resumes after the line feed just written.
        for (size_t found = mended.find(kParagraphSeparator); found != std::string::npos;
             found = mended.find(kParagraphSeparator, found + 1)) {
            mended.replace(found, kParagraphSeparator.size(), "\n");
        }
        // The mended text goes in instead, through this handler again; the
        // insertion leaves `at` after it, as the stopped one would have. One
        // character for one: a paste tags what it inserted by its count.
        g_signal_stop_emission_by_name(buffer, "insert-text");
        // This insert emits insert-text again; the mended text has no separator, so that call
        // takes the recording branch below.
        gtk_text_buffer_insert(buffer, at, mended.data(), static_cast<int>(mended.size()));
        return;
    }
    // The offset counts characters, not bytes.
    if (!self->showing) {
        self->history.Record(
            TypingHistory::Change{static_cast<size_t>(gtk_text_iter_get_offset(at)), wxString(),
                                  wxString::FromUTF8(text, static_cast<size_t>(length))});
    }
}

void TextEditorKeys::OnDelete(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                              TextEditorKeys* self) {
    if (!self->showing) {
        // The returned UTF-8 copy is freshly allocated and freed after recording.
        gchar* removed = gtk_text_iter_get_text(start, end);
        self->history.Record(
            TypingHistory::Change{static_cast<size_t>(gtk_text_iter_get_offset(start)),
                                  wxString::FromUTF8(removed), wxString()});
        g_free(removed);
    }
}

void TextEditorKeys::OnBeginUserAction(GtkTextBuffer*, TextEditorKeys* self) {
    self->history.BeginAction();
}

void TextEditorKeys::OnEndUserAction(GtkTextBuffer*, TextEditorKeys* self) {
    self->history.EndAction();
}

void TextEditorKeys::OnPasteDone(GtkTextBuffer*, GtkClipboard*, TextEditorKeys* self) {
    self->history.MarkClipboard();
}

void TextEditorKeys::OnCut(GtkTextView*, TextEditorKeys* self) {
    // The action is opened and marked before the buffer deletes anything, so the deleted text
    // falls inside the cut's action.
    self->history.BeginAction();
    self->history.MarkClipboard();
}

void TextEditorKeys::OnCutDone(GtkTextView*, TextEditorKeys* self) {
    self->history.EndAction();
}

// A handled key is not skipped, so the event goes no further. Only kNone calls Skip and lets the
// key reach the accelerators and the toolkit.
void TextEditorKeys::OnCharHook(wxKeyEvent& event) {
    switch (EditKeyOf(event)) {
        case EditKey::kUndo:
            Show(history.Undo());
            break;
        case EditKey::kRedo:
            Show(history.Redo());
            break;
        case EditKey::kCopy:
            control.Copy();
            break;
        case EditKey::kCut:
            control.Cut();
            break;
        case EditKey::kPaste:
            control.Paste();
            break;
        case EditKey::kNone:
            event.Skip();
            break;
    }
}

void TextEditorKeys::Show(const std::vector<TypingHistory::Change>& changes) {
    // An undo or redo with nothing to give returns no changes, and then the caret stays where it
    // is.
    if (changes.empty()) {
        return;
    }
    showing = true;
    for (const TypingHistory::Change& change : changes) {
        // Each change replaces the span [at, at + removed length) with `inserted`. For example, at
        // 4 with "ab" removed and "" inserted, this is Replace(4, 6, "").
        control.Replace(static_cast<long>(change.at),
                        static_cast<long>(change.at + change.removed.length()), change.inserted);
    }
    showing = false;
    // The caret goes after the last change's inserted text: at 4 with "xyz" inserted puts it at 7.
    const long caret = static_cast<long>(changes.back().at + changes.back().inserted.length());
    control.SetInsertionPoint(caret);
    control.ShowPosition(caret);
}

}  // namespace platform
