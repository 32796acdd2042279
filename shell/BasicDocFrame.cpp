/*
 * Builds the main window's workspace and answers the document host's calls. The constructor fills
 * the client area with one main panel, puts the three pages in the same rectangle below a 50-pixel
 * strip with only the labels page shown, and creates the top bar last, 120 pixels tall from the
 * top. Host calls about label type, themes, galleries and calibration are relayed to the edit or
 * print page; the remaining host calls do nothing here.
 */
#include "shell/BasicDocFrame.h"

#include "engine/CommandIds.h"
#include "platform/StringTable.h"
#include "shell/BasicPanel.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

// Starts in labels mode, matching the labels page the constructor makes current.
int currentMode = ID_MODE_LABELS;

BasicDocFrame::BasicDocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, "frame") {
    // Children are sized once from the client size at construction; for example, a 1024 by 700
    // client gives each page 1024 by 650 at y = 50.
    const wxSize client = GetClientSize();
    mainPanel = new BasicPanel(this, wxID_ANY, wxPoint(0, 0), client, wxNO_BORDER);
    labelsPage = new LabelsPanel(mainPanel, wxID_ANY, wxPoint(0, 50), client - wxSize(0, 50));
    editPage = new EditPanel(mainPanel, wxID_ANY, wxPoint(0, 50), client - wxSize(0, 50));
    printPage = new PrintPanel(mainPanel, wxID_ANY, wxPoint(0, 50), client - wxSize(0, 50));
    // The frame's label window is the edit page's, so GetCanvas returns that canvas even while
    // another page is current.
    SetLabelWindow(editPage->GetLabelWindow());
    currentPage = labelsPage;
    // All three pages share one rectangle, so the two that are not current are hidden.
    editPage->Show(false);
    printPage->Show(false);
    topBar = new TopBarPanel(mainPanel, wxID_ANY, wxPoint(0, 0), wxSize(client.x, 120), wxNO_BORDER);
}

BasicDocFrame::~BasicDocFrame() = default;

// mainPanel is null until the constructor builds it, so an earlier call colours only the frame;
// the result is true whatever the base call did.
bool BasicDocFrame::SetBackgroundColour(const wxColour& colour) {
    wxDocParentFrame::SetBackgroundColour(colour);
    if (mainPanel != nullptr) {
        mainPanel->SetBackgroundColour(colour);
    }
    return true;
}

void BasicDocFrame::CreateMenuBar() {}

wxString BasicDocFrame::GetWindowTitle() { return platform::LoadStringEntry(8); }
void BasicDocFrame::SetFrameTitle(const wxString& title) { SetTitle(title); }
void BasicDocFrame::SetBusyCursor(bool) {}
void BasicDocFrame::RepaintNow() {}
bool BasicDocFrame::IsEditPageShown() { return currentPage == editPage; }
void BasicDocFrame::ShowEditPage() {}
LabelCanvas* BasicDocFrame::GetCanvas() { return labelWindow; }
// The recorded type and template number are fields of the edit page; RecordLabelType writes the
// same two fields these getters read.
int BasicDocFrame::GetRecordedLabelTypeId() { return editPage->labelType; }
int BasicDocFrame::GetRecordedTemplateNumber() { return editPage->templateNumber; }
void BasicDocFrame::RecordLabelType(int typeId, int templateNumber) {
    editPage->labelType = typeId;
    editPage->templateNumber = templateNumber;
}
void BasicDocFrame::FillThemeList(int typeId) { editPage->FillThemeList(typeId); }
void BasicDocFrame::SelectBackgroundGallery(int typeId) {
    editPage->SelectBackgroundGallery(typeId);
}
void BasicDocFrame::FillLayoutList(int) {}
void BasicDocFrame::SetTemplate(int, int) {}
void BasicDocFrame::FreeLabels() {}
void BasicDocFrame::ResetCalibration() { printPage->ResetCalibration(); }
void BasicDocFrame::SelectBackgroundTool() {}
