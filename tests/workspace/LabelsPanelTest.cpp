// The Labels page on the real program: its label-type buttons and the new-label
// sequence behind them, driven through the template dialog as the user does,
// with the save question answered as the user would.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LabelView.h"
#include "engine/LblForm.h"
#include "engine/ResourceBitmapLoader.h"
#include "tests/support/DialogUser.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenCapture.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TemplateDialog.h"
#include "workspace/TopBarPanel.h"

namespace {

using testsupport::ScreenCentre;
using testsupport::Settle;

void ClickAt(const wxPoint& screen) {
    wxUIActionSimulator sim;
    EXPECT_TRUE(testsupport::ClickPointer(sim, screen)) << "a click was not handled";
}

using testsupport::SaveShot;

// Plays the user in front of the dialogs of the sequence, and keeps a
// screenshot of the template dialog as the user leaves it.
struct User : testsupport::DialogUser {
    // `templateIndex` < 0: the user cancels the template dialog.
    User(int templateIndex, int saveAnswer) : DialogUser(templateIndex, saveAnswer) {
        beforeClosing = [](TemplateDialog& dialog) {
            SaveShot(dialog, "template_dialog_in_sequence");
        };
    }
};

class LabelsPanelTest : public testing::Test {
protected:
    void SetUp() override {
        frame = &StartProgram();
        page = frame->GetLabelsPage();
        manager = wxGetApp().GetDocManager();
        ASSERT_NE(page, nullptr);
    }

    void ShowLabelsPage() {
        wxCommandEvent labels(wxEVT_MENU, ID_MODE_LABELS);
        frame->ProcessWindowEvent(labels);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return page->IsShownOnScreen(); }))
            << "the Labels page did not show";
    }

    // The label-type button's click, as the button sends it.
    void PressType(int type) {
        BasicBitmapButton* button =
            page->GetLabelTypeButton(LabelTemplateCatalogue::GetTypeCommandId(type));
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        // What the sequence queued runs. After a Cancel nothing may change,
        // and no condition shows that.
        Settle(100);
    }

    LabelDoc* Current() const { return dynamic_cast<LabelDoc*>(manager->GetCurrentDocument()); }

    BasicDocFrame* frame = nullptr;
    LabelsPanel* page = nullptr;
    wxDocManager* manager = nullptr;
};

std::vector<std::string> Strings(const wxListBox* list) {
    std::vector<std::string> out;
    if (list != nullptr) {
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            out.push_back(list->GetString(i).utf8_string());
        }
    }
    return out;
}

TEST_F(LabelsPanelTest, OffersOneButtonPerLabelTypeFiveToARow) {
    ShowLabelsPage();
    const char* tooltips[] = {
        "CD label type",      "Mini CD label type",  "Business Card CD label type",
        "CD case label type", "DVD case label type", "Spine/Complement label type"};
    std::vector<wxPoint> at;
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        BasicBitmapButton* button = page->GetLabelTypeButton(6080 + type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetId(), 6080 + type);
        EXPECT_EQ(button->GetParent(), page);
        EXPECT_EQ(button->GetSize(), wxSize(116, 114));
        ASSERT_NE(button->GetToolTip(), nullptr);
        EXPECT_EQ(button->GetToolTip()->GetTip(), tooltips[type - 1]);
        EXPECT_TRUE(button->GetBitmapLabel().IsOk());
        EXPECT_TRUE(button->GetBitmapSelected().IsOk());
        at.push_back(button->GetPosition());
    }
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(at[i].y, at[0].y);
        EXPECT_GT(at[i].x, at[i - 1].x + 116);
    }
    EXPECT_EQ(at[5].x, at[0].x);
    EXPECT_GT(at[5].y, at[0].y + 114);
    EXPECT_EQ(at[0], wxPoint(10, 10));  // the border around every button
    SaveShot(*page, "labels_page");
}

// Each label type through the dialog, choosing its last template with the
// keyboard: the label, the Edit page, its galleries, the Print page's layouts
// and the top bar all follow.
struct NewLabelCase {
    int type;
    int templateIndex;
    std::vector<std::string> layouts;
};

