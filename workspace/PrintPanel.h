#pragma once

#include "shell/BasicWindow.h"
#include "workspace/PageLayout.h"

class PrintViewWindow;

// The Print page: calibration controls, the page layouts of the current
// template with the layout picture, and the print view; preview, print and
// test print.
class PrintPanel : public BasicWindow {
public:
    PrintPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~PrintPanel() override;

    // Label type id ID_LABEL_TYPE_FIRST..LAST, template index 0-based.
    void FillLayoutList(int labelTypeId, int templateIndex);
    void SetTemplate(int labelTypeId, int templateIndex);
    void SelectLayout(int index);
    float GetCalibrationX(int index) const;
    float GetCalibrationY(int index) const;
    void SetCalibrationX(float value, int index);
    void SetCalibrationY(float value, int index);
    void ResetCalibration();

    PrintViewWindow* GetPrintView() const { return printView; }

    // The printout draws the test page instead of the labels.
    bool printTest = false;
    // The layout chosen in the list (a copy of the catalogue's).
    PageLayout currentLayout;
    bool layoutApplied = false;

private:
    PrintViewWindow* printView = nullptr;  // owned by the window tree
};
