#pragma once

#include <wx/scrolwin.h>

#include "widgets/Skinned.h"

extern template class Skinned<wxScrolledWindow>;

// A scrolled window with the skinned background of BasicWindow, drawn in
// client coordinates whatever the scroll position. Subclasses set the picture
// and the stretch flag themselves.
class BasicScrolledWindow : public Skinned<wxScrolledWindow> {
public:
    BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL)
        : Skinned(parent, id, pos, size, style, "panel") {}
};
