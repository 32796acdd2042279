#pragma once

#include <wx/docview.h>

#include "engine/LabelDocumentHost.h"

class BasicPanel;
class EditPanel;
class LabelWindow;
class LabelsPanel;
class PrintPanel;
class TopBarPanel;

// The current mode: ID_MODE_LABELS, ID_MODE_EDIT or ID_MODE_PRINT. Changed
// only by the frame's mode switch.
extern int currentMode;

// The program's only main window: the main panel with the band, the top bar
// and the current page, the menus, the mode switch, the command relays and
// the enabling rules. It is the document's host (LabelDocumentHost).
class BasicDocFrame : public wxDocParentFrame, public LabelDocumentHost {
public:
    BasicDocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_FRAME_STYLE);
    ~BasicDocFrame() override;

    bool SetBackgroundColour(const wxColour& colour) override;
    void SetDocumentOpened(bool opened) override { documentOpened = opened; }
    void SetDocumentOpenFailed(bool failed) override { documentOpenFailed = failed; }
    void SetPrintPending(bool pending) override { printPending = pending; }
    void SetLabelWindow(LabelWindow* window) { labelWindow = window; }
    void CreateMenuBar();

    // The windows of the workspace; none is owned here (the window tree owns them).
    BasicPanel* GetMainPanel() const { return mainPanel; }
    TopBarPanel* GetTopBar() const { return topBar; }
    wxWindow* GetCurrentPage() const { return currentPage; }
    LabelsPanel* GetLabelsPage() const { return labelsPage; }
    EditPanel* GetEditPage() const { return editPage; }
    PrintPanel* GetPrintPage() const { return printPage; }
    LabelWindow* GetLabelWindow() const { return labelWindow; }
    bool IsPrintPending() const { return printPending; }

    // LabelDocumentHost
    wxWindow* GetMainFrame() override { return this; }
    wxString GetWindowTitle() override;
    void SetFrameTitle(const wxString& title) override;
    void SetBusyCursor(bool busy) override;
    void RepaintNow() override;
    bool IsEditPageShown() override;
    void ShowEditPage() override;
    LabelCanvas* GetCanvas() override;
    int GetRecordedLabelTypeId() override;
    int GetRecordedTemplateNumber() override;
    void RecordLabelType(int typeId, int templateNumber) override;
    void FillThemeList(int typeId) override;
    void SelectBackgroundGallery(int typeId) override;
    void FillLayoutList(int typeId) override;
    void SetTemplate(int typeId, int templateIndex) override;
    void FreeLabels() override;
    void ResetCalibration() override;
    void SelectBackgroundTool() override;

private:
    bool documentOpened = false;
    bool documentOpenFailed = false;
    bool printPending = false;
    BasicPanel* mainPanel = nullptr;
    TopBarPanel* topBar = nullptr;
    wxWindow* currentPage = nullptr;
    LabelsPanel* labelsPage = nullptr;
    EditPanel* editPage = nullptr;
    PrintPanel* printPage = nullptr;
    LabelWindow* labelWindow = nullptr;
};
