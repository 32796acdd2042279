#include "workspace/PrintPanel.h"

#include "workspace/PrintViewWindow.h"

PrintPanel::PrintPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : BasicWindow(parent, id, pos, size, style) {
    printView = new PrintViewWindow(this);
}

PrintPanel::~PrintPanel() = default;

void PrintPanel::FillLayoutList(int, int) {}
void PrintPanel::SetTemplate(int, int) {}
void PrintPanel::SelectLayout(int) {}
float PrintPanel::GetCalibrationX(int) const { return 0.0f; }
float PrintPanel::GetCalibrationY(int) const { return 0.0f; }
void PrintPanel::SetCalibrationX(float, int) {}
void PrintPanel::SetCalibrationY(float, int) {}
void PrintPanel::ResetCalibration() {}
