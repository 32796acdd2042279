/*
 * Draws the panel's background, which the constructor sets to stretch: the background picture
 * scaled over the rectangle when one is set, otherwise a solid fill in the background colour.
 */
#include "widgets/BasicPanel.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

BasicPanel::BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : Skinned(parent, id, pos, size, style, "panel") {
    stretch = true;
    SetAutoLayout(true);
}

void BasicPanel::DrawBackground(wxDC& dc, const wxRect& rect) {
    if (backgroundBitmap != nullptr) {
        skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), true, false);
        return;
    }
    // The pen and brush are put back afterwards, so whoever draws on this DC next keeps its own.
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}
