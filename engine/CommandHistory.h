#pragma once

#include <memory>

class EditCommand;
class wxWindow;

// The one linear undo and redo history of the program. It owns its commands;
// when a 41st is added the oldest are dropped until 30 remain. Recording can be
// switched off, and then every command handed over is deleted at once.
class CommandHistory {
public:
    static constexpr int kMaxCommands = 40;
    static constexpr int kTrimmedCommands = 30;

    CommandHistory() = default;
    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;
    ~CommandHistory();

    // Takes ownership of a command whose change has already been made; drops
    // the redo branch first. False when the command was deleted at once
    // (recording off, or no command): the caller must not keep its address.
    bool Add(std::unique_ptr<EditCommand> command);
    // Both refresh `window` (when not null) after a successful step.
    bool Undo(wxWindow* window);
    bool Redo(wxWindow* window);
    bool CanUndo() const;
    bool CanRedo() const;
    // Deletes every command, newest first.
    void Clear();
    void SetEnabled(bool enabled) { disabled = !enabled; }
    bool IsEnabled() const { return !disabled; }
    int GetCount() const { return count; }
    // Grows whenever a command is added, undone, redone or deleted: equal
    // revisions mean the history, and so the label, has not changed since.
    unsigned long GetRevision() const { return revision; }

private:
    friend class EditCommand;

    void DeleteCommand(EditCommand* command);

    EditCommand* head = nullptr;     // the newest command; owned, as is the chain
    EditCommand* current = nullptr;  // the command the next undo reverts; not owned
    int count = 0;
    bool allUndone = true;  // every command has been undone (also: the history is new)
    bool disabled = false;
    unsigned long revision = 0;
};
