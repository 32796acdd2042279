#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The changes a text went through while it was being typed, for undo and
// redo within one edit. A word typed letter by letter is one step, as is a
// run of Backspace or of Delete; a step ends where the typing moves
// elsewhere, turns from typing to deleting or back, starts a new word after
// a space, or where an undo or redo was made. Only the changes are kept, not
// a copy of the text per step.
class TypingHistory {
public:
    // What undo or redo leaves: the text, and where the insertion point goes
    // (just after the characters the step put back or took out).
    struct State {
        wxString text;
        long caret = 0;
    };

    // At `at`, `removed` was replaced by `inserted`.
    struct Change {
        size_t at = 0;
        wxString removed;
        wxString inserted;
    };
    // The one change that turns `before` into `after`: what lies between
    // their longest common start and end.
    static Change Between(const wxString& before, const wxString& after);

    // Forgets every step; `text` is as far back as undo goes.
    void Reset(const wxString& text);
    // The text has become `text`, by typing or any other change.
    void Record(const wxString& text);
    // The text went through `change`; without the work of finding it in
    // the whole text, which grows with the text's length.
    void Record(const Change& change);

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    // Steps back or forward; nothing when there is no step to take.
    std::optional<State> Undo();
    std::optional<State> Redo();

    // The text as the steps recorded and taken so far leave it.
    wxString GetText() const { return wxString(text); }

private:
    // Adds `change` to the newest step when it goes on with the same typing.
    bool Extend(const Change& change);

    // Changed in place: wxString's own replace builds the whole string
    // anew, which a long text pays for at every key.
    std::wstring text;
    std::vector<Change> steps;
    size_t done = 0;    // steps[0, done) are applied; the rest can be redone
    bool open = false;  // the newest step may still grow
};

}  // namespace platform
