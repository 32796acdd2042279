/*
 * The Labels page puts one bitmap button per label type in a five-column grid, each carrying its
 * type's command id so that a click reaches OnLabelType through the event table's id range.
 * OnLabelType turns the id back into a type and runs the template dialog through ChooseTemplate.
 * It then gets a fresh document from the document manager through CreateLabelDocument and gives
 * its label the chosen form. PrepareWorkspace then switches to Edit mode and brings the canvas,
 * the Edit page, the Print page and the top bar in line with the new type and template. Every step
 * after the dialog needs a host; with none, the choice is dropped.
 */
#include "workspace/LabelsPanel.h"

#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/ResourceBitmapLoader.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/PageLayoutCatalogue.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TopBarPanel.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Tooltips of the label-type buttons, by label type - 1. Their pictures are
// named after the type's kind key ("IDR_CDLBLBTNUP", "IDR_CDLBLBTNDOWN").
const char* const kButtonTooltips[LabelTemplateCatalogue::kTypeCount] = {
    "CD label type",      "Mini CD label type",  "Business Card CD label type",
    "CD case label type", "DVD case label type", "Spine/Complement label type",
};

// Joins "IDR_", the type's kind key, "BTN" and the state, which the constructor passes as "UP" or
// "DOWN".
wxString ButtonPictureName(int type, const char* state) {
    return "IDR_" + LabelTemplateCatalogue::GetKindKey(type) + "BTN" + state;
}

}  // namespace

LabelsPanel::LabelsPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
    : BasicScrolledWindow(parent, id, pos, size, style), host(host) {
    backgroundBitmap = std::make_unique<wxBitmap>(LoadResourceBitmap("IDR_LABELSDOWN"));
    stretch = true;

    // Five buttons to a row; no scroll rate, so the page never scrolls.
    auto* grid = new wxGridSizer(0, 5, 10, 10);
    // Types run from 1 to kTypeCount. Each button's window id is the type's command id, which
    // OnLabelType and GetLabelTypeButton map back by subtracting kTypeCommandBase. The button of
    // type t is kept at index t - 1.
    for (int type = 1; type <= LabelTemplateCatalogue::kTypeCount; ++type) {
        auto* button = new BasicBitmapButton(this, LabelTemplateCatalogue::GetTypeCommandId(type),
                                             LoadResourceBitmap(ButtonPictureName(type, "UP")),
                                             wxDefaultPosition, wxSize(116, 114));
        button->SetBitmapSelected(LoadResourceBitmap(ButtonPictureName(type, "DOWN")));
        button->SetToolTip(kButtonTooltips[type - 1]);
        grid->Add(button, 0, wxALL, 10);
        labelTypeButtons[type - 1] = button;
    }
    SetSizer(grid);
    SetAutoLayout(true);
}

LabelsPanel::~LabelsPanel() = default;

BasicBitmapButton* LabelsPanel::GetLabelTypeButton(int labelTypeId) const {
    // The command id kTypeCommandBase + 1 gives type 1 and the button at index 0. An id that maps
    // outside the valid types, such as one from another control, gives null instead of reading
    // past the array.
    const int type = labelTypeId - LabelTemplateCatalogue::kTypeCommandBase;
    return LabelTemplateCatalogue::IsValidType(type) ? labelTypeButtons[type - 1] : nullptr;
}

void LabelsPanel::OnSize(wxSizeEvent& event) {
    // The grid is laid out again and the whole page repainted at the new size; Skip lets the base
    // window handle the event too.
    Layout();
    Refresh(true);
    event.Skip();
}

void LabelsPanel::OnLabelType(wxCommandEvent& event) {
    const int labelTypeId = event.GetId();
    // The same mapping as GetLabelTypeButton; an id that is no label type is ignored.
    const int type = labelTypeId - LabelTemplateCatalogue::kTypeCommandBase;
    if (!LabelTemplateCatalogue::IsValidType(type)) {
        return;
    }
    // A cancelled dialog gives -1, and nothing about the current label changes.
    const int templateIndex = ChooseTemplate(type);
    if (templateIndex < 0) {
        return;
    }
    // The host is checked only after the dialog, so without a host the dialog still shows but the
    // choice is dropped.
    if (host == nullptr) {
        return;
    }
    // The area under the closed dialog is repainted before the save prompt.
    host->GetHostWindow()->Refresh();
    host->GetHostWindow()->Update();

    // Null when the user keeps the current document or the manager makes none; the form is then
    // never loaded.
    LabelDoc* document = CreateLabelDocument();
    if (document == nullptr) {
        return;
    }
    // The dialog's index is 0-based, while the form names count templates from 1: index 0 loads
    // template 1.
    const int templateNumber = templateIndex + 1;
    const std::unique_ptr<LblForm> form =
        LblForm::FromResources(LabelTemplateCatalogue::GetFormName(type, templateNumber));
    document->GetLabel().SetForm(type, *form);
    PrepareWorkspace(*document, labelTypeId, templateIndex);
}

