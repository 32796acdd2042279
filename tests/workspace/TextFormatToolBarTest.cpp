// The text-format strip: which controls it carries in each sub-mode, the
// radius arrows under real clicks and keys, and the text tools' clicks in the
// running program, counted where they reach the label canvas.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <utility>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/TextObject.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ProgramFixture.h"
#include "tests/workspace/ToolTestSupport.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/TopBarPanel.h"

namespace {

using testsupport::Handled;
using testsupport::MovePointer;
using testsupport::Pump;
using testsupport::Repainted;
using testsupport::TypeKey;
using testsupport::WaitUntil;

using tooltest::EventRecorder;
using tooltest::PictureStandIn;
using tooltest::ScopedRecorder;

// Font, three alignments, two directions, two arcs, two turns, radius.
std::vector<wxControl*> TextControls(const TextFormatToolBar& strip) {
    std::vector<wxControl*> controls;
    for (int id = ID_FONT; id <= ID_TURN_TEXT_RIGHT; ++id) {
        controls.push_back(strip.GetToolButton(id));
    }
    controls.push_back(strip.GetRadiusPicture());
    controls.push_back(strip.GetRadiusArrows());
    return controls;
}

// A strip of its own in a plain frame: no main frame around it.
class TextStripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxToolTip::Enable(false); }
    void SetUp() override {
        StartProgram();  // the pictures are the program's resources
        frame = new wxFrame(nullptr, wxID_ANY, "text strip", wxPoint(30, 30), wxSize(600, 80));
        strip =
            new TextFormatToolBar(nullptr, frame, ID_TEXT_STRIP, wxPoint(0, 0), wxSize(600, 40));
        frame->Show();
        ASSERT_TRUE(Repainted(*strip));
    }
    void TearDown() override {
        frame->Destroy();
        Pump(30);
    }
    // Left to right as placed, each control's x.
    std::vector<int> PlacedOrder() const {
        std::vector<int> xs;
        for (wxControl* control : TextControls(*strip)) {
            xs.push_back(control->GetPosition().x);
        }
        return xs;
    }

    wxFrame* frame = nullptr;
    TextFormatToolBar* strip = nullptr;
    wxUIActionSimulator sim;
};

}  // namespace

TEST_F(TextStripTest, CarriesTheTextControlsOnlyInTheTextSubMode) {
    EXPECT_EQ(strip->GetToolsCount(), 1u);
    EXPECT_EQ(strip->GetLastSubMode(), ID_TOOL_BACKGROUND);
    const std::vector<wxControl*> controls = TextControls(*strip);
    const size_t children = strip->GetChildren().size();
    std::vector<int> firstOrder;

    // Sub-mode sequence and the state after each step.
    const int sequence[] = {
        ID_TOOL_IMAGE, ID_TOOL_BACKGROUND, ID_TOOL_TEXT,  ID_TOOL_TEXT, ID_TOOL_BACKGROUND,
        ID_TOOL_TEXT,  ID_TOOL_IMAGE,      ID_TOOL_IMAGE, ID_TOOL_TEXT, 4711};
    for (int subMode : sequence) {
        SCOPED_TRACE(subMode);
        strip->SetTool(subMode);
        Pump(20);
        // Any other value changes no tools.
        const bool text = subMode == ID_TOOL_TEXT || subMode == 4711;
        EXPECT_EQ(strip->GetToolsCount(), text ? 20u : 1u);
        EXPECT_EQ(strip->GetChildren().size(), children);
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i], TextControls(*strip)[i]);
            EXPECT_EQ(controls[i]->GetParent(), strip);
            EXPECT_EQ(controls[i]->IsShown(), text) << controls[i]->GetId();
        }
        if (text) {
            // Font, three alignments, two directions, two arcs, two turns, radius.
            const std::vector<int> xs = PlacedOrder();
            for (size_t i = 1; i < xs.size(); ++i) {
                EXPECT_LT(xs[i - 1], xs[i]) << i;
            }
            if (firstOrder.empty()) {
                firstOrder = xs;
            }
            EXPECT_EQ(xs, firstOrder);
        }
        EXPECT_FALSE(strip->GetToolButton(ID_TRANSPARENCY)->IsShown());
        EXPECT_FALSE(strip->GetTransparencyCombo()->IsShown());
    }
}

