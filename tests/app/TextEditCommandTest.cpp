#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/TextLayout.h"
#include "engine/TextObject.h"
#include "platform/FontColourDialog.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ModalHook.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/EditPanel.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/TopBarPanel.h"

namespace {

using frametest::EditorOpen;
using frametest::ProgramTest;
using frametest::Pump;
using frametest::WaitUntil;
using testsupport::ClickPointer;
using testsupport::TypeKey;

// What the user can tell of the edited text and its place in the label.
struct TextState {
    wxString text;
    bool inLabel = false;
    int index = -1;  // in the label's list, the topmost first
    int alignment = 0;
    int mode = 0;
    bool arcSide = true;
    int radius = 0;
    int width = 0;
    float angle = 0.0f;
    bool mirrorX = false;
    bool mirrorY = false;
    wxColour colour;
    // The text the editor's clipboard holds, empty without one. Undo and
    // redo leave the clipboard alone, so equality does not look at it.
    wxString clipboard;

    bool operator==(const TextState& o) const {
        return text == o.text && inLabel == o.inLabel && index == o.index &&
               alignment == o.alignment && mode == o.mode && arcSide == o.arcSide &&
               radius == o.radius && width == o.width && angle == o.angle && mirrorX == o.mirrorX &&
               mirrorY == o.mirrorY && colour == o.colour;
    }
};

void PrintTo(const TextState& s, std::ostream* out) {
    *out << "\"" << s.text.utf8_string() << "\""
         << (s.inLabel ? " in the label at " : " gone, was ") << s.index << ", alignment "
         << s.alignment << ", mode " << s.mode << " arc " << s.arcSide << ", radius " << s.radius
         << ", width " << s.width << ", angle " << s.angle << ", mirror " << s.mirrorX << s.mirrorY
         << ", colour " << s.colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

// How the user gives a command.
enum class Way {
    kTopBar,      // a button of the top bar's object tools
    kTextStrip,   // a button of the text tools under the canvas
    kRadiusUp,    // the upper radius arrow
    kRadiusDown,  // the lower one
    kMenu,        // the item of the frame's menu bar
};

struct Command {
    const char* name;
    Way way;
    int id;
    // Before the edit: the engine's own calls bring the text to a state the
    // command changes (each one a step, as the tool would make it).
    std::function<void(TextObject&)> prepare;
    // The edited text lies above the other text of the label.
    bool editedOnTop;
    // The label's steps the command adds besides the typing.
    int steps;
    // Whether the command did its own thing, from the text before and after it.
    std::function<bool(const TextState& before, const TextState& after)> done;
};

// The turn from one state to the other, in degrees, clockwise positive,
// the short way round.
double Turn(const TextState& before, const TextState& after) {
    const double degrees = (after.angle - before.angle) * 180.0 / M_PI;
    return std::remainder(degrees, 360.0);
}

void MakeConvex(TextObject& text) {
    text.SetMode(TextObject::kCircular, TextObject::kStyleConvex);
}

void MakeConvexWithRoom(TextObject& text) {
    MakeConvex(text);
    text.SetRadius(40);
}

const Command kCommands[] = {
    {"AlignLeft", Way::kTextStrip, ID_ALIGN_LEFT,
     [](TextObject& t) { t.SetAlignment(TextLayout::kAlignCentre); }, false, 1,
     [](const TextState&, const TextState& a) { return a.alignment == TextLayout::kAlignLeft; }},
    {"AlignCentre", Way::kTextStrip, ID_ALIGN_CENTRE, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.alignment == TextLayout::kAlignCentre; }},
    {"AlignRight", Way::kTextStrip, ID_ALIGN_RIGHT, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.alignment == TextLayout::kAlignRight; }},
    {"Horizontal", Way::kTextStrip, ID_TEXT_HORIZONTAL, MakeConvex, false, 1,
     [](const TextState&, const TextState& a) { return a.mode == TextObject::kHorizontal; }},
    {"Vertical", Way::kTextStrip, ID_TEXT_VERTICAL, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.mode == TextObject::kVertical; }},
    {"Convex", Way::kTextStrip, ID_TEXT_CONVEX, nullptr, false, 1,
     [](const TextState&, const TextState& a) {
         return a.mode == TextObject::kCircular && a.arcSide;
     }},
    {"Concave", Way::kTextStrip, ID_TEXT_CONCAVE, nullptr, false, 1,
     [](const TextState&, const TextState& a) {
         return a.mode == TextObject::kCircular && !a.arcSide;
     }},
    {"TurnTextLeft", Way::kTextStrip, ID_TURN_TEXT_LEFT, MakeConvex, false, 1,
     [](const TextState& b, const TextState& a) { return Turn(b, a) < 0; }},
    {"TurnTextRight", Way::kTextStrip, ID_TURN_TEXT_RIGHT, MakeConvex, false, 1,
     [](const TextState& b, const TextState& a) { return Turn(b, a) > 0; }},
    {"RadiusUp", Way::kRadiusUp, ID_RADIUS, MakeConvexWithRoom, false, 1,
     [](const TextState& b, const TextState& a) { return a.radius == b.radius + 5; }},
    {"RadiusDown", Way::kRadiusDown, ID_RADIUS, MakeConvexWithRoom, false, 1,
     [](const TextState& b, const TextState& a) { return a.radius == b.radius - 5; }},
    {"Font", Way::kTextStrip, ID_FONT, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.colour == wxColour(200, 0, 0); }},
    {"ToTop", Way::kMenu, ID_TO_TOP, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.index == 0; }},
    {"ToBottom", Way::kMenu, ID_TO_BOTTOM, nullptr, true, 1,
     [](const TextState&, const TextState& a) { return a.index == 1; }},
    {"Forward", Way::kTopBar, ID_FORWARD, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return a.index == 0; }},
    {"Backward", Way::kTopBar, ID_BACKWARD, nullptr, true, 1,
     [](const TextState&, const TextState& a) { return a.index == 1; }},
    {"FlipVertical", Way::kMenu, ID_FLIP_VERTICAL, nullptr, false, 1,
     [](const TextState& b, const TextState& a) { return a.mirrorY != b.mirrorY; }},
    {"FlipHorizontal", Way::kTopBar, ID_FLIP_HORIZONTAL, nullptr, false, 1,
     [](const TextState& b, const TextState& a) { return a.mirrorX != b.mirrorX; }},
    {"TurnLeft", Way::kTopBar, ID_TURN_LEFT, nullptr, false, 1,
     [](const TextState& b, const TextState& a) { return Turn(b, a) < 0; }},
    {"TurnRight", Way::kMenu, ID_TURN_RIGHT, nullptr, false, 1,
     [](const TextState& b, const TextState& a) { return Turn(b, a) > 0; }},
    {"Delete", Way::kTopBar, ID_DELETE, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return !a.inLabel; }},
    {"CutButton", Way::kTopBar, ID_CUT, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return !a.inLabel && a.clipboard == "TitleB"; }},
    {"CutMenu", Way::kMenu, ID_CUT, nullptr, false, 1,
     [](const TextState&, const TextState& a) { return !a.inLabel && a.clipboard == "TitleB"; }},
    {"CopyButton", Way::kTopBar, ID_COPY, nullptr, false, 0,
     [](const TextState&, const TextState& a) { return a.inLabel && a.clipboard == "TitleB"; }},
    {"CopyMenu", Way::kMenu, ID_COPY, nullptr, false, 0,
     [](const TextState&, const TextState& a) { return a.inLabel && a.clipboard == "TitleB"; }},
};

