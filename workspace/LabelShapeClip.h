#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

class wxDC;

// The outline of a label's shape as rectangles in form pixels, traced once
// from the form's one-bit mask: the printer is clipped with these as a path at
// device resolution, so the clip costs the same memory at any resolution (a
// mask scaled to 1200 dpi would take hundreds of megabytes) and, unlike a
// region, is honoured by every cairo-based device context.
class LabelShapeClip {
public:
    // The white (label) area of `mask`; rows with the same runs as the row
    // above extend its rectangles. An invalid mask gives no rectangles.
    void Trace(const wxBitmap& mask);
    // Whether the rectangles were traced from this very picture.
    bool IsTracedFrom(const wxBitmap& mask) const;

    const std::vector<wxRect>& GetRectangles() const { return rectangles; }
    wxSize GetMaskSize() const { return maskSize; }

private:
    std::vector<wxRect> rectangles;
    wxSize maskSize;
    wxBitmap source;  // shares the traced picture's data, so the key stays valid
};

// Clips `dc` to a traced shape scaled to `size` device pixels with its
// top-left corner at the current logical (0, 0), applied after the context's
// own scale and origin. Each edge falls on a whole device pixel, rounded as a
// nearest-neighbour scaling of the mask would place it. The clip ends with the
// scope. A context without cairo is clipped to the rectangle instead.
class ScopedShapeClip {
public:
    ScopedShapeClip(wxDC& dc, const LabelShapeClip& shape, const wxSize& size);
    ~ScopedShapeClip();
    ScopedShapeClip(const ScopedShapeClip&) = delete;
    ScopedShapeClip& operator=(const ScopedShapeClip&) = delete;

private:
    wxDC& dc;
    void* cairo = nullptr;  // the context the clip was pushed on; not owned
};
