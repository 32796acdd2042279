#include "workspace/LabelsPanel.h"

LabelsPanel::LabelsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : BasicScrolledWindow(parent, id, pos, size, style) {}

LabelsPanel::~LabelsPanel() = default;

void LabelsPanel::OnLabelType(wxCommandEvent&) {}