TEST_F(TextStripTest, ControlsHaveTheirIdsPicturesAndChoices) {
    std::vector<std::pair<wxWindow*, int>> ids;
    for (int id = ID_TRANSPARENCY; id <= ID_TURN_TEXT_RIGHT; ++id) {
        ids.emplace_back(strip->GetToolButton(id), id);
    }
    ids.emplace_back(strip->GetRadiusPicture(), ID_RADIUS_PICTURE);
    ids.emplace_back(strip->GetRadiusArrows(), ID_RADIUS);
    ids.emplace_back(strip->GetTransparencyCombo(), ID_TRANSPARENCY_AMOUNT);
    for (const auto& [window, id] : ids) {
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(window->GetId(), id);
    }
    EXPECT_EQ(strip->GetToolButton(ID_FONT)->GetSize(), wxSize(69, 23));
    EXPECT_EQ(strip->GetToolButton(ID_ALIGN_LEFT)->GetSize(), wxSize(23, 23));
    EXPECT_TRUE(strip->GetToolButton(ID_FONT)->GetBitmapSelected().IsOk());
    EXPECT_TRUE(strip->GetRadiusPicture()->GetBitmap().IsOk());
    EXPECT_EQ(strip->GetTransparencyCombo()->GetCount(), 5u);
    EXPECT_EQ(strip->GetTransparencyCombo()->GetValue(), "100%");
    // The arrows fit the strip's row of 23-pixel tools.
    EXPECT_LE(strip->GetRadiusArrows()->GetSize().y, 23);
}

TEST_F(TextStripTest, RadiusArrowsStepWithinZeroToHundred) {
    strip->SetTool(ID_TOOL_TEXT);
    ASSERT_TRUE(Repainted(*strip));
    TextFormatToolBar::RadiusArrows& arrows = *strip->GetRadiusArrows();
    EXPECT_EQ(arrows.GetMin(), 0);
    EXPECT_EQ(arrows.GetMax(), 100);
    EXPECT_EQ(arrows.GetValue(), 0);
    const wxSize size = arrows.GetClientSize();
    const wxPoint upper = arrows.ClientToScreen(wxPoint(size.x / 2, size.y / 4));
    const wxPoint lower = arrows.ClientToScreen(wxPoint(size.x / 2, size.y * 3 / 4));

    ScopedRecorder atStrip(*strip, false);
    auto clickAt = [this](const wxPoint& at) {
        ASSERT_TRUE(MovePointer(sim, at));
        ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [this] { sim.MouseClick(); }));
    };
    // At the bottom a step down wraps to the top and still sends its event:
    // the canvas needs every click, whatever the value.
    clickAt(lower);
    ASSERT_EQ(atStrip->events.size(), 1u);
    EXPECT_EQ(atStrip->events[0].first, wxEVT_SPIN_DOWN);
    EXPECT_EQ(arrows.GetValue(), 100);
    clickAt(upper);
    clickAt(upper);
    clickAt(lower);
    ASSERT_EQ(atStrip->events.size(), 4u);
    EXPECT_EQ(atStrip->events[1].first, wxEVT_SPIN_UP);
    EXPECT_EQ(atStrip->events[2].first, wxEVT_SPIN_UP);
    EXPECT_EQ(atStrip->events[3].first, wxEVT_SPIN_DOWN);
    EXPECT_EQ(atStrip->Count(ID_RADIUS, wxEVT_SPIN_UP), 2);
    EXPECT_EQ(atStrip->positions, (std::vector<int>{100, 0, 1, 0}));
    EXPECT_EQ(arrows.GetValue(), 0);

    // The keys step too.
    arrows.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return arrows.HasFocus(); }));
    ASSERT_TRUE(TypeKey(sim, WXK_UP));
    EXPECT_EQ(arrows.GetValue(), 1);
    ASSERT_TRUE(TypeKey(sim, WXK_DOWN));
    EXPECT_EQ(arrows.GetValue(), 0);
    EXPECT_EQ(atStrip->events.size(), 6u);

    // Past the top a step up wraps to the bottom; the arrows never go dead.
    for (int i = 0; i < 120; ++i) {
        arrows.Step(1);
    }
    EXPECT_EQ(arrows.GetValue(), 19);
    EXPECT_EQ(atStrip->Count(ID_RADIUS, wxEVT_SPIN_UP), 2 + 1 + 120);
    const size_t before = atStrip->events.size();
    for (int i = 0; i < 81; ++i) {
        arrows.Step(1);
    }
    EXPECT_EQ(arrows.GetValue(), 100);
    clickAt(upper);
    EXPECT_EQ(atStrip->events.size(), before + 82);
    EXPECT_EQ(atStrip->events.back().first, wxEVT_SPIN_UP);
    EXPECT_EQ(arrows.GetValue(), 0);
    clickAt(lower);
    EXPECT_EQ(atStrip->events.size(), before + 83);
    EXPECT_EQ(atStrip->events.back().first, wxEVT_SPIN_DOWN);
    EXPECT_EQ(arrows.GetValue(), 100);
}

