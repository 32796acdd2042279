#pragma once

#include <wx/string.h>

#include <vector>

namespace platform {

// The changes a text went through while it was being typed, for undo and
// redo within one edit. Each thing the user did is one step: a paste, a cut,
// typing over a selection, a Backspace. A word typed letter by letter is one
// step, as is a run of Backspace or of Delete; a step ends where the typing
// moves elsewhere, turns from typing to deleting or back, starts a new word
// after a space, or where an undo or redo was made. A paste or a cut stands
// alone, whatever its length. Only the changes are kept, not a copy of the
// text per step.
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
    // The text went through `change`, by typing or any other change: part of
    // the action under way, else an action of its own.
    void Record(const Change& change);
    // The changes recorded until the matching EndAction are one thing the
    // user did, undone and redone whole. A toolkit reports one action as
    // several changes: a paste of styled text as one insertion per run of
    // style, typing over a selection as a deletion and an insertion.
    // Actions nest; only the outermost one makes a step.
    void BeginAction();
    void EndAction();
    // The action under way, or the one that has just ended, is a paste or a
    // cut: a step of its own, which no typing joins, even when it is one
    // character long. (GTK tells of a paste of plain text once its action
    // has ended.) Nothing when no action is under way or just ended.
    void MarkClipboard();

    bool CanUndo() const { return done > 0 || ended; }
    bool CanRedo() const { return !ended && done < steps.size(); }
    // The changes that take the text a step back or forward again, to be
    // made in the order given (what each removes is what the text holds at
    // its `at` by then); the insertion point goes just after what the last
    // one inserts. None when there is no step to take. No copy of the text
    // is kept: a key in a long text costs what the key changed, not the
    // text's length.
    std::vector<Change> Undo();
    std::vector<Change> Redo();

private:
    // Puts the changes of the action under way together, as few as they
    // can be made.
    void Join();
    // Makes the action that has ended a step, or the end of the newest one
    // when it goes on with the same typing.
    void Commit();
    // Adds `change` to the newest step when it goes on with the same typing.
    bool Extend(const Change& change);

    std::vector<std::vector<Change>> steps;
    size_t done = 0;    // steps[0, done) are applied; the rest can be redone
    bool open = false;  // the newest step may still grow
    int depth = 0;      // actions begun and not yet ended
    // The changes of the action under way, as they were made, or of the one
    // that has ended, joined; a step at the next change, undo or redo.
    std::vector<Change> pending;
    bool ended = false;  // `pending` holds an action that has ended
    bool pendingClipboard = false;
};

}  // namespace platform