const NewLabelCase kNewLabelCases[] = {
    {1,
     1,
     {"Pro CD/DVD (Letter paper)", "Pro CD/DVD Vertical (Letter paper)", "Pro CD/DVD (A4 paper)"}},
    {2, 1, {"Mini CD 5 Up (Letter paper)"}},
    {3, 1, {"Rectangular Business Card CD (Letter paper)"}},
    {4, 1, {"CD Jewel Case (Back) (Letter paper)", "CD Jewel Case (Back) (A4 paper)"}},
    {5, 0, {"DVD Case Insert (A4 paper)"}},
    {6, 3, {"CD/DVD Slim Spine (Letter paper)"}},
};

TEST_F(LabelsPanelTest, EveryLabelTypeMakesANewLabelAndPreparesTheWorkspace) {
    for (const NewLabelCase& c : kNewLabelCases) {
        SCOPED_TRACE(c.type);
        const int typeId = 6080 + c.type;
        const int n = c.templateIndex + 1;
        LabelDoc* before = Current();
        const bool newType = frame->GetEditPage()->GetLabelType() != typeId;
        frame->SetPrintPending(false);
        User user(c.templateIndex, wxID_NO);
        PressType(c.type);
        EXPECT_EQ(user.shown, std::vector<std::string>{"template dialog"});
        // Every opening, not only a session's first: under a window manager
        // the dialog once grew back from the toolkit's stand-in size to no
        // more than its contents' least width, the list no wider than its
        // scroll bar.
        EXPECT_GE(user.templateListWidth, 200);

        LabelDoc* doc = Current();
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(doc, before);
        const Label& label = doc->GetLabel();
        EXPECT_EQ(label.GetType(), c.type);
        ASSERT_NE(label.GetForm(), nullptr);
        EXPECT_EQ(label.GetForm()->GetName(),
                  LabelTemplateCatalogue::GetKindKey(c.type) + wxString::Format("_%d", n));
        const wxBitmap mask = LoadResourceBitmap(
            wxString::Format("IDR_%sMSK0%d", LabelTemplateCatalogue::GetKindKey(c.type), n));
        EXPECT_EQ(label.GetForm()->GetSize(), mask.GetSize());
        EXPECT_NE(label.GetForm()->GetMask(), nullptr);
        EXPECT_NE(label.GetForm()->GetRegion(), nullptr);
        EXPECT_TRUE(label.GetObjects().empty());
        EXPECT_EQ(label.GetLastObjectId(), 0);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(commandHistory.GetCount(), 0);

        // Edit mode, with the canvas showing the new document.
        EXPECT_EQ(currentMode, ID_MODE_EDIT);
        EXPECT_EQ(frame->GetCurrentPage(), frame->GetEditPage());
        EXPECT_TRUE(frame->GetEditPage()->IsShown());
        LabelWindow* canvas = frame->GetLabelWindow();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->GetView(), nullptr);
        EXPECT_EQ(canvas->GetView()->GetDocument(), doc);
        EXPECT_GT(canvas->GetCanvasPictureSize().x, 0);

        // The galleries of the shape, recorded for this type and template.
        EditPanel* edit = frame->GetEditPage();
        EXPECT_EQ(edit->GetLabelType(), typeId);
        EXPECT_EQ(edit->GetTemplateNumber(), n);
        auto* themes = wxDynamicCast(wxWindow::FindWindowById(ID_THEME_LIST, edit), wxListBox);
        ASSERT_NE(themes, nullptr);
        EXPECT_EQ(Strings(themes), (std::vector<std::string>{"[NO BACKGROUND]", "ARCHITECTURE"}));
        if (newType) {
            // Refilled for the new shape, its first real theme shown.
            EXPECT_EQ(themes->GetSelection(), 1);
        }

        // The page layouts of the template, the first one chosen, applied at
        // the next switch to Print mode.
        auto* layouts = wxDynamicCast(
            wxWindow::FindWindowById(ID_LAYOUT_LIST, frame->GetPrintPage()), wxListBox);
        ASSERT_NE(layouts, nullptr);
        EXPECT_EQ(Strings(layouts), c.layouts);
        EXPECT_EQ(layouts->GetSelection(), 0);
        EXPECT_TRUE(frame->IsPrintPending());

        // The background tool is the active, latched one.
        TopBarPanel* topBar = frame->GetTopBar();
        EXPECT_EQ(currentEditMode, ID_TOOL_BACKGROUND);
        EXPECT_EQ(topBar->GetLatchedSubMode(), ID_TOOL_BACKGROUND);
        EXPECT_TRUE(testsupport::Repainted(*frame));
        SaveShot(*frame, wxString::Format("edit_page_after_type%d", c.type));
        ShowLabelsPage();
    }
}

