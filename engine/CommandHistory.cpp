/*
 * Keeps commands in a doubly linked chain from `head`, the newest, back through `older` links.
 * `current` marks the command the next undo reverts, and `allUndone` says that even `current` has
 * been undone. Commands are removed only by deleting them, and their destructor unlinks them and
 * updates head, current, count and revision.
 */
#include "engine/CommandHistory.h"

#include <wx/window.h>

#include "engine/EditCommand.h"

CommandHistory commandHistory;

CommandHistory::~CommandHistory() {
    Clear();
}

void CommandHistory::DeleteCommand(EditCommand* command) {
    // The destructor unlinks it and moves head and current off it.
    delete command;
}

bool CommandHistory::Add(std::unique_ptr<EditCommand> command) {
    if (!command || disabled) {
        return false;
    }
    // Drops the redo branch by deleting from the head down to current.
    while (head && head != current) {
        DeleteCommand(head);
    }
    // When everything was undone, current itself is undone too, so it goes as well and the chain
    // becomes empty.
    if (allUndone) {
        allUndone = false;
        if (current) {
            DeleteCommand(current);
        }
        head = nullptr;
        current = nullptr;
    }

    ++revision;
    EditCommand* added = command.release();
    added->older = head;
    if (head) {
        head->newer = added;
        head->isNewest = false;
    }
    head = added;
    current = added;
    added->owner = this;
    added->isNewest = true;
    ++count;

    // Example: the 41st command makes the loop delete the 11 oldest, oldest first, leaving 30. A
    // command with no newer neighbour is never deleted here.
    if (count > kMaxCommands) {
        EditCommand* oldest = head;
        while (oldest->older) {
            oldest = oldest->older;
        }
        while (oldest->newer && count > kTrimmedCommands) {
            EditCommand* newer = oldest->newer;
            DeleteCommand(oldest);
            oldest = newer;
        }
    }
    return true;
}

bool CommandHistory::Undo(wxWindow* window) {
    if (!current || allUndone) {
        return false;
    }
    // A failed undo leaves the position and revision unchanged.
    if (!current->Undo()) {
        return false;
    }
    ++revision;
    current->isNewest = false;
    // Undoing the oldest command keeps current on it and sets allUndone, so the next redo applies
    // that same command.
    if (current->older) {
        current = current->older;
    } else {
        allUndone = true;
    }
    if (window) {
        window->Refresh(true);
    }
    return true;
}

bool CommandHistory::Redo(wxWindow* window) {
    if (!CanRedo()) {
        return false;
    }
    // The position and revision move only once the change is made again, as
    // with undo: a redo that fails leaves the history where it was.
    EditCommand* next = allUndone ? current : current->newer;
    if (!next->Do()) {
        return false;
    }
    allUndone = false;
    current = next;
    ++revision;
    if (window) {
        window->Refresh(true);
    }
    return true;
}

bool CommandHistory::CanUndo() const {
    return current && !allUndone;
}

bool CommandHistory::CanRedo() const {
    return current && (allUndone || current->newer);
}

void CommandHistory::Clear() {
    while (head) {
        DeleteCommand(head);
    }
    current = nullptr;
}
