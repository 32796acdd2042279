/*
 * Panel base with an owned background picture: SetBackgroundBitmap stores its own copy, replacing
 * any earlier one, and PaintBackground hands DrawBackground the whole context rectangle.
 */
#include "shell/BasicPanel.h"

#include <wx/dc.h>

BasicPanel::BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel") {}

BasicPanel::~BasicPanel() = default;

void BasicPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

void BasicPanel::DrawBackground(wxDC&, const wxRect&) {}

void BasicPanel::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize())); }
