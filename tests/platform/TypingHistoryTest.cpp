#include "platform/TypingHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TypingHistory;

// Each case starts from a text, records the texts the typing went through,
// and names the texts undo steps back to, one per step, ending with the
// start; redo must then step forward through the same texts to the last one.
TEST(TypingHistory, UndoAndRedoStepThroughTheTypingAWordOrARunAtATime) {
    struct Case {
        const char* what;
        const char* start;
        std::vector<const char*> typed;
        std::vector<const char*> undone;
    };
    const Case cases[] = {
        {"a word typed, then a space and a word",
         "Title",
         {"Title ", "Title X", "Title XY", "Title XYZ"},
         {"Title ", "Title"}},
        {"a run of Backspace", "Moon", {"Moo", "Mo", "M"}, {"Moon"}},
        {"a run of Delete", "Dusk", {"usk", "sk"}, {"Dusk"}},
        {"typing, then Backspace", "ab", {"abc", "abcd", "abc"}, {"abcd", "ab"}},
        {"typing moved elsewhere", "ab", {"abc", "Xabc", "XYabc"}, {"abc", "ab"}},
        {"a paste, then typing", "a", {"aMoon", "aMoons"}, {"aMoon", "a"}},
        {"typing, then a paste right after it", "", {"T", "Ti", "Title"}, {"Ti", ""}},
        {"a cut of a selection", "one two", {"one ", "one t"}, {"one ", "one two"}},
        {"the same letter again", "b", {"ba", "baa", "baaa"}, {"b"}},
        {"lines", "", {"a", "a\n", "a\nb"}, {"a\n", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypingHistory history;
        history.Reset(c.start);
        EXPECT_FALSE(history.CanUndo());
        for (const char* text : c.typed) {
            history.Record(text);
        }
        EXPECT_EQ(history.GetText(), c.typed.back());
        for (const char* expected : c.undone) {
            const auto state = history.Undo();
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(state->text, expected);
            EXPECT_EQ(history.GetText(), expected);
        }
        EXPECT_FALSE(history.Undo().has_value()) << "undo went back past the start";
        EXPECT_EQ(history.GetText(), c.start);

        std::vector<wxString> forward(c.undone.rbegin() + 1, c.undone.rend());
        forward.push_back(c.typed.back());
        for (const wxString& expected : forward) {
            const auto state = history.Redo();
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(state->text, expected);
        }
        EXPECT_FALSE(history.Redo().has_value());
    }
}

// The insertion point goes just after what a step put back or took out.
TEST(TypingHistory, TheInsertionPointFollowsTheStep) {
    TypingHistory history;
    history.Reset("red blue");
    for (const char* text : {"red nblue", "red neblue", "red newblue", "red new blue"}) {
        history.Record(text);
    }
    auto state = history.Undo();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->text, "red blue");
    EXPECT_EQ(state->caret, 4);
    state = history.Redo();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->caret, 8);

    history.Reset("Moon");
    history.Record("Moo");
    history.Record("Mo");
    state = history.Undo();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->caret, 4);
}

// A change made after an undo takes the place of what could be redone; a
// reset forgets everything, and recording the same text is no change.
TEST(TypingHistory, NewTypingAfterAnUndoDropsTheRedoAndResetForgets) {
    TypingHistory history;
    history.Reset("a");
    history.Record("ab");
    history.Record("a b");
    ASSERT_TRUE(history.Undo().has_value());
    EXPECT_EQ(history.GetText(), "ab");
    history.Record("abc");
    EXPECT_FALSE(history.CanRedo());
    // Not joined to the step before the undo: "c" is a step of its own.
    auto state = history.Undo();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->text, "ab");

    history.Reset("xyz");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.Record("xyz");
    EXPECT_FALSE(history.CanUndo());
}

TEST(TypingHistory, TheChangeBetweenTwoTextsIsTheirMiddle) {
    const struct {
        const char* before;
        const char* after;
        size_t at;
        const char* removed;
        const char* inserted;
    } cases[] = {
        {"", "", 0, "", ""},         {"", "abc", 0, "", "abc"},
        {"abc", "", 0, "abc", ""},   {"abc", "abXc", 2, "", "X"},
        {"abc", "ac", 1, "b", ""},   {"one two", "one 2", 4, "two", "2"},
        {"aaa", "aaaa", 3, "", "a"}, {"ab", "ba", 0, "ab", "ba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const TypingHistory::Change change = TypingHistory::Between(c.before, c.after);
        EXPECT_EQ(change.at, c.at);
        EXPECT_EQ(change.removed, c.removed);
        EXPECT_EQ(change.inserted, c.inserted);
    }
}

}  // namespace
