#include "platform/TypingHistory.h"

#include <wx/wxcrt.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// One character typed (over a selection or not) or one deleted: a key the
// next one may go on from.
bool OneCharacter(const TypingHistory::Change& change) {
    return change.inserted.length() == 1 ||
           (change.inserted.empty() && change.removed.length() == 1);
}

// Folds `next`, made right after `first`, into it when the two touch or
// overlap; false when other text lies between them.
bool Compose(TypingHistory::Change& first, const TypingHistory::Change& next) {
    // Both ends in the text as `first` left it.
    const size_t firstEnd = first.at + first.inserted.length();
    const size_t nextEnd = next.at + next.removed.length();
    if (next.at > firstEnd || nextEnd < first.at) {
        return false;
    }
    if (next.at == firstEnd && next.removed.empty()) {
        // The next run of a paste: appended in place, so a paste of many
        // runs costs its length, not its length for every run.
        first.inserted += next.inserted;
        return true;
    }
    const size_t start = std::min(first.at, next.at);
    // What `next` took on either side of what `first` put there was in the
    // text before `first` as well.
    const wxString before =
        next.at < first.at ? next.removed.substr(0, first.at - next.at) : wxString();
    const wxString after =
        nextEnd > firstEnd ? next.removed.substr(firstEnd - next.at) : wxString();
    wxString inserted = before + first.inserted + after;
    inserted.replace(next.at - start, next.removed.length(), next.inserted);
    first.at = start;
    first.removed = before + first.removed + after;
    first.inserted = std::move(inserted);
    return true;
}

// Leaves out what `change` removed only to put back: Backspace over a letter
// with a mark takes the two and puts the letter back, which is the mark
// deleted.
void Trim(TypingHistory::Change& change) {
    const size_t shorter = std::min(change.removed.length(), change.inserted.length());
    size_t head = 0;
    while (head < shorter && change.removed[head] == change.inserted[head]) {
        ++head;
    }
    size_t tail = 0;
    while (tail < shorter - head && change.removed[change.removed.length() - 1 - tail] ==
                                        change.inserted[change.inserted.length() - 1 - tail]) {
        ++tail;
    }
    if (head + tail > 0) {
        change.at += head;
        change.removed = change.removed.substr(head, change.removed.length() - head - tail);
        change.inserted = change.inserted.substr(head, change.inserted.length() - head - tail);
    }
}

}  // namespace

void TypingHistory::Reset() {
    steps.clear();
    done = 0;
    open = false;
    // An action under way goes on; only what it changed so far is forgotten.
    pending.clear();
    ended = false;
}

void TypingHistory::Record(const Change& change) {
    if (change.removed.empty() && change.inserted.empty()) {
        return;
    }
    Commit();
    pending.push_back(change);
    if (depth == 0) {
        pendingClipboard = false;
        Join();
    }
}

void TypingHistory::BeginAction() {
    if (depth++ == 0) {
        Commit();
        pendingClipboard = false;
    }
}

void TypingHistory::EndAction() {
    if (depth > 0 && --depth == 0) {
        Join();
    }
}

void TypingHistory::MarkClipboard() {
    if (depth > 0 || ended) {
        pendingClipboard = true;
    }
}

void TypingHistory::Join() {
    // The pieces of one action mostly lie side by side (the runs of a
    // paste, a selection and what was typed over it): one change each.
    size_t kept = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (kept > 0 && Compose(pending[kept - 1], pending[i])) {
            continue;
        }
        if (kept != i) {
            pending[kept] = std::move(pending[i]);
        }
        ++kept;
    }
    pending.resize(kept);
    for (Change& change : pending) {
        Trim(change);
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const Change& change) {
                                     return change.removed.empty() && change.inserted.empty();
                                 }),
                  pending.end());
    ended = !pending.empty();
}

void TypingHistory::Commit() {
    if (!ended) {
        return;
    }
    ended = false;
    steps.resize(done);
    const bool typing = !pendingClipboard && pending.size() == 1;
    if (typing && open && Extend(pending.front())) {
        pending.clear();
    } else {
        open = typing && OneCharacter(pending.front());
        steps.push_back(std::move(pending));
        pending.clear();
    }
    done = steps.size();
}

bool TypingHistory::Extend(const Change& change) {
    Change& last = steps.back().back();
    if (change.removed.empty() && change.inserted.length() == 1 && !last.inserted.empty()) {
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

std::vector<TypingHistory::Change> TypingHistory::Undo() {
    Commit();
    std::vector<Change> changes;
    if (!CanUndo()) {
        return changes;
    }
    const std::vector<Change>& step = steps[--done];
    open = false;
    changes.reserve(step.size());
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        changes.push_back(Change{change->at, change->inserted, change->removed});
    }
    return changes;
}

std::vector<TypingHistory::Change> TypingHistory::Redo() {
    Commit();
    if (!CanRedo()) {
        return {};
    }
    open = false;
    return steps[done++];
}

}  // namespace platform
