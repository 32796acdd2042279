#include "widgets/Skinned.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

template <class Base>
void Skinned<Base>::DrawBackground(wxDC& dc, const wxRect& rect) {
    skin.Draw(dc, rect, backgroundBitmap.get(), this->GetClientSize(), stretch, true);
}

template <class Base>
void Skinned<Base>::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

template <class Base>
void Skinned<Base>::OnPaint(wxPaintEvent&) {
    // Children draw themselves over this.
    wxPaintDC dc(this);
    PaintBackground(dc);
}

template <class Base>
void Skinned<Base>::OnSize(wxSizeEvent& event) {
    // A stretched picture changes everywhere when the size does.
    if (stretch && backgroundBitmap != nullptr) {
        this->Refresh();
    }
    event.Skip();
}

// Never let the system clear the window: the paint handler draws all of it.
template <class Base>
void Skinned<Base>::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE_TEMPLATE1(Skinned, Base, Base)
    EVT_PAINT(Skinned<Base>::OnPaint)
    EVT_SIZE(Skinned<Base>::OnSize)
    EVT_ERASE_BACKGROUND(Skinned<Base>::OnEraseBackground)
wxEND_EVENT_TABLE()

// Made here, after every member, for the bases the skinned windows use.
template class Skinned<wxWindow>;
template class Skinned<wxPanel>;
template class Skinned<wxDialog>;
template class Skinned<wxScrolledWindow>;
template class Skinned<wxControl>;
