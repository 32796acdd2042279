#pragma once

class wxDC;
class wxRect;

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