int LabelsPanel::ChooseTemplate(int type) {
    const int labelTypeId = LabelTemplateCatalogue::GetTypeCommandId(type);
    const int templateCount = LabelTemplateCatalogue::GetTemplateCount(type);
    // Four lists filled in template order: names and previews are asked for by 1-based template
    // number, layout counts and picture prefixes by 0-based index.
    std::vector<wxString> templateNames;
    std::vector<wxString> previewNames;
    std::vector<int> layoutCounts;
    std::vector<wxString> pagePicturePrefixes;
    for (int t = 0; t < templateCount; ++t) {
        templateNames.push_back(LabelTemplateCatalogue::GetTemplateName(type, t + 1));
        previewNames.push_back(LabelTemplateCatalogue::GetPreviewName(type, t + 1));
        layoutCounts.push_back(PageLayoutCatalogue::LayoutCount(labelTypeId, t));
        pagePicturePrefixes.push_back(PageLayoutCatalogue::PagePicturePrefix(labelTypeId, t));
    }

    // The skin is loaded at the first dialog only; a background that is not yet OK marks it as
    // unloaded.
    if (!dialogSkin.background.IsOk()) {
        dialogSkin = TemplateDialogSkin::Load();
    }
    // The dialog has no parent window, so CentreOnScreen places it in the middle of the screen.
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template", dialogSkin);
    dialog.BuildLayoutImageLists(layoutCounts, pagePicturePrefixes,
                                 PageLayoutCatalogue::TypeDisplayNames(labelTypeId));
    dialog.SetTemplates(templateNames, previewNames);
    dialog.CentreOnScreen();
    if (dialog.ShowModal() != wxID_OK) {
        return -1;
    }
    return dialog.GetCurrentTemplate();
}

LabelDoc* LabelsPanel::CreateLabelDocument() {
    // A null host or a host without a manager gives null.
    wxDocManager* manager = host != nullptr ? host->GetDocManager() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    if (wxDocument* current = manager->GetCurrentDocument()) {
        // OnSaveModified returning false means the user cancelled the save prompt, so the current
        // document stays and no new one is made.
        if (!current->OnSaveModified()) {
            return nullptr;
        }
    }
    // Straight to the document manager: a new-document command sent to the
    // frame reaches nobody unless a menu carries it. The manager gives null
    // when the document it must close to make room stays open.
    wxDocument* created = manager->CreateDocument(wxString(), wxDOC_NEW);
    // The cast gives null when the manager made no document or one of another class.
    return dynamic_cast<LabelDoc*>(created);
}

void LabelsPanel::PrepareWorkspace(LabelDoc& document, int labelTypeId, int templateIndex) {
    // The Edit mode button's click, which travels up to the frame's mode switch.
    wxCommandEvent editMode(wxEVT_BUTTON, ID_MODE_EDIT);
    editMode.SetEventObject(this);
    ProcessWindowEvent(editMode);

    EditPanel* editPage = host->GetEditPage();
    if (editPage != nullptr) {
        editPage->Refresh();
    }
    host->SetPrintPending(true);
    if (LabelWindow* canvas = host->GetLabelWindow()) {
        // Clears the objects, and the next inserted object goes back to the first insert position.
        canvas->SetupCanvas(true);
        canvas->ResetInsertPosition();
    }

    const int templateNumber = templateIndex + 1;
    if (editPage != nullptr) {
        // The type is read before RecordLabelType overwrites it. The theme list and background
        // gallery are refilled only when the type changes, while a new template of the same type
        // still updates the record and the Print page.
        const int typeBefore = editPage->GetLabelType();
        if (typeBefore != labelTypeId) {
            editPage->FillThemeList(labelTypeId);
            editPage->SelectBackgroundGallery(labelTypeId);
        }
        if (typeBefore != labelTypeId || editPage->GetTemplateNumber() != templateNumber) {
            editPage->RecordLabelType(labelTypeId, templateNumber);
            if (PrintPanel* printPage = host->GetPrintPage()) {
                printPage->FillLayoutList(labelTypeId, templateIndex);
                printPage->SetTemplate(labelTypeId, templateIndex);
                if (PrintViewWindow* printView = printPage->GetPrintView()) {
                    // The Print page is given the new template's layouts; its print view's labels
                    // are freed and its calibration reset.
                    printView->FreeLabels();
                }
                printPage->ResetCalibration();
            }
        }
    }
    if (TopBarPanel* topBar = host->GetTopBar()) {
        // The top bar starts the new label on the Background tool.
        topBar->SelectSubModeButton(ID_TOOL_BACKGROUND);
    }
    // The views are updated last, once the form, canvas and pages are in place.
    document.UpdateAllViews();
}

// clang-format off
wxBEGIN_EVENT_TABLE(LabelsPanel, BasicScrolledWindow)
    EVT_SIZE(LabelsPanel::OnSize)
    EVT_COMMAND_RANGE(ID_LABEL_TYPE_FIRST, ID_LABEL_TYPE_LAST, wxEVT_BUTTON,
                      LabelsPanel::OnLabelType)
wxEND_EVENT_TABLE()