TEST_F(LabelsPanelTest, ClickingATypeButtonOpensItsTemplatesAndCancelChangesNothing) {
    ShowLabelsPage();
    // A document with something to lose.
    {
        User user(0, wxID_NO);
        PressType(1);
    }
    LabelDoc* doc = Current();
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    const size_t documents = manager->GetDocuments().GetCount();
    const int recordedType = frame->GetEditPage()->GetLabelType();
    frame->SetPrintPending(false);
    ShowLabelsPage();

    User user(-1, wxID_NO);
    ClickAt(ScreenCentre(*page->GetLabelTypeButton(ID_LABEL_TYPE_FIRST + 3)));
    // The CD case templates were offered; no save question after Cancel.
    EXPECT_EQ(user.shown, std::vector<std::string>{"template dialog"});
    EXPECT_EQ(user.templatesListed, (std::vector<std::string>{"CD Jewel Case Insert (Front)",
                                                              "CD Jewel Case Insert (Back)"}));
    EXPECT_EQ(Current(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(manager->GetDocuments().GetCount(), documents);
    EXPECT_EQ(doc->GetLabel().GetType(), 1);
    EXPECT_EQ(frame->GetCurrentPage(), static_cast<wxWindow*>(page));
    EXPECT_EQ(frame->GetEditPage()->GetLabelType(), recordedType);
    EXPECT_FALSE(frame->IsPrintPending());
    doc->Modify(false);
}

// The template dialog closed from the keyboard: Return in its list takes the
// chosen template as OK does, Escape changes nothing as Cancel does.
TEST_F(LabelsPanelTest, TheTemplateDialogsKeysMakeTheChosenLabelOrNothing) {
    {
        User user(0, wxID_NO);
        PressType(1);
    }
    LabelDoc* before = Current();
    ASSERT_NE(before, nullptr);
    ShowLabelsPage();
    {
        User user(-1, wxID_NO);
        user.closesWithKeys = true;
        PressType(4);
        EXPECT_EQ(user.shown, std::vector<std::string>{"template dialog"});
    }
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Current()->GetLabel().GetForm()->GetName(), "CDLBL_1");
    EXPECT_EQ(frame->GetCurrentPage(), static_cast<wxWindow*>(page));
    {
        User user(1, wxID_NO);
        user.closesWithKeys = true;
        PressType(4);
    }
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), before);
    EXPECT_EQ(Current()->GetLabel().GetForm()->GetName(), "CDCASELBL_2");
    EXPECT_EQ(frame->GetCurrentPage(), frame->GetEditPage());
}

TEST_F(LabelsPanelTest, TheSaveQuestionComesAfterOkAndItsCancelKeepsEverything) {
    {
        User user(1, wxID_NO);
        PressType(1);
    }
    LabelDoc* doc = Current();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetLabel().GetType(), 1);
    doc->Modify(true);
    const size_t documents = manager->GetDocuments().GetCount();
    const wxSize canvasSize = frame->GetLabelWindow()->GetCanvasPictureSize();
    frame->SetPrintPending(false);
    ShowLabelsPage();

    {
        User user(1, wxID_CANCEL);
        PressType(6);
        EXPECT_EQ(user.shown, (std::vector<std::string>{"template dialog", "save question"}));
    }
    // The user kept the old label: it is whole and still the one shown.
    EXPECT_EQ(Current(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(manager->GetDocuments().GetCount(), documents);
    EXPECT_EQ(doc->GetLabel().GetType(), 1);
    EXPECT_EQ(doc->GetLabel().GetForm()->GetName(), "CDLBL_2");
    EXPECT_EQ(frame->GetLabelWindow()->GetView()->GetDocument(), doc);
    EXPECT_EQ(frame->GetLabelWindow()->GetCanvasPictureSize(), canvasSize);
    EXPECT_EQ(frame->GetEditPage()->GetLabelType(), 6081);
    EXPECT_EQ(frame->GetEditPage()->GetTemplateNumber(), 2);
    EXPECT_FALSE(frame->IsPrintPending());
    EXPECT_EQ(frame->GetCurrentPage(), static_cast<wxWindow*>(page));

    // "No" lets the new label come.
    {
        User user(1, wxID_NO);
        PressType(6);
        EXPECT_EQ(user.shown, (std::vector<std::string>{"template dialog", "save question"}));
    }
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), doc);
    EXPECT_EQ(Current()->GetLabel().GetForm()->GetName(), "CDSIDELBL_2");
}

