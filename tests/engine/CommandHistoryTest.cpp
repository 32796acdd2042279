/*
 * Drives CommandHistory with LoggedCommand objects that append "do", "undo" and "delete" entries
 * to the fixture's shared log. Each test checks from that log which commands a history operation
 * ran or destroyed, and in what order. The cases cover the limit on kept commands and the dropping
 * of the redo branch when a command is added after undoing. They also cover positions left
 * unchanged by failed steps, a disabled history, IsNewest, Clear, and a command deleted from
 * outside.
 */
#include "engine/CommandHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EditCommand.h"

namespace {

// Records what happens to it in a shared log.
class LoggedCommand : public EditCommand {
public:
    LoggedCommand(std::vector<std::string>* log, std::string name, bool undoSucceeds = true,
                  bool redoSucceeds = true)
        : log(log), name(std::move(name)), undoSucceeds(undoSucceeds), redoSucceeds(redoSucceeds) {}
    ~LoggedCommand() override { log->push_back("delete " + name); }
    // The history calls Do to redo, so Do reports redoSucceeds. Add never runs Do, which is why
    // the forty-command case finds the log still empty.
    bool Do() override {
        log->push_back("do " + name);
        return redoSucceeds;
    }
    bool Undo() override {
        log->push_back("undo " + name);
        return undoSucceeds;
    }

private:
    std::vector<std::string>* log;
    std::string name;
    bool undoSucceeds;
    bool redoSucceeds;
};

class CommandHistoryTest : public testing::Test {
protected:
    // Returns the command only when the history accepted it. A refused command has already been
    // deleted, so its raw pointer would dangle and nullptr is returned instead.
    EditCommand* Add(const std::string& name, bool undoSucceeds = true, bool redoSucceeds = true) {
        auto command = std::make_unique<LoggedCommand>(&log, name, undoSucceeds, redoSucceeds);
        EditCommand* raw = command.get();
        return history.Add(std::move(command)) ? raw : nullptr;
    }
    void AddNumbered(int count) {
        for (int i = 1; i <= count; ++i) {
            Add(std::to_string(i));
        }
    }
    // Looks for the destructor's entry anywhere in the log, since later undo or delete entries may
    // follow it.
    bool WasDeleted(const std::string& name) const {
        for (const auto& entry : log) {
            if (entry == "delete " + name) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> log;
    CommandHistory history;
};

TEST_F(CommandHistoryTest, AddingTheFortyFirstCommandKeepsTheNewestThirty) {
    AddNumbered(40);
    EXPECT_EQ(history.GetCount(), 40);
    EXPECT_TRUE(log.empty());

    // Forty commands fit, but the forty-first trims the history to the newest thirty. That deletes
    // 41 − 30 = 11 commands, "1" to "11", and leaves "12" as the oldest, so the thirtieth undo
    // reaches it and a thirty-first fails.
    Add("41");
    EXPECT_EQ(history.GetCount(), 30);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_TRUE(WasDeleted(std::to_string(i))) << i;
    }
    EXPECT_FALSE(WasDeleted("12"));

    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(history.Undo(nullptr)) << i;
    }
    EXPECT_FALSE(history.Undo(nullptr));
    EXPECT_EQ(log.back(), "undo 12");
}

TEST_F(CommandHistoryTest, NewChangeAfterUndoingEverythingLeavesOnlyIt) {
    AddNumbered(3);
    // Undo returns false once nothing is left, which ends the loop with every command undone.
    while (history.Undo(nullptr)) {
    }
    Add("new");
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_TRUE(WasDeleted("1"));
    EXPECT_TRUE(WasDeleted("2"));
    EXPECT_TRUE(WasDeleted("3"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(nullptr));
    EXPECT_TRUE(history.Undo(nullptr));
    EXPECT_EQ(log.back(), "undo new");
}

TEST_F(CommandHistoryTest, NewChangeDropsOnlyTheRedoBranch) {
    AddNumbered(4);
    history.Undo(nullptr);
    history.Undo(nullptr);
    // With 4 and 3 undone, the new command replaces them: 1, 2 and "new" remain, while 3 and 4 are
    // deleted.
    Add("new");
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_TRUE(WasDeleted("3"));
    EXPECT_TRUE(WasDeleted("4"));
    EXPECT_FALSE(WasDeleted("2"));
    EXPECT_FALSE(history.CanRedo());

    history.Undo(nullptr);
    history.Undo(nullptr);
    EXPECT_EQ(log.back(), "undo 2");
}

TEST_F(CommandHistoryTest, UndoAndRedoAvailabilityFollowsThePosition) {
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(nullptr));
    EXPECT_FALSE(history.Redo(nullptr));

    Add("only");
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    EXPECT_TRUE(history.Undo(nullptr));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_FALSE(history.Undo(nullptr));

    EXPECT_TRUE(history.Redo(nullptr));
    EXPECT_EQ(log.back(), "do only");
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(nullptr));
}

