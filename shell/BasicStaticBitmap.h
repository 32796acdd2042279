#pragma once

#include <wx/generic/statbmpg.h>

// A static picture drawn at (0, 0) with its mask, over whatever its parent
// painted under it.
class BasicStaticBitmap : public wxGenericStaticBitmap {
public:
    BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~BasicStaticBitmap() override;
};