TEST_F(TextStripTest, AlignmentWithoutTheProgramAroundItIsDropped) {
    strip->SetTool(ID_TOOL_TEXT);
    ASSERT_TRUE(Repainted(*strip));
    ScopedRecorder atFrame(*frame, false);
    ASSERT_TRUE(
        MovePointer(sim, strip->GetToolButton(ID_ALIGN_LEFT)->ClientToScreen(wxPoint(11, 11))));
    ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [this] { sim.MouseClick(); }));
    EXPECT_TRUE(atFrame->events.empty());
}

// A test that showed a page without the frame's mode switch leaves it over
// the current one; only the current page is shown from here on.
void ShowOnlyTheCurrentPage(BasicDocFrame& frame) {
    for (wxWindow* page : {static_cast<wxWindow*>(frame.GetLabelsPage()),
                           static_cast<wxWindow*>(frame.GetEditPage()),
                           static_cast<wxWindow*>(frame.GetPrintPage())}) {
        page->Show(page == frame.GetCurrentPage());
    }
    frame.Raise();
    Pump(50);
}

// The text tools in the running program: the Edit page in the text sub-mode.
class TextToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxToolTip::Enable(false); }
    void SetUp() override {
        frame = &StartProgram();
        bar = frame->GetTopBar();
        canvas = frame->GetLabelWindow();
        strip = frame->GetEditPage()->GetTextStrip();
        frame->Raise();
        if (canvas->GetView() == nullptr) {
            wxGetApp().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
        }
        ASSERT_NE(canvas->GetView(), nullptr);
        bar->EnableTextInsertion(false);
        selectedObject = nullptr;
        if (currentMode != ID_MODE_EDIT) {
            Click(*bar->GetToolButton(ID_MODE_EDIT));
        }
        ASSERT_TRUE(WaitUntil([] { return currentMode == ID_MODE_EDIT; }));
        ShowOnlyTheCurrentPage(*frame);
        // Through a real switch, so the strip is rebuilt whatever state it was left in.
        bar->PressSubModeButton(ID_TOOL_BACKGROUND);
        bar->PressSubModeButton(ID_TOOL_TEXT);
        ASSERT_TRUE(WaitUntil([&] { return strip->IsShownOnScreen(); }));
        ASSERT_TRUE(Repainted(*strip));
    }
    void TearDown() override {
        selectedObject = nullptr;
        bar->PressSubModeButton(ID_TOOL_BACKGROUND);
        bar->EnableTextInsertion(true);
        sim.MouseMove(bar->ClientToScreen(wxPoint(2, 2)));
        Pump();
    }
    void Click(wxWindow& window) {
        const wxSize size = window.GetClientSize();
        const wxPoint at = window.ClientToScreen(wxPoint(size.x / 2, size.y / 4));
        if (!window.IsEnabled()) {
            // A disabled control gets neither the move nor the click, so
            // there is nothing to wait for: a short while shows that nothing
            // came of them.
            sim.MouseMove(at);
            Pump();
            sim.MouseClick();
            Pump(300);
            return;
        }
        ASSERT_TRUE(MovePointer(sim, at));
        ASSERT_TRUE(Handled(wxEVT_LEFT_UP, [this] { sim.MouseClick(); }));
    }

    BasicDocFrame* frame = nullptr;
    TopBarPanel* bar = nullptr;
    LabelWindow* canvas = nullptr;
    TextFormatToolBar* strip = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(TextToolsTest, EachTextToolReachesTheCanvasOncePerClick) {
    ASSERT_NE(strip, nullptr);
    TextObject circular("round", canvas, 903, wxPoint(100, 80), wxSize(120, 120));
    circular.mode = TextObject::kCircular;
    selectedObject = &circular;
    ASSERT_TRUE(WaitUntil([&] { return strip->GetToolButton(ID_FONT)->IsShownOnScreen(); }));

    ScopedRecorder atCanvas(*canvas, false);
    for (int id = ID_FONT; id <= ID_TURN_TEXT_RIGHT; ++id) {
        Click(*strip->FindWindow(id));
        EXPECT_EQ(atCanvas->Count(id), 1) << id;
    }
    Click(*strip->GetRadiusArrows());
    EXPECT_EQ(atCanvas->Count(ID_RADIUS, wxEVT_SPIN_UP), 1);
    EXPECT_EQ(atCanvas->events.size(), 11u);
}