void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name;
}

// The bytes of a label file.
std::string FileBytes(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text as the label file records it: its length, then its UTF-8 bytes.
std::string TextRecord(const std::string& text) {
    std::string record(4, '\0');
    record[0] = static_cast<char>(text.size());
    return record + text;
}

class TextEditCommands : public ProgramTest, public ::testing::WithParamInterface<Command> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        frame->Raise();
        Pump(50);
    }
    void TearDown() override {
        if (!savedFile.empty()) {
            wxRemoveFile(savedFile);
        }
        ProgramTest::TearDown();
    }

    // A new label on the Edit page with two texts, the edited one and another
    // apart from it, both recorded as the canvas records an insertion.
    TextObject* ShowTexts(bool editedOnTop) {
        LabelDoc* doc = NewDocument();
        if (doc == nullptr) {
            return nullptr;
        }
        doc->GetLabel().SetForm(1,
                                *LblForm::FromResources(LabelTemplateCatalogue::GetFormName(1, 1)));
        SwitchMode(ID_MODE_EDIT);
        canvas = frame->GetLabelWindow();
        canvas->SetupCanvas(true);
        canvas->ResetInsertPosition();
        const auto add = [&](const wxString& value, int y) {
            auto* text = new TextObject(value, canvas, -1, wxPoint(0, 0), wxSize(200, 60));
            text->centreX = 300;
            text->centreY = y;
            canvas->GetEditor()->AddObject(2, text, &doc->GetLabel().GetObjects());
            text->id = doc->GetLabel().AddObject(text);
            return text;
        };
        label = &doc->GetLabel();
        if (editedOnTop) {
            add("Other", 320);
            edited = add("Title", 200);
        } else {
            edited = add("Title", 200);
            add("Other", 320);
        }
        return edited;
    }

    TextState StateOfText() const {
        TextState s;
        s.text = edited->GetText();
        const LabelObjectList& list = label->GetObjects();
        int i = 0;
        for (auto it = list.begin(); it != list.end(); ++it, ++i) {
            if (*it == edited) {
                s.inLabel = true;
                s.index = i;
            }
        }
        s.alignment = edited->alignment;
        s.mode = edited->mode;
        s.arcSide = edited->arcSide;
        s.radius = edited->radius;
        s.width = edited->width;
        s.angle = edited->angle;
        s.mirrorX = edited->mirrorX;
        s.mirrorY = edited->mirrorY;
        s.colour = edited->colour;
        if (const auto* held =
                dynamic_cast<const TextObject*>(canvas->GetEditor()->GetClipboard())) {
            s.clipboard = held->GetText();
        }
        return s;
    }

    // Opens the text's editor with a double-click on it, as the user does;
    // selecting the text puts the text tools under the canvas.
    wxTextCtrl* DoubleClickToEdit(const TextObject& text) {
        canvas->SetSelectedObject(nullptr);
        return frametest::DoubleClickToEdit(simulator, *canvas, text);
    }

    // The window the user presses for `command`, shown and enabled; null when
    // it is not there to press.
    wxWindow* Control(const Command& command) const {
        wxWindow* control = nullptr;
        TextFormatToolBar* strip = frame->GetEditPage()->GetTextStrip();
        switch (command.way) {
            case Way::kTopBar:
                control = frame->GetTopBar()->GetToolButton(command.id);
                break;
            case Way::kTextStrip:
                control = strip->GetToolButton(command.id);
                break;
            case Way::kRadiusUp:
            case Way::kRadiusDown:
                control = strip->GetRadiusArrows();
                break;
            case Way::kMenu:
                return nullptr;
        }
        // The enabling rules run when the program is idle.
        const bool ready = control != nullptr && WaitUntil([control] {
                               return control->IsShownOnScreen() && control->IsEnabled();
                           });
        return ready ? control : nullptr;
    }

    // Gives the command as the user does: a click on its button or arrow,
    // or its menu item chosen.
    void Give(const Command& command) {
        if (command.way == Way::kMenu) {
            wxMenu* menu = nullptr;
            ASSERT_NE(frame->GetMenuBar()->FindItem(command.id, &menu), nullptr);
            menu->SendEvent(command.id);
            Pump();
            return;
        }
        wxWindow* control = Control(command);
        ASSERT_NE(control, nullptr) << "no button to press";
        const wxSize size = control->GetClientSize();
        const int y = command.way == Way::kRadiusDown ? size.y * 3 / 4 : size.y / 4;
        ASSERT_TRUE(ClickPointer(simulator, control->ClientToScreen(wxPoint(size.x / 2, y))));
    }

    void Press(int key, int modifiers) {
        ASSERT_TRUE(TypeKey(simulator, key, modifiers)) << "key " << key << " did not arrive";
    }

    wxUIActionSimulator simulator;
    LabelWindow* canvas = nullptr;
    Label* label = nullptr;
    TextObject* edited = nullptr;
    wxString savedFile;
};

