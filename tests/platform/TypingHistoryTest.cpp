#include "platform/TypingHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    bool Apply(const std::vector<TypingHistory::Change>& changes) {
        for (const TypingHistory::Change& change : changes) {
            EXPECT_EQ(text.substr(change.at, change.removed.length()), change.removed)
                << "the step removes what the text does not hold";
            text.replace(change.at, change.removed.length(), change.inserted);
            caret = static_cast<long>(change.at + change.inserted.length());
        }
        return !changes.empty();
    }
    bool Undo() { return Apply(history.Undo()); }
    bool Redo() { return Apply(history.Redo()); }
    // One thing the user did, as the toolkit reports it: `changes` made in
    // turn within one action; `clipboard` when it was a paste or a cut.
    void Act(const std::vector<TypingHistory::Change>& changes, bool clipboard = false) {
        history.BeginAction();
        for (const TypingHistory::Change& change : changes) {
            ASSERT_EQ(text.substr(change.at, change.removed.length()), change.removed);
            history.Record(change);
            text.replace(change.at, change.removed.length(), change.inserted);
        }
        history.EndAction();
        // As GTK tells of a paste of plain text: once its action has ended.
        if (clipboard) {
            history.MarkClipboard();
        }
    }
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

// Whatever the toolkit reports of one action, one undo takes the text back
// to what it was before the action and one redo to what it was after; a
// paste or a cut is never joined to the typing before it.
TEST(TypingHistory, EachActionIsOneStep) {
    using Change = TypingHistory::Change;
    const wxString letterWithMark = L"ab\u0628\u064E";  // Arabic beh with fatha
    const struct {
        const char* what;
        wxString start;
        std::vector<const char*> typed;  // before the action
        std::vector<Change> action;
        bool clipboard;
        wxString after;
        wxString firstStep;  // what the undo after that leaves
    } cases[] = {
        {"a paste of styled text, one insertion per run",
         "ab",
         {},
         {{1, "", "xy"}, {3, "", L"\u05D0\u05D1"}, {5, "", "z"}},
         true,
         L"axy\u05D0\u05D1zb",
         "ab"},
        {"typing over a selection", "abc", {}, {{1, "b", ""}, {1, "", "X"}}, false, "aXc", "abc"},
        {"pasting over a selection",
         "abc",
         {},
         {{1, "b", ""}, {1, "", "PQ"}, {3, "", "R"}},
         true,
         "aPQRc",
         "abc"},
        {"Backspace over a letter with a mark: the cluster out, the letter back",
         letterWithMark,
         {},
         {{2, L"\u0628\u064E", ""}, {2, "", L"\u0628"}},
         false,
         L"ab\u0628",
         letterWithMark},
        {"a one-character paste after typing", "", {"T", "Ti"}, {{2, "", "x"}}, true, "Tix", ""},
        // Typed letters and a cut after them are steps apart anyway.
        {"a one-character cut after Backspace",
         "abcd",
         {"abc"},
         {{2, "c", ""}},
         true,
         "ab",
         "abcd"},
        {"changes apart from each other, undone last first",
         "abcd",
         {},
         {{0, "ab", ""}, {1, "", "Z"}},
         false,
         "cZd",
         "abcd"},
    };
    // A row that fails stops there, not the rows after it.
    const auto check = [](const auto& c) {
        SCOPED_TRACE(c.what);
        Typed typed(c.start);
        for (const char* text : c.typed) {
            typed.Type(text);
        }
        const wxString before = typed.text;
        typed.Act(c.action, c.clipboard);
        ASSERT_EQ(typed.text, c.after);

        ASSERT_TRUE(typed.Undo());
        EXPECT_EQ(typed.text, before);
        ASSERT_TRUE(typed.Redo());
        EXPECT_EQ(typed.text, c.after);
        ASSERT_TRUE(typed.Undo());
        if (!c.typed.empty()) {
            ASSERT_TRUE(typed.Undo());
        }
        EXPECT_EQ(typed.text, c.firstStep);
        EXPECT_FALSE(typed.history.CanUndo());
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// A Backspace over a letter with a mark is the mark deleted: the run of
// Backspace it starts or goes on with stays one step. An action inside
// another is part of it.
TEST(TypingHistory, ActionsNestAndABackspaceOverAMarkJoinsTheRun) {
    Typed typed(L"ab\u0628\u064E");
    typed.Act({{2, L"\u0628\u064E", ""}, {2, "", L"\u0628"}});
    typed.Act({{2, L"\u0628", ""}});
    typed.Act({{1, "b", ""}});
    EXPECT_EQ(typed.text, "a");
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.text, L"ab\u0628\u064E");
    EXPECT_EQ(typed.caret, 4);
    EXPECT_FALSE(typed.history.CanUndo());

    typed.history.BeginAction();
    typed.Act({{0, "", "x"}});      // the inner action alone makes no step
    typed.history.MarkClipboard();  // a paste told of inside its action
    EXPECT_FALSE(typed.history.CanUndo());
    typed.history.Record({1, "", "y"});
    typed.text.insert(1, "y");
    typed.history.EndAction();
    typed.history.EndAction();  // one end too many: nothing to end
    EXPECT_TRUE(typed.history.CanUndo());
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.text, L"ab\u0628\u064E");
    ASSERT_TRUE(typed.Redo());
    EXPECT_EQ(typed.text, L"xyab\u0628\u064E");

    // A paste stands alone: the letter typed right after it is a step of its
    // own.
    Typed pasted("");
    pasted.Act({{0, "", "x"}}, true);
    pasted.Type("xy");
    ASSERT_TRUE(pasted.Undo());
    EXPECT_EQ(pasted.text, "x");

    // Nor does a paste told of inside its action join the typing before it.
    pasted.history.BeginAction();
    pasted.history.Record({1, "", "z"});
    pasted.text.insert(1, "z");
    pasted.history.MarkClipboard();
    pasted.history.EndAction();
    ASSERT_TRUE(pasted.Undo());
    EXPECT_EQ(pasted.text, "x");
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
