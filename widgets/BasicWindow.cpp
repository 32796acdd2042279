#include "widgets/BasicWindow.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

BasicWindow::BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxWindow(parent, id, pos, size, style, "panel") {}

BasicWindow::~BasicWindow() = default;

void BasicWindow::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

void BasicWindow::DrawBackground(wxDC& dc, const wxRect& rect) {
    skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), stretch, true);
}

void BasicWindow::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

void BasicWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void BasicWindow::OnSize(wxSizeEvent& event) {
    // A stretched picture changes everywhere when the size does.
    if (stretch && backgroundBitmap != nullptr) {
        Refresh();
    }
    event.Skip();
}

// Never let the system clear the window: the paint handler draws all of it.
void BasicWindow::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicWindow, wxWindow)
    EVT_PAINT(BasicWindow::OnPaint)
    EVT_SIZE(BasicWindow::OnSize)
    EVT_ERASE_BACKGROUND(BasicWindow::OnEraseBackground)
wxEND_EVENT_TABLE()