TEST_F(CommandHistoryTest, UndoAndRedoWalkTheChainInOrder) {
    AddNumbered(3);
    history.Undo(nullptr);
    history.Undo(nullptr);
    history.Redo(nullptr);
    history.Undo(nullptr);
    history.Undo(nullptr);
    history.Redo(nullptr);
    history.Redo(nullptr);
    history.Redo(nullptr);
    // Redo replays commands in the order they were added and undo runs them in reverse, each call
    // moving the position by one.
    const std::vector<std::string> expected = {"undo 3", "undo 2", "do 2", "undo 2",
                                               "undo 1", "do 1",   "do 2", "do 3"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(CommandHistoryTest, FailedUndoDoesNotMoveThePosition) {
    Add("good");
    Add("bad", false);
    EXPECT_FALSE(history.Undo(nullptr));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(CommandHistoryTest, FailedRedoDoesNotMoveThePosition) {
    // Both the step after an undone command and the first step after undoing
    // everything: a failed redo leaves the position and the revision alone.
    for (const bool undoAll : {false, true}) {
        SCOPED_TRACE(undoAll ? "everything undone" : "one undone");
        // Clear at the top of each pass removes the commands left by the previous pass.
        history.Clear();
        Add("good");
        Add("bad", true, false);
        ASSERT_TRUE(history.Undo(nullptr));
        if (undoAll) {
            history.Clear();
            Add("bad", true, false);
            ASSERT_TRUE(history.Undo(nullptr));
        }
        const unsigned long revision = history.GetRevision();
        EXPECT_FALSE(history.Redo(nullptr));
        EXPECT_EQ(history.GetRevision(), revision);
        // Only the first pass still has "good" before the position, so only there is something
        // left to undo.
        EXPECT_EQ(history.CanUndo(), !undoAll);
        EXPECT_TRUE(history.CanRedo());
        // The failed step can be tried again, and nothing else was redone.
        EXPECT_FALSE(history.Redo(nullptr));
        EXPECT_EQ(log.back(), "do bad");
    }
}

TEST_F(CommandHistoryTest, DisabledHistoryDeletesWhatItIsGiven) {
    history.SetEnabled(false);
    EXPECT_EQ(Add("ignored"), nullptr);
    EXPECT_TRUE(WasDeleted("ignored"));
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());

    history.SetEnabled(true);
    EXPECT_NE(Add("kept"), nullptr);
    EXPECT_EQ(history.GetCount(), 1);
}

TEST_F(CommandHistoryTest, OnlyTheNewestUnundoneCommandIsNewest) {
    EditCommand* first = Add("1");
    EXPECT_TRUE(first->IsNewest());
    EditCommand* second = Add("2");
    EXPECT_FALSE(first->IsNewest());
    EXPECT_TRUE(second->IsNewest());

    history.Undo(nullptr);
    // Undoing the newest command clears its flag.
    EXPECT_FALSE(second->IsNewest());
    history.Redo(nullptr);
    // A redone command is never rewritten by a drag.
    EXPECT_FALSE(second->IsNewest());
}

TEST_F(CommandHistoryTest, ClearDeletesEveryCommandNewestFirst) {
    AddNumbered(3);
    history.Undo(nullptr);
    history.Clear();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // Clear deletes without undoing: the only undo entry is the explicit one before it. The
    // deletions then run from the newest command back to the oldest.
    const std::vector<std::string> expected = {"undo 3", "delete 3", "delete 2", "delete 1"};
    EXPECT_EQ(log, expected);

    Add("after");
    EXPECT_TRUE(history.CanUndo());
}

TEST_F(CommandHistoryTest, DeletingACommandLeavesTheChainWhole) {
    Add("a");
    EditCommand* middle = Add("middle");
    Add("b");
    // Deleting a command directly, not through the history, takes it out of the chain. The count
    // drops to 2, and two undos reach "b" and "a" with no step for "middle".
    delete middle;
    EXPECT_EQ(history.GetCount(), 2);
    history.Undo(nullptr);
    history.Undo(nullptr);
    EXPECT_FALSE(history.CanUndo());
    const std::vector<std::string> expected = {"delete middle", "undo b", "undo a"};
    EXPECT_EQ(log, expected);
}

}  // namespace
