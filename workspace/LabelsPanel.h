#pragma once

#include "shell/BasicScrolledWindow.h"

// The Labels page: one button per label type; each opens the template dialog
// and, on OK, creates the new label. The only way a label is made from nothing.
class LabelsPanel : public BasicScrolledWindow {
public:
    LabelsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~LabelsPanel() override;

    void OnLabelType(wxCommandEvent& event);
};
