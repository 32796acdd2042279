/*
 * Plain window base with an owned background picture: SetBackgroundBitmap keeps its own copy,
 * replacing any earlier one, and PaintBackground gives DrawBackground the full context rectangle.
 */
#include "shell/BasicWindow.h"

#include <wx/dc.h>

BasicWindow::BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel") {}

BasicWindow::~BasicWindow() = default;

void BasicWindow::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

void BasicWindow::DrawBackground(wxDC&, const wxRect&) {}

void BasicWindow::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize())); }