// With two labels open (the user once kept the older one) the document
// manager closes the older one to make room; when the user keeps it again, no
// document is made, and the label on the canvas must not become the new one.
TEST_F(LabelsPanelTest, KeepingTheOlderLabelLeavesTheCurrentOneUntouched) {
    {
        User user(0, wxID_NO);
        PressType(2);
    }
    LabelDoc* older = Current();
    ASSERT_NE(older, nullptr);
    older->Modify(true);
    LabelDoc* current = nullptr;
    {
        User user(-1, wxID_CANCEL);
        current = dynamic_cast<LabelDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW));
    }
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(manager->GetDocuments().GetCount(), 2u);
    ASSERT_EQ(Current(), current);
    const std::unique_ptr<LblForm> form = LblForm::FromResources("DVDCASELBL_1");
    current->GetLabel().SetForm(5, *form);
    frame->SetPrintPending(false);
    const int recordedType = frame->GetEditPage()->GetLabelType();
    ShowLabelsPage();

    {
        User user(1, wxID_CANCEL);
        PressType(6);
        EXPECT_EQ(user.shown, (std::vector<std::string>{"template dialog", "save question"}));
    }
    EXPECT_EQ(manager->GetDocuments().GetCount(), 2u);
    EXPECT_EQ(Current(), current);
    EXPECT_EQ(current->GetLabel().GetType(), 5);
    EXPECT_EQ(current->GetLabel().GetForm()->GetName(), "DVDCASELBL_1");
    EXPECT_EQ(older->GetLabel().GetForm()->GetName(), "MINICDLBL_1");
    EXPECT_TRUE(older->IsModified());
    EXPECT_EQ(frame->GetEditPage()->GetLabelType(), recordedType);
    EXPECT_FALSE(frame->IsPrintPending());
    older->Modify(false);
}

using testsupport::SamePixels;

// A new label made while the text tool is active starts with the background
// tool, latched as if the user had clicked it.
TEST_F(LabelsPanelTest, ANewLabelStartsWithTheBackgroundToolLatched) {
    {
        User user(0, wxID_NO);
        PressType(1);
    }
    TopBarPanel* topBar = frame->GetTopBar();
    BasicBitmapButton* background = topBar->GetSubModeButton(ID_TOOL_BACKGROUND);
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(topBar->GetLatchedSubMode(), ID_TOOL_BACKGROUND);
    const wxBitmap latched = background->GetBitmapLabel();

    // The user clicks the text tool and moves on.
    ClickAt(ScreenCentre(*topBar->GetSubModeButton(ID_TOOL_TEXT)));
    wxUIActionSimulator sim;
    ASSERT_TRUE(testsupport::MovePointer(sim, ScreenCentre(*frame->GetEditPage())));
    ASSERT_EQ(currentEditMode, ID_TOOL_TEXT);
    ASSERT_FALSE(SamePixels(background->GetBitmapLabel(), latched));

    ShowLabelsPage();
    {
        User user(0, wxID_NO);
        PressType(2);
    }
    EXPECT_EQ(currentEditMode, ID_TOOL_BACKGROUND);
    EXPECT_EQ(topBar->GetLatchedSubMode(), ID_TOOL_BACKGROUND);
    EXPECT_TRUE(SamePixels(background->GetBitmapLabel(), latched));
}

TEST_F(LabelsPanelTest, TheSameTemplateKeepsTheCalibrationAnotherResetsIt) {
    {
        User user(0, wxID_NO);
        PressType(4);
    }
    PrintPanel* print = frame->GetPrintPage();
    print->SetCalibrationX(1.5f, 0);
    print->SetCalibrationY(-2.0f, 0);
    ShowLabelsPage();
    {
        User user(0, wxID_NO);
        PressType(4);
    }
    EXPECT_FLOAT_EQ(print->GetCalibrationX(0), 1.5f);
    EXPECT_FLOAT_EQ(print->GetCalibrationY(0), -2.0f);
    ShowLabelsPage();
    {
        User user(1, wxID_NO);
        PressType(4);
    }
    EXPECT_FLOAT_EQ(print->GetCalibrationX(0), 0.0f);
    EXPECT_FLOAT_EQ(print->GetCalibrationY(0), 0.0f);
    EXPECT_EQ(frame->GetEditPage()->GetTemplateNumber(), 2);
}

}  // namespace
