#pragma once

#include <wx/clntdata.h>

#include "platform/TypingHistory.h"

class wxCommandEvent;
class wxKeyEvent;
class wxTextCtrl;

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

private:
    explicit TextEditorKeys(wxTextCtrl& control);

    void OnCharHook(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    // Puts the undone or redone text into the control, changing only what
    // differs so the characters keep their style.
    void Show(const TypingHistory::State& state);

    wxTextCtrl& control;  // owns this object
    TypingHistory history;
    bool showing = false;  // the change under way is an undo or redo, not typing
};

}  // namespace platform
