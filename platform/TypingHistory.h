#pragma once

#include <wx/string.h>

#include <optional>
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
    // At `at`, `removed` was replaced by `inserted`.
    struct Change {
        size_t at = 0;
        wxString removed;
        wxString inserted;
    };
    // Forgets every step: the text as it is now is as far back as undo goes.
    void Reset();
    // The text went through `change`, by typing or any other change.
    void Record(const Change& change);

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    // The change that takes the text a step back or forward again (what it
    // removes is what the text holds at `at` now); the insertion point goes
    // just after what it inserts. Nothing when there is no step to take. No
    // copy of the text is kept: a key in a long text costs what the key
    // changed, not the text's length.
    std::optional<Change> Undo();
    std::optional<Change> Redo();

private:
    // Adds `change` to the newest step when it goes on with the same typing.
    bool Extend(const Change& change);

    std::vector<Change> steps;
    size_t done = 0;    // steps[0, done) are applied; the rest can be redone
    bool open = false;  // the newest step may still grow
};

}  // namespace platform
