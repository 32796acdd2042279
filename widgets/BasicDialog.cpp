#include "widgets/BasicDialog.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

BasicDialog::BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {}

BasicDialog::~BasicDialog() = default;

void BasicDialog::DrawBackground(wxDC& dc, const wxRect& rect) {
    skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), stretch, true);
}

void BasicDialog::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

void BasicDialog::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void BasicDialog::OnSize(wxSizeEvent& event) {
    Layout();
    // A stretched picture changes everywhere when the size does.
    if (stretch && backgroundBitmap != nullptr) {
        Refresh();
    }
    event.Skip();
}

// Never let the system clear the window: the paint handler draws all of it.
void BasicDialog::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicDialog, wxDialog)
    EVT_PAINT(BasicDialog::OnPaint)
    EVT_SIZE(BasicDialog::OnSize)
    EVT_ERASE_BACKGROUND(BasicDialog::OnEraseBackground)
wxEND_EVENT_TABLE()
