/*
 * Checks the frame's enable rules against a table: each situation (a bound label or none, a mode,
 * the kind of object selected) is built on the shared fixture. Every command id in a rule row must
 * be enabled exactly where that row marks it. RuleEnables and IsCommandEnabled must agree. Undo,
 * redo and paste are checked separately against the command history and the editor's clipboard.
 * Relayed commands must reach their receiving window only while enabled. Enter has to run before
 * each check because the mode, the document and selectedObject carry over from the previous
 * situation; TearDown clears the selection, which may point at fixture members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EditCommand.h"
#include "engine/ImageObject.h"
#include "engine/LabelEditor.h"
#include "engine/TextObject.h"
#include "tests/app/FrameTestSupport.h"
#include "workspace/EditPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

namespace {

using frametest::EventCounter;
using frametest::ProgramTest;
using frametest::RuleEnables;
using frametest::SendCommand;

// Does nothing and reports success, so adding two and undoing one gives a history that can both
// undo and redo without changing the label.
class NullCommand : public EditCommand {
public:
    bool Do() override { return true; }
    bool Undo() override { return true; }
};

// kText and kCircularText select the same TextObject and differ only in the mode Enter sets on it.
enum Selection { kNothing, kPicture, kText, kCircularText };

struct Situation {
    const char* name;
    bool bound;
    int mode;
    Selection selection;
};

// Columns of the rule table below.
const Situation kSituations[] = {
    {"unbound", false, ID_MODE_LABELS, kNothing},
    {"labels", true, ID_MODE_LABELS, kNothing},
    {"edit", true, ID_MODE_EDIT, kNothing},
    {"edit+picture", true, ID_MODE_EDIT, kPicture},
    {"edit+text", true, ID_MODE_EDIT, kText},
    {"edit+circular", true, ID_MODE_EDIT, kCircularText},
    {"print+picture", true, ID_MODE_PRINT, kPicture},
};

// enabled is indexed like kSituations, so each row needs seven entries in the same order; the
// tests read row.enabled[s] with the situation's index.
struct RuleRow {
    std::vector<int> ids;
    std::vector<bool> enabled;  // one per situation
};

// Both ends are included, so a row covers every integer from the first constant to the last, e.g.
// Range(3, 5) gives 3, 4, 5; first greater than last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// a is taken by value, so the caller's list is left unchanged and the joined copy is returned.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With nothing to undo, redo or paste; those three have their own test.
const std::vector<RuleRow>& Rules() {
    // Built once on the first call. In each row, the seven flags follow the situation order:
    // unbound, labels, edit, edit+picture, edit+text, edit+circular, print+picture.
    static const std::vector<RuleRow> rules = {
        {Join({ID_BACKGROUND_FROM_FILE, ID_PICTURE_FROM_FILE, ID_INSERT_FROM_FILE, ID_LIST_VIEW,
               ID_MOSAIC_VIEW},
              Range(ID_TOOL_BACKGROUND, ID_TOOL_IMAGE)),
         {false, false, true, true, true, true, false}},
        {Join(Range(ID_POINTER, ID_CUT), Range(ID_TO_TOP, 6039)),
         {false, false, false, true, true, true, false}},
        {Range(ID_FONT, ID_TEXT_CONCAVE), {false, false, false, false, true, true, false}},
        {{ID_TURN_TEXT_LEFT, ID_TURN_TEXT_RIGHT, ID_RADIUS},
         {false, false, false, false, false, true, false}},
        {Range(ID_MODE_LABELS, ID_MODE_PRINT), {false, true, true, true, true, true, true}},
        {Range(ID_TEST_PRINT, ID_APPLY_LAYOUT), {false, false, false, false, false, false, true}},
        {{ID_UNDO, ID_REDO, ID_PASTE}, {false, false, false, false, false, false, false}},
        {{ID_OPEN_LABEL, ID_HELP, ID_WEB_SITE, ID_ABOUT, wxID_EXIT, ID_TRANSPARENCY},
         {true, true, true, true, true, true, true}},
    };
    return rules;
}

class FrameRules : public ProgramTest {
protected:
    // The text object is made after the base SetUp because it is built on the frame's label
    // window.
    void SetUp() override {
        ProgramTest::SetUp();
        text = std::make_unique<TextObject>(frame->GetLabelWindow());
    }
    // selectedObject may point at picture or text, which the fixture owns, so it is cleared before
    // the base teardown.
    void TearDown() override {
        selectedObject = nullptr;
        ProgramTest::TearDown();
    }

    // A document is created only when the situation needs one and none exists. The mode is
    // switched before Reset, because no mode changes while no label is bound. The unbound
    // situation therefore reaches the Labels page first and is then emptied.
    void Enter(const Situation& situation) {
        // Clearing first stops the switch below from ending the edit of an object left selected by
        // the previous situation.
        selectedObject = nullptr;
        if (situation.bound && manager->GetDocuments().IsEmpty()) {
            ASSERT_NE(NewDocument(), nullptr);
        }
        SwitchMode(situation.mode);
        if (!situation.bound) {
            Reset();
        }
        ASSERT_EQ(currentMode, situation.mode);
        switch (situation.selection) {
            case kNothing:
                break;
            case kPicture:
                selectedObject = &picture;
                break;
            case kText:
                // The text mode is set before the object is selected, so the rules never see a
                // text selection in the previous mode.
                text->mode = TextObject::kHorizontal;
                selectedObject = text.get();
                break;
            case kCircularText:
                text->mode = TextObject::kCircular;
                selectedObject = text.get();
                break;
        }
    }

    ImageObject picture;
    std::unique_ptr<TextObject> text;
};

TEST_F(FrameRules, EachCommandIsEnabledExactlyWhereItsRuleSays) {
    for (size_t s = 0; s < std::size(kSituations); ++s) {
        SCOPED_TRACE(kSituations[s].name);
        Enter(kSituations[s]);
        for (const RuleRow& row : Rules()) {
            for (int id : row.ids) {
                EXPECT_EQ(RuleEnables(*frame, id), row.enabled[s]) << "id " << id;
                // Both the rule itself and the frame's enabled query are checked for every id, so
                // the two cannot drift apart.
                EXPECT_EQ(frame->IsCommandEnabled(id), row.enabled[s]) << "id " << id;
            }
        }
    }
}

TEST_F(FrameRules, UndoRedoAndPasteFollowTheHistoryAndTheClipboardOnTheEditPageOnly) {
    LabelEditor* editor = frame->GetLabelWindow()->GetEditor();
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.name);
        Enter(situation);
        // A new document empties the history: it is filled for each case.
        commandHistory.Add(std::make_unique<NullCommand>());
        commandHistory.Add(std::make_unique<NullCommand>());
        // After two additions, one undo leaves one step to undo and one to redo, so only the mode
        // decides undo and redo below.
        commandHistory.Undo(nullptr);
        ASSERT_TRUE(commandHistory.CanUndo() && commandHistory.CanRedo());
        const bool edit = situation.mode == ID_MODE_EDIT;
        EXPECT_EQ(RuleEnables(*frame, ID_UNDO), edit);
        EXPECT_EQ(RuleEnables(*frame, ID_REDO), edit);
        // Paste also needs something on the editor's clipboard, which nothing has filled yet in
        // this loop.
        EXPECT_EQ(RuleEnables(*frame, ID_PASTE), edit && editor->HasClipboard());
    }
    // Something copied: paste is enabled on the Edit page while bound.
    Enter(kSituations[2]);
    // The object is added to layer 2, selected and copied. The selection is cleared before the
    // layer is emptied, so the clipboard keeps a copy while the label holds no object and
    // selectedObject points at nothing removed.
    auto* copied = new ImageObject;
    editor->AddObject(2, copied, nullptr);
    selectedObject = copied;
    editor->Copy();
    selectedObject = nullptr;
    editor->ClearLayer(2);
    ASSERT_TRUE(editor->HasClipboard());
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.name);
        Enter(situation);
        // The clipboard outlives Enter, including the unbound situation's Reset, so only the mode
        // and the bound label decide paste here.
        EXPECT_EQ(RuleEnables(*frame, ID_PASTE), situation.mode == ID_MODE_EDIT && situation.bound);
    }
}

// Accelerators and relayed menu commands reach the handlers even where the
// rule disables the item: each handler asks its rule again.
TEST_F(FrameRules, DisabledCommandsRelayNothing) {
    // Each entry gives the command id, a function picking the window that receives the relayed
    // event, and that event's type. Undo and redo go to the canvas as menu events, most others to
    // the top bar as button clicks, and background-from-file to the Edit page.
    const struct {
        int id;
        wxWindow* (*receiver)(BasicDocFrame&);
        wxEventType type;
    } relays[] = {
        {ID_UNDO, [](BasicDocFrame& f) -> wxWindow* { return f.GetLabelWindow(); }, wxEVT_MENU},
        {ID_REDO, [](BasicDocFrame& f) -> wxWindow* { return f.GetLabelWindow(); }, wxEVT_MENU},
        {ID_COPY, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_DELETE, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_TO_TOP, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_FONT, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_TURN_TEXT_LEFT, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); },
         wxEVT_BUTTON},
        {ID_PRINT, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_TEST_PRINT, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); }, wxEVT_BUTTON},
        {ID_TRANSPARENCY, [](BasicDocFrame& f) -> wxWindow* { return f.GetTopBar(); },
         wxEVT_BUTTON},
        {ID_BACKGROUND_FROM_FILE, [](BasicDocFrame& f) -> wxWindow* { return f.GetEditPage(); },
         wxEVT_BUTTON},
    };
    for (size_t s = 0; s < std::size(kSituations); ++s) {
        SCOPED_TRACE(kSituations[s].name);
        for (const auto& relay : relays) {
            // Enter and the history are redone for every relay, because a relayed command such as
            // undo can change the history or the selection for the next one.
            Enter(kSituations[s]);
            commandHistory.Add(std::make_unique<NullCommand>());
            commandHistory.Add(std::make_unique<NullCommand>());
            commandHistory.Undo(nullptr);
            // The expected count comes from IsCommandEnabled, which the first test ties to the
            // rule table, so a disabled command must relay nothing.
            const bool enabled = frame->IsCommandEnabled(relay.id);
            const int expectedId =
                relay.id == ID_BACKGROUND_FROM_FILE ? ID_INSERT_FROM_FILE : relay.id;
            EventCounter received(relay.receiver(*frame), relay.type, expectedId);
            SendCommand(frame, wxEVT_MENU, relay.id);
            EXPECT_EQ(received.count, enabled ? 1 : 0) << "id " << relay.id;
        }
    }
}

TEST_F(FrameRules, MenuToolCommandsClickTheTopBarsToolsAndInsertFromFile) {
    Enter(kSituations[2]);
    TopBarPanel* bar = frame->GetTopBar();
    // Each tool menu command must produce exactly one click with the same id on the top bar.
    for (int id : {ID_TOOL_BACKGROUND, ID_TOOL_TEXT, ID_TOOL_IMAGE}) {
        SCOPED_TRACE(id);
        EventCounter clicks(bar, wxEVT_BUTTON, id);
        SendCommand(frame, wxEVT_MENU, id);
        EXPECT_EQ(clicks.count, 1);
    }
    const struct {
        int command;
        int tool;
    } fromFile[] = {{ID_BACKGROUND_FROM_FILE, ID_TOOL_BACKGROUND},
                    {ID_PICTURE_FROM_FILE, ID_TOOL_IMAGE}};
    // Each from-file command first clicks its matching tool on the top bar, then sends one
    // insert-from-file button event to the Edit page.
    for (const auto& step : fromFile) {
        SCOPED_TRACE(step.command);
        EventCounter tool(bar, wxEVT_BUTTON, step.tool);
        EventCounter insert(frame->GetEditPage(), wxEVT_BUTTON, ID_INSERT_FROM_FILE);
        SendCommand(frame, wxEVT_MENU, step.command);
        EXPECT_EQ(tool.count, 1);
        EXPECT_EQ(insert.count, 1);
    }
}

}  // namespace
