#include "workspace/TopBarPanel.h"

#include <wx/dc.h>

#include "engine/CommandIds.h"

int currentEditMode = ID_TOOL_BACKGROUND;
int galleryContent = ID_TOOL_BACKGROUND;

TopBarPanel::TopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxPanel(parent, id, pos, size, style, "panel"), shownStrip(ID_EDIT_STRIP) {}

TopBarPanel::~TopBarPanel() = default;

void TopBarPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}
void TopBarPanel::DrawBackground(wxDC&, const wxRect&) {}
void TopBarPanel::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}
void TopBarPanel::SetStripState(int stripId) {
    if (stripId == ID_EDIT_STRIP || stripId == ID_PRINT_STRIP) {
        shownStrip = stripId;
    }
}
void TopBarPanel::PressSubModeButton(int) {}
void TopBarPanel::SelectSubModeButton(int) {}
BasicBitmapButton* TopBarPanel::GetSubModeButton(int) const { return nullptr; }
