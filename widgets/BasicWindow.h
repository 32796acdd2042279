#pragma once

#include <wx/window.h>

#include "widgets/Skinned.h"

extern template class Skinned<wxWindow>;

// A window that paints its background picture, at its own size or stretched
// over the client area, and is never cleared by the system (no flicker).
class BasicWindow : public Skinned<wxWindow> {
public:
    BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0)
        : Skinned(parent, id, pos, size, style, "panel") {}
};
