/*
 * Scrolled window base with the same background hook: PaintBackground passes DrawBackground a
 * rectangle from (0, 0) to the context's size, and DrawBackground draws nothing here.
 */
#include "shell/BasicScrolledWindow.h"

#include <wx/dc.h>

BasicScrolledWindow::BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel") {}

BasicScrolledWindow::~BasicScrolledWindow() = default;

void BasicScrolledWindow::DrawBackground(wxDC&, const wxRect&) {}

void BasicScrolledWindow::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize())); }
