#pragma once

class CommandHistory;

// One undoable edit. The operation that makes the change applies it, fills the
// command completely and hands it to the history; the command itself only knows
// how to revert the change and how to apply it again.
class EditCommand {
public:
    EditCommand() = default;
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;
    // Takes the command out of its history's chain.
    virtual ~EditCommand();

    // Applies the change again (redo). True on success; sets the redraw flag.
    virtual bool Do() = 0;
    // Reverts the change. True on success; sets the redraw flag.
    virtual bool Undo() = 0;

    // True while the command is the newest entry of its history and has not
    // been undone: only then may a mouse drag keep rewriting it.
    bool IsNewest() const { return isNewest; }

    // Joins the older and newer neighbours, moves the owner's head and current
    // off this command and drops its count.
    void Unlink();

private:
    friend class CommandHistory;

    // Chain links; the history owns every command in its chain.
    EditCommand* newer = nullptr;
    EditCommand* older = nullptr;
    CommandHistory* owner = nullptr;  // not owned; null until added
    bool isNewest = false;
};
