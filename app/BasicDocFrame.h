#pragma once

#include <wx/docview.h>
#include <wx/timer.h>

#include "engine/LabelDocumentHost.h"
#include "workspace/WorkspaceHost.h"

class BasicPanel;
class LabelsPanel;

// The program's only main window: the main panel with the band, the top bar
// and the current page, the menus, the mode switch, the command relays and
// the enabling rules. It is the document's host (LabelDocumentHost) from
// construction to destruction, and the pages' host (WorkspaceHost).
class BasicDocFrame : public wxDocParentFrame, public LabelDocumentHost, public WorkspaceHost {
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
    TopBarPanel* GetTopBar() const override { return topBar; }
    wxWindow* GetCurrentPage() const override { return currentPage; }
    LabelsPanel* GetLabelsPage() const { return labelsPage; }
    EditPanel* GetEditPage() const override { return editPage; }
    PrintPanel* GetPrintPage() const override { return printPage; }
    LabelWindow* GetLabelWindow() const override { return labelWindow; }
    bool IsPrintPending() const { return printPending; }
    bool IsDocumentOpened() const { return documentOpened; }
    bool IsDocumentOpenFailed() const { return documentOpenFailed; }

    // Whether the command `id` may run now: the enabling rule its update-UI
    // handler applies. Commands without a rule are always enabled.
    bool IsCommandEnabled(int id) const;

    // Opens the label file `path` as the open command does after its file
    // dialog (save prompt, the single-document rules, recovery from a failed
    // load); an empty path asks the user with the file dialog.
    void OpenLabel(const wxString& path);
    // Creates a fresh document and loads `path` into it (the command-line
    // document); a load that fails leaves the documents as they were.
    void OpenNewDocumentFrom(const wxString& path);
    // While a label named on the command line waits to open, the Labels page
    // stays out of sight: the open hides it again at once, so painting it
    // first would only keep the label waiting. Its place is kept, so the
    // pages still follow the frame's size.
    void HoldLabelsPage();
    // Shows the held Labels page again where the open left it the current
    // page (nothing opened, or the label could not be read).
    void ReleaseLabelsPage();
    // Shows the frame and maximises it once it has appeared; under a window
    // manager it is first placed where un-maximising it puts it back.
    void ShowMaximised();
    // Whether the frame has reached the size it was shown for: shown, and
    // maximised over the work area where that was asked. Once true it stays
    // true, whatever the user does to the frame afterwards.
    bool HasSettled() const override;

    // The id of the timer that waits for the window manager to frame the
    // frame before it is placed and maximised.
    static constexpr int kPlaceTimerId = 9002;

    // Handlers.
    void OnSelectMode(wxCommandEvent& event);
    void OnOpenLabel(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnWebSite(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnGalleryCommand(wxCommandEvent& event);
    void OnFromFileCommand(wxCommandEvent& event);
    void OnRelayCommand(wxCommandEvent& event);
    // Enables or disables a command's menu item or button by its rule.
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnPlaceTimer(wxTimerEvent& event);

    // WorkspaceHost
    wxWindow* GetHostWindow() override { return this; }
    wxDocManager* GetDocManager() const override { return GetDocumentManager(); }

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

protected:
    // The exit command is bound by the document frame itself, ahead of any
    // event table; it is taken here first so the question is asked.
    bool TryBefore(wxEvent& event) override;

private:
    bool IsEditCurrent() const;
    bool IsPrintCurrent() const;
    bool IsBound() const;
    // The enabling conditions the rules name, one each.
    bool CanUndoHere() const;
    bool CanRedoHere() const;
    bool CanPaste() const;
    bool IsEditing() const;
    bool IsObjectSelected() const;
    bool IsTextSelected() const;
    bool IsCircularTextSelected() const;
    bool IsPrintReady() const;
    // Sends every command the rules name to OnUpdateCommand.
    void BindEnablingRules();

    // When the commands of the ids first to last (both included) are enabled.
    struct EnablingRule {
        int first;
        int last;
        bool (BasicDocFrame::*enabled)() const;
    };
    static const EnablingRule kEnablingRules[];
    // After a failed load: closes the newest document and shows the older one again.
    void DropFailedDocument();
    void RenewPrintLabelPicture();

    bool documentOpened = false;
    bool documentOpenFailed = false;
    bool printPending = false;
    bool labelsPageHeld = false;
    bool maximiseAsked = false;
    // Latched by HasSettled.
    mutable bool settled = false;
    wxTimer placeTimer;
    int placeChecks = 0;
    BasicPanel* mainPanel = nullptr;
    TopBarPanel* topBar = nullptr;
    wxWindow* currentPage = nullptr;
    LabelsPanel* labelsPage = nullptr;
    EditPanel* editPage = nullptr;
    PrintPanel* printPage = nullptr;
    LabelWindow* labelWindow = nullptr;
    // The label type FillLayoutList was asked for; SetTemplate fills the
    // Print page's list for it and the template.
    int layoutTypeId = 0;

    wxDECLARE_EVENT_TABLE();
};