TEST_F(TextToolsTest, AlignmentReachesTheCanvasOnlyForASelectedText) {
    PictureStandIn picture;
    TextObject straight("straight", canvas, 904, wxPoint(100, 80), wxSize(120, 30));
    ScopedRecorder atCanvas(*canvas, false);
    // The strip's own check, whatever the buttons' enabled state says.
    for (LabelObject* selection :
         {static_cast<LabelObject*>(nullptr), static_cast<LabelObject*>(&picture),
          static_cast<LabelObject*>(&straight)}) {
        selectedObject = selection;
        for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_RIGHT; ++id) {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(strip->FindWindow(id));
            strip->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        }
    }
    EXPECT_EQ(atCanvas->events.size(), 3u);
    for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_RIGHT; ++id) {
        EXPECT_EQ(atCanvas->Count(id), 1) << id;
    }
}

TEST_F(TextToolsTest, ScreenShowsTheTextStrip) {
    frame->Raise();  // above any window another test left behind
    ASSERT_TRUE(Repainted(*strip));
    // The X server's own copy of the screen, cut to the strip.
    const wxString path = wxFileName::CreateTempFileName("text-strip");
    const wxString target = "bmp3:" + path;
    const char* const argv[] = {"/usr/bin/import", "-window", "root", target.c_str(), nullptr};
    ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC), 0);
    wxImage screen;
    ASSERT_TRUE(screen.LoadFile(path, wxBITMAP_TYPE_BMP));
    wxRemoveFile(path);
    const wxImage shot = screen.GetSubImage(wxRect(strip->GetScreenPosition(), strip->GetSize()));
    wxString folder;
    if (wxGetEnv("CALVENOR_SCREENSHOT_DIR", &folder) && !folder.empty()) {
        shot.SaveFile(wxFileName(folder, "text-strip.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    // The radius arrows show their skin colour around the arrows, and the
    // font button its picture.
    const auto pixel = [&shot](const wxPoint& p) {
        return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
    };
    const TextFormatToolBar::RadiusArrows& arrows = *strip->GetRadiusArrows();
    EXPECT_EQ(pixel(arrows.GetPosition() + wxPoint(1, 1)), arrows.GetBackgroundColour());
    const BasicBitmapButton& fontButton = *strip->GetToolButton(ID_FONT);
    const wxImage font = fontButton.GetBitmapLabel().ConvertToImage();
    const wxPoint inFont(font.GetWidth() / 2, font.GetHeight() / 2);
    EXPECT_EQ(pixel(fontButton.GetPosition() + inFont),
              wxColour(font.GetRed(inFont.x, inFont.y), font.GetGreen(inFont.x, inFont.y),
                       font.GetBlue(inFont.x, inFont.y)));
}

TEST_F(TextToolsTest, RadiusArrowsWorkOnlyForACircularText) {
    TextObject straight("straight", canvas, 905, wxPoint(100, 80), wxSize(120, 30));
    TextObject circular("round", canvas, 906, wxPoint(100, 80), wxSize(120, 120));
    circular.mode = TextObject::kCircular;
    ScopedRecorder atCanvas(*canvas, false);
    // Selection, then whether a click on the upper arrow reaches the canvas.
    const std::pair<LabelObject*, bool> cases[] = {
        {nullptr, false}, {&straight, false}, {&circular, true}, {&straight, false}};
    for (const auto& [selection, reaches] : cases) {
        selectedObject = selection;
        // The frame's enabling rules run when the program is idle.
        EXPECT_TRUE(
            WaitUntil([&] { return strip->GetRadiusArrows()->IsEnabled() == reaches; }, 3000));
        const size_t before = atCanvas->events.size();
        Click(*strip->GetRadiusArrows());
        EXPECT_EQ(atCanvas->events.size(), before + (reaches ? 1 : 0));
    }
}
