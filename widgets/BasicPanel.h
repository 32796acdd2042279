#pragma once

#include <wx/panel.h>

#include "widgets/Skinned.h"

extern template class Skinned<wxPanel>;

// A panel that always scales its background picture over the client area
// (ignoring its mask), or fills with its background colour when it has none.
// It lays out its sizer when resized.
class BasicPanel : public Skinned<wxPanel> {
public:
    BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void DrawBackground(wxDC& dc, const wxRect& rect) override;
};
