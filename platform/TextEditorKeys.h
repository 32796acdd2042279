#pragma once

#include <wx/clntdata.h>

#include "platform/TypingHistory.h"

class wxKeyEvent;
class wxTextCtrl;
typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextIter GtkTextIter;

namespace platform {

// The keys every text field answers itself, given to a multi-line text
// control that serves as an in-place editor: Ctrl+Z and Ctrl+Y undo and redo
// the typing of the current edit, Ctrl+C and Ctrl+Insert copy, Ctrl+X and
// Shift+Delete cut, Ctrl+V and Shift+Insert paste its characters (Ctrl+A,
// select all, is the toolkit's own). GTK consults the accelerators of the
// windows around a control before the control itself, and GTK 3's text view
// keeps no undo: without this, these keys typed into the editor would run
// the window's commands instead.
class TextEditorKeys : public wxClientData {
public:
    // Gives `control` the keys. What this attaches belongs to the control (its
    // client object) and goes with it.
    static void Attach(wxTextCtrl& control);
    // A new edit begins in `control`: undo goes back no further than the text
    // it holds now. Nothing happens for a control without the keys.
    static void BeginTyping(wxTextCtrl& control);

    TextEditorKeys(const TextEditorKeys&) = delete;
    TextEditorKeys& operator=(const TextEditorKeys&) = delete;
    ~TextEditorKeys() override;

private:
    explicit TextEditorKeys(wxTextCtrl& control);

    void OnCharHook(wxKeyEvent& event);
    // Each change of the text as the toolkit's buffer makes it, before it
    // does: the history learns what changed without reading the whole text.
    static void OnInsert(GtkTextBuffer* buffer, GtkTextIter* at, char* text, int length,
                         TextEditorKeys* self);
    static void OnDelete(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end,
                         TextEditorKeys* self);
    // Puts the undone or redone text into the control, changing only what
    // differs so the characters keep their style.
    void Show(const TypingHistory::Change& change);

    wxTextCtrl& control;  // owns this object
    // The control's text buffer; null once the toolkit has destroyed it.
    GtkTextBuffer* buffer = nullptr;
    TypingHistory history;
    bool showing = false;  // the change under way is an undo or redo, not typing
};

}  // namespace platform