// A command given to a text while its editor is open ends the edit first:
// the typing is a step of the label of its own, then comes the command's
// one step. Undoing everything and redoing it brings the typing back with
// the command's change, in the label and in the saved file.
TEST_P(TextEditCommands, TypingIsAStepOfItsOwnBeforeTheCommand) {
    const Command& command = GetParam();
    ASSERT_NE(ShowTexts(command.editedOnTop), nullptr);
    if (command.prepare) {
        command.prepare(*edited);
    }
    ASSERT_TRUE(testsupport::Repainted(*canvas));
    const testsupport::ModalHook fontChoice([](wxDialog* dialog) {
        auto* choice = dynamic_cast<FontColourDialog*>(dialog);
        if (choice == nullptr) {
            return static_cast<int>(wxID_CANCEL);
        }
        choice->SetChosenColour(wxColour(200, 0, 0));
        return static_cast<int>(wxID_OK);
    });

    wxTextCtrl* editor = DoubleClickToEdit(*edited);
    ASSERT_NE(editor, nullptr) << "the double-click opened no editor";
    const int steps = commandHistory.GetCount();
    Press(WXK_END, wxMOD_NONE);
    simulator.Text("B");
    ASSERT_TRUE(WaitUntil([editor] { return editor->GetValue() == "TitleB"; }))
        << editor->GetValue();
    const TextState typed = StateOfText();

    Give(command);
    ASSERT_FALSE(EditorOpen(edited->GetTextCtrl())) << "the editor stayed open";
    const TextState given = StateOfText();
    EXPECT_TRUE(command.done(typed, given)) << testing::PrintToString(given);
    EXPECT_EQ(commandHistory.GetCount(), steps + 1 + command.steps)
        << "the typing and the command are not a step each";

    // Undo takes back the command's step alone, then the typing.
    canvas->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == canvas; }));
    if (command.steps > 0) {
        Press('Z', wxMOD_CONTROL);
        EXPECT_EQ(StateOfText(), typed) << "the first undo did not take back the command alone";
    }
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(edited->GetText().utf8_string(), "Title");

    for (int i = 0; i < 20 && commandHistory.CanUndo(); ++i) {
        Press('Z', wxMOD_CONTROL);
    }
    ASSERT_FALSE(commandHistory.CanUndo());
    for (int i = 0; i < 20 && commandHistory.CanRedo(); ++i) {
        Press('Y', wxMOD_CONTROL);
    }
    ASSERT_FALSE(commandHistory.CanRedo());
    EXPECT_EQ(StateOfText(), given);

    if (given.inLabel) {
        savedFile = wxFileName::CreateTempFileName("typed");
        ASSERT_FALSE(savedFile.empty());
        ASSERT_TRUE(canvas->GetView()->GetDocument()->OnSaveDocument(savedFile));
        EXPECT_NE(FileBytes(savedFile).find(TextRecord("TitleB")), std::string::npos)
            << "the saved label lacks the typing";
    }
}

