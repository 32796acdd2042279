#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "widgets/BasicWindow.h"
#include "workspace/PageLayout.h"

class BasicBitmapButton;
class BasicPanel;
class PrintViewWindow;
class WorkspaceHost;
class wxListBox;
class wxPrintData;

// The Print page: calibration controls, the page layouts of the current
// template with the layout picture, and the print view; preview, print and
// test print.
class PrintPanel : public BasicWindow {
public:
    // `host` is the frame whose current document and canvas the page prints;
    // null on a frame that is no host, where nothing is applied or printed.
    // The print view and the printouts get the same host.
    PrintPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
    ~PrintPanel() override;

    // Label type id ID_LABEL_TYPE_FIRST..LAST, template index 0-based.
    void FillLayoutList(int labelTypeId, int templateIndex);
    void SetTemplate(int labelTypeId, int templateIndex);
    void SelectLayout(int index);
    // Offsets in millimetres of the label at `index`; 0 outside the layout.
    float GetCalibrationX(int index) const;
    float GetCalibrationY(int index) const;
    void SetCalibrationX(float value, int index);
    void SetCalibrationY(float value, int index);
    void ResetCalibration();

    PrintViewWindow* GetPrintView() const { return printView; }
    // The settings the next preview, print and test print use.
    const wxPrintData& GetPrintData() const { return *printData; }

    // Whether the printouts draw the test page instead of the labels: true
    // only while a test print runs.
    bool IsTestPrint() const { return printTest; }
    void SetTestPrint(bool test) { printTest = test; }
    // The layout chosen in the list (a copy of the catalogue's).
    const PageLayout& GetCurrentLayout() const { return currentLayout; }
    // Whether a layout has been applied to the print view since the template
    // was last set: preview and print need one.
    bool IsLayoutApplied() const { return layoutApplied; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLayoutSelected(wxCommandEvent& event);
    void OnApplyLayout(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnCalibrationButton(wxCommandEvent& event);

    void CreateChildren();

    WorkspaceHost* const host;  // not owned; may be null
    bool printTest = false;
    PageLayout currentLayout;
    bool layoutApplied = false;
    std::unique_ptr<wxPrintData> printData;
    wxString picturePrefix;
    // The current template's layouts in the catalogue; null before a template.
    const std::vector<PageLayout>* templateLayouts = nullptr;
    int appliedIndex = -1;
    std::vector<float> offsetsX;  // millimetres, one per label of currentLayout
    std::vector<float> offsetsY;
    int selectedIndex = -1;

    // Children, owned by the window tree.
    wxWindow* leftColumn = nullptr;
    BasicPanel* calibrationPanel = nullptr;
    BasicPanel* layoutPanel = nullptr;
    BasicBitmapButton* layoutButton = nullptr;
    wxListBox* layoutList = nullptr;
    PrintViewWindow* printView = nullptr;

    wxDECLARE_EVENT_TABLE();
};
