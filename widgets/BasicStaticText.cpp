#include "widgets/BasicStaticText.h"

#include <wx/dcclient.h>

#include "widgets/SkinPainter.h"

BasicStaticText::BasicStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style, "message") {
    // Bound after the generic control's own painting, so these run first and
    // keep it from painting (neither skips).
    Bind(wxEVT_PAINT, &BasicStaticText::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &BasicStaticText::OnEraseBackground, this);
}

BasicStaticText::~BasicStaticText() = default;

void BasicStaticText::DrawLabel(wxDC& dc) {
    PaintParentSkin(*this, dc);
    const wxRect client = GetClientRect();
    dc.SetBackgroundMode(backgroundMode);
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetFont(GetFont());
    dc.DrawText(GetLabel(), client.GetTopLeft());
}

void BasicStaticText::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawLabel(dc);
}

// The paint handler covers the whole control; clearing first would flicker.
void BasicStaticText::OnEraseBackground(wxEraseEvent&) {}
