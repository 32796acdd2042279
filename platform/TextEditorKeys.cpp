#include "platform/TextEditorKeys.h"

#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/textctrl.h>

namespace platform {

namespace {

enum class EditKey { kNone, kUndo, kRedo, kCopy, kCut, kPaste };

EditKey EditKeyOf(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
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
    control.SetClientObject(new TextEditorKeys(control));
}

void TextEditorKeys::BeginTyping(wxTextCtrl& control) {
    if (auto* keys = dynamic_cast<TextEditorKeys*>(control.GetClientObject())) {
        keys->history.Reset();
    }
}

TextEditorKeys::TextEditorKeys(wxTextCtrl& control) : control(control) {
    // The key hook comes before the accelerators; a key taken there goes no
    // further, neither to the accelerators nor to the toolkit's own handling.
    control.Bind(wxEVT_CHAR_HOOK, &TextEditorKeys::OnCharHook, this);
    buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(control.GetConnectWidget()));
    g_object_add_weak_pointer(G_OBJECT(buffer), reinterpret_cast<gpointer*>(&buffer));
    g_signal_connect(buffer, "insert-text", G_CALLBACK(OnInsert), this);
    g_signal_connect(buffer, "delete-range", G_CALLBACK(OnDelete), this);
}

TextEditorKeys::~TextEditorKeys() {
    if (buffer != nullptr) {
        g_signal_handlers_disconnect_by_data(buffer, this);
        g_object_remove_weak_pointer(G_OBJECT(buffer), reinterpret_cast<gpointer*>(&buffer));
    }
}

void TextEditorKeys::OnInsert(GtkTextBuffer*, GtkTextIter* at, char* text, int length,
                              TextEditorKeys* self) {
    if (!self->showing) {
        self->history.Record(
            TypingHistory::Change{static_cast<size_t>(gtk_text_iter_get_offset(at)), wxString(),
                                  wxString::FromUTF8(text, static_cast<size_t>(length))});
    }
}

void TextEditorKeys::OnDelete(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                              TextEditorKeys* self) {
    if (!self->showing) {
        gchar* removed = gtk_text_iter_get_text(start, end);
        self->history.Record(
            TypingHistory::Change{static_cast<size_t>(gtk_text_iter_get_offset(start)),
                                  wxString::FromUTF8(removed), wxString()});
        g_free(removed);
    }
}

void TextEditorKeys::OnCharHook(wxKeyEvent& event) {
    switch (EditKeyOf(event)) {
        case EditKey::kUndo:
            if (const auto change = history.Undo()) {
                Show(*change);
            }
            break;
        case EditKey::kRedo:
            if (const auto change = history.Redo()) {
                Show(*change);
            }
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

void TextEditorKeys::Show(const TypingHistory::Change& change) {
    const long caret = static_cast<long>(change.at + change.inserted.length());
    showing = true;
    control.Replace(static_cast<long>(change.at),
                    static_cast<long>(change.at + change.removed.length()), change.inserted);
    showing = false;
    control.SetInsertionPoint(caret);
    control.ShowPosition(caret);
}

}  // namespace platform
