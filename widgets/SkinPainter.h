#pragma once

class wxDC;
class wxRect;
class wxWindow;

// A window that paints a skin (its background picture or colour) under its
// children. GTK cannot read back what the screen shows, so picture buttons,
// tool strips, static pictures and texts look transparent by asking the
// nearest such parent to paint their area before they draw themselves.
class SkinPainter {
public:
    virtual ~SkinPainter() = default;
    // Draws the part of the skin that falls into `rect` (this window's client
    // coordinates) into `dc`, whose logical coordinates are this window's.
    virtual void DrawBackground(wxDC& dc, const wxRect& rect) = 0;
};

// Paints what lies under `child` into `dc` (the child's own client
// coordinates): the nearest ancestor that is a SkinPainter draws its skin
// there, over that ancestor's background colour; without such an ancestor the
// area is filled with the parent's background colour. Top-level windows end
// the search. The dc's pen, brush and device origin are left as they were.
void PaintParentSkin(wxWindow& child, wxDC& dc);
// The same for the part `rect` of the child's client area only.
void PaintParentSkin(wxWindow& child, wxDC& dc, const wxRect& rect);
