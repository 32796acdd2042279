#include "platform/TypingHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::TypingHistory;

// The one change that turns `before` into `after`, as the editor's buffer
// reports it: what lies between their longest common start and end.
TypingHistory::Change Between(const wxString& before, const wxString& after) {
    const size_t shorter = std::min(before.length(), after.length());
    size_t start = 0;
    while (start < shorter && before[start] == after[start]) {
        ++start;
    }
    size_t end = 0;
    while (end < shorter - start &&
           before[before.length() - 1 - end] == after[after.length() - 1 - end]) {
        ++end;
    }
    return {start, before.substr(start, before.length() - start - end),
            after.substr(start, after.length() - start - end)};
}

// A text as an editor holds it, with the history it keeps: each new text is
// recorded as the one change the editor's buffer would report, and undo and
// redo apply the change the history hands back.
struct Typed {
    wxString text;
    TypingHistory history;
    long caret = -1;

    explicit Typed(const wxString& start) : text(start) {}
    void Type(const wxString& next) {
        history.Record(Between(text, next));
        text = next;
    }
    bool Apply(const std::optional<TypingHistory::Change>& change) {
        if (!change.has_value()) {
            return false;
        }
        EXPECT_EQ(text.substr(change->at, change->removed.length()), change->removed)
            << "the step removes what the text does not hold";
        text.replace(change->at, change->removed.length(), change->inserted);
        caret = static_cast<long>(change->at + change->inserted.length());
        return true;
    }
    bool Undo() { return Apply(history.Undo()); }
    bool Redo() { return Apply(history.Redo()); }
};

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
        Typed typed(c.start);
        EXPECT_FALSE(typed.history.CanUndo());
        for (const char* text : c.typed) {
            typed.Type(text);
        }
        for (const char* expected : c.undone) {
            ASSERT_TRUE(typed.Undo());
            EXPECT_EQ(typed.text, expected);
        }
        EXPECT_FALSE(typed.Undo()) << "undo went back past the start";
        EXPECT_EQ(typed.text, c.start);

        std::vector<wxString> forward(c.undone.rbegin() + 1, c.undone.rend());
        forward.push_back(c.typed.back());
        for (const wxString& expected : forward) {
            ASSERT_TRUE(typed.Redo());
            EXPECT_EQ(typed.text, expected);
        }
        EXPECT_FALSE(typed.Redo());
    }
}

// The insertion point goes just after what a step put back or took out.
TEST(TypingHistory, TheInsertionPointFollowsTheStep) {
    Typed typed("red blue");
    for (const char* text : {"red nblue", "red neblue", "red newblue", "red new blue"}) {
        typed.Type(text);
    }
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.text, "red blue");
    EXPECT_EQ(typed.caret, 4);
    ASSERT_TRUE(typed.Redo());
    EXPECT_EQ(typed.caret, 8);

    Typed deleted("Moon");
    deleted.Type("Moo");
    deleted.Type("Mo");
    ASSERT_TRUE(deleted.Undo());
    EXPECT_EQ(deleted.caret, 4);
}

// A change made after an undo takes the place of what could be redone; a
// reset forgets everything, and a change of nothing is no step.
TEST(TypingHistory, NewTypingAfterAnUndoDropsTheRedoAndResetForgets) {
    Typed typed("a");
    typed.Type("ab");
    typed.Type("a b");
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.text, "ab");
    typed.Type("abc");
    EXPECT_FALSE(typed.history.CanRedo());
    // Not joined to the step before the undo: "c" is a step of its own.
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.text, "ab");

    typed.history.Reset();
    EXPECT_FALSE(typed.history.CanUndo());
    EXPECT_FALSE(typed.history.CanRedo());
    typed.Type(typed.text);
    EXPECT_FALSE(typed.history.CanUndo());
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
        const TypingHistory::Change change = Between(c.before, c.after);
        EXPECT_EQ(change.at, c.at);
        EXPECT_EQ(change.removed, c.removed);
        EXPECT_EQ(change.inserted, c.inserted);
    }
}

}  // namespace
