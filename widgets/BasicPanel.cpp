#include "widgets/BasicPanel.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

BasicPanel::BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
    SetAutoLayout(true);
}

BasicPanel::~BasicPanel() = default;

void BasicPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

void BasicPanel::DrawBackground(wxDC& dc, const wxRect& rect) {
    if (backgroundBitmap != nullptr) {
        skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), true, false);
        return;
    }
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void BasicPanel::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

void BasicPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void BasicPanel::OnSize(wxSizeEvent& event) {
    // The picture is always stretched, so it changes everywhere with the size.
    if (backgroundBitmap != nullptr) {
        Refresh();
    }
    event.Skip();
}

// Never let the system clear the window: the paint handler draws all of it.
void BasicPanel::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicPanel, wxPanel)
    EVT_PAINT(BasicPanel::OnPaint)
    EVT_SIZE(BasicPanel::OnSize)
    EVT_ERASE_BACKGROUND(BasicPanel::OnEraseBackground)
wxEND_EVENT_TABLE()
