#include "platform/TypingHistory.h"

#include <wx/wxcrt.h>

namespace platform {

namespace {

bool OneCharacter(const wxString& removed, const wxString& inserted) {
    return (removed.empty() && inserted.length() == 1) ||
           (inserted.empty() && removed.length() == 1);
}

}  // namespace

void TypingHistory::Reset() {
    steps.clear();
    done = 0;
    open = false;
}

void TypingHistory::Record(const Change& change) {
    if (change.removed.empty() && change.inserted.empty()) {
        return;
    }
    steps.resize(done);
    if (!open || !Extend(change)) {
        steps.push_back(change);
        // Only typing grows a step: a paste or a cut stands alone.
        open = OneCharacter(change.removed, change.inserted);
    }
    done = steps.size();
}

bool TypingHistory::Extend(const Change& change) {
    Change& last = steps.back();
    if (change.removed.empty() && change.inserted.length() == 1 && last.removed.empty()) {
        // Typing on where the last character went, unless a word starts.
        const bool newWord = wxIsspace(last.inserted.Last()) && !wxIsspace(change.inserted[0]);
        if (change.at != last.at + last.inserted.length() || newWord) {
            return false;
        }
        last.inserted += change.inserted;
        return true;
    }
    if (change.inserted.empty() && change.removed.length() == 1 && last.inserted.empty()) {
        if (change.at + 1 == last.at) {  // Backspace
            last.at = change.at;
            last.removed.Prepend(change.removed);
            return true;
        }
        if (change.at == last.at) {  // Delete
            last.removed += change.removed;
            return true;
        }
    }
    return false;
}

std::optional<TypingHistory::Change> TypingHistory::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    const Change& step = steps[--done];
    open = false;
    return Change{step.at, step.inserted, step.removed};
}

std::optional<TypingHistory::Change> TypingHistory::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    open = false;
    return steps[done++];
}

}  // namespace platform
