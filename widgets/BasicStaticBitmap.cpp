#include "widgets/BasicStaticBitmap.h"

#include <wx/dcclient.h>

#include "widgets/SkinPainter.h"

BasicStaticBitmap::BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticBitmap(parent, id, bitmap, pos, size, style, "message") {
    // Bound after the generic control's own painting, so these run first and
    // keep it from painting (neither skips).
    Bind(wxEVT_PAINT, &BasicStaticBitmap::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &BasicStaticBitmap::OnEraseBackground, this);
}

BasicStaticBitmap::~BasicStaticBitmap() = default;

void BasicStaticBitmap::DrawPicture(wxDC& dc) {
    PaintParentSkin(*this, dc);
    const wxBitmap picture = GetBitmap();
    if (picture.IsOk()) {
        dc.DrawBitmap(picture, 0, 0, true);
    }
}

void BasicStaticBitmap::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawPicture(dc);
}

// The paint handler covers the whole control; clearing first would flicker.
void BasicStaticBitmap::OnEraseBackground(wxEraseEvent&) {}