using TextEditCommandsFromTheMenu = TextEditCommands;

INSTANTIATE_TEST_SUITE_P(EachCommand, TextEditCommands, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Undo and Redo chosen from the menu while a text is typed into end the edit
// as every other command does: the first undo takes back the typing, not a
// step from before it under the editor (the insertion of the very text
// being typed into, here), and redo brings the typing back.
TEST_F(TextEditCommandsFromTheMenu, UndoAndRedoTakeBackAndBringBackTheTyping) {
    ASSERT_NE(ShowTexts(true), nullptr);
    ASSERT_TRUE(testsupport::Repainted(*canvas));
    wxTextCtrl* editor = DoubleClickToEdit(*edited);
    ASSERT_NE(editor, nullptr) << "the double-click opened no editor";
    Press(WXK_END, wxMOD_NONE);
    simulator.Text("B");
    ASSERT_TRUE(WaitUntil([editor] { return editor->GetValue() == "TitleB"; }))
        << editor->GetValue();

    Give(Command{"Undo", Way::kMenu, ID_UNDO, nullptr, true, 0, nullptr});
    EXPECT_FALSE(EditorOpen(edited->GetTextCtrl())) << "the editor stayed open";
    EXPECT_TRUE(StateOfText().inLabel) << "the undo took away the text being typed into";
    EXPECT_EQ(edited->GetText().utf8_string(), "Title");
    ASSERT_TRUE(commandHistory.CanRedo());

    Give(Command{"Redo", Way::kMenu, ID_REDO, nullptr, true, 0, nullptr});
    EXPECT_TRUE(StateOfText().inLabel);
    EXPECT_EQ(edited->GetText().utf8_string(), "TitleB");
    EXPECT_FALSE(commandHistory.CanRedo());
}

}  // namespace
