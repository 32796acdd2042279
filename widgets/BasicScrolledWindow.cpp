#include "widgets/BasicScrolledWindow.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

BasicScrolledWindow::BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel") {}

BasicScrolledWindow::~BasicScrolledWindow() = default;

void BasicScrolledWindow::DrawBackground(wxDC& dc, const wxRect& rect) {
    skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), stretch, true);
}

void BasicScrolledWindow::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

void BasicScrolledWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void BasicScrolledWindow::OnSize(wxSizeEvent& event) {
    // A stretched picture changes everywhere when the size does.
    if (stretch && backgroundBitmap != nullptr) {
        Refresh();
    }
    event.Skip();
}

// Never let the system clear the window: the paint handler draws all of it.
void BasicScrolledWindow::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicScrolledWindow, wxScrolledWindow)
    EVT_PAINT(BasicScrolledWindow::OnPaint)
    EVT_SIZE(BasicScrolledWindow::OnSize)
    EVT_ERASE_BACKGROUND(BasicScrolledWindow::OnEraseBackground)
wxEND_EVENT_TABLE()
