#pragma once

#include <wx/clntdata.h>

#include <vector>

#include "platform/TypingHistory.h"

class wxKeyEvent;
class wxTextCtrl;
typedef struct _GtkClipboard GtkClipboard;
typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextIter GtkTextIter;
typedef struct _GtkTextView GtkTextView;

namespace platform {

// The keys every text field answers itself, given to a multi-line text
// control that serves as an in-place editor: Ctrl+Z and Ctrl+Y undo and redo
// the typing of the current edit, Ctrl+C and Ctrl+Insert copy, Ctrl+X and
// Shift+Delete cut, Ctrl+V and Shift+Insert paste its characters (Ctrl+A,
// select all, is the toolkit's own). GTK consults the accelerators of the
// windows around a control before the control itself, and GTK 3's text view
// keeps no undo: without this, these keys typed into the editor would run
// the window's commands instead.
//
// It also keeps the paragraph separator (U+2029) out of the control: GTK 3
// aborts when the caret moves over a paragraph made of one, so however one
// comes in (typed, pasted, set by the program) it becomes a line feed, one
// character for one.
class TextEditorKeys : public wxClientData {
public:
    // Gives `control` the keys. What this attaches belongs to the control (its
    // client object) and goes with it. Attached before the control holds any
    // text, so that none of it can carry a paragraph separator.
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
    // The toolkit brackets each thing the user did (a key, a paste, a cut)
    // with these, whichever way it came: the keys, the context menu, the
    // middle button.
    static void OnBeginUserAction(GtkTextBuffer* buffer, TextEditorKeys* self);
    static void OnEndUserAction(GtkTextBuffer* buffer, TextEditorKeys* self);
    // A paste has been made: inside its action, or for plain text right
    // after it.
    static void OnPasteDone(GtkTextBuffer* buffer, GtkClipboard* clipboard, TextEditorKeys* self);
    // A cut begins and ends: the buffer's own action nests inside.
    static void OnCut(GtkTextView* view, TextEditorKeys* self);
    static void OnCutDone(GtkTextView* view, TextEditorKeys* self);
    // Makes the undone or redone changes in the control, in turn, changing
    // only what differs so the characters keep their style.
    void Show(const std::vector<TypingHistory::Change>& changes);

    wxTextCtrl& control;  // owns this object
    // The control's text buffer and view; each null once the toolkit has
    // destroyed it.
    GtkTextBuffer* buffer = nullptr;
    GtkTextView* view = nullptr;
    TypingHistory history;
    bool showing = false;  // the change under way is an undo or redo, not typing
};

}  // namespace platform
