/*
 * Lets a child look transparent by painting, in its own coordinates, what its nearest
 * skin-painting ancestor shows under it.
 */
#include "widgets/SkinPainter.h"

#include <wx/dc.h>
#include <wx/window.h>

void PaintParentSkin(wxWindow& child, wxDC& dc) {
    // The whole client area of the child.
    PaintParentSkin(child, dc, wxRect(wxPoint(0, 0), child.GetClientSize()));
}

void PaintParentSkin(wxWindow& child, wxDC& dc, const wxRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    // Walk up, adding each window's place in its parent's client area, until
    // a window that paints a skin; dialogs and frames end the walk.
    wxPoint offset(0, 0);
    wxWindow* window = &child;
    SkinPainter* painter = nullptr;
    // Starts as the direct parent, so its colour fills the area when no painter is found.
    wxWindow* painterWindow = child.GetParent();
    while (window->GetParent() != nullptr && !window->IsTopLevel()) {
        // Offsets add up along the walk: a child at (5,3) in a panel at (10,20) inside the painter
        // gets the offset (15,23).
        offset += window->GetPosition();
        wxWindow* parent = window->GetParent();
        painter = dynamic_cast<SkinPainter*>(parent);
        if (painter != nullptr) {
            painterWindow = parent;
            break;
        }
        window = parent;
    }

    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const wxPoint oldOrigin = dc.GetDeviceOrigin();
    wxRect area = rect;
    if (painter != nullptr) {
        area.Offset(offset);
        // Moving the device origin back by the offset lets the painter draw in its own coordinates
        // onto the child's pixels.
        dc.SetDeviceOrigin(oldOrigin.x - offset.x, oldOrigin.y - offset.y);
    }
    const wxColour colour = painterWindow != nullptr ? painterWindow->GetBackgroundColour()
                                                     : child.GetBackgroundColour();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(area);
    if (painter != nullptr) {
        painter->DrawBackground(dc, area);
        // Restored right after the painter draws, so the pen and brush restore below happens under
        // the original origin.
        dc.SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}
