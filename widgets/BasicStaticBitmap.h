#pragma once

#include <wx/generic/statbmpg.h>

// A static picture drawn at (0, 0) with its mask, over its parent's skin.
class BasicStaticBitmap : public wxGenericStaticBitmap {
public:
    BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~BasicStaticBitmap() override;

    // The parent's skin under the control, then the picture through its mask.
    void DrawPicture(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
};
