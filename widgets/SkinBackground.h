#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <memory>

#include "platform/OwnedHandle.h"

class wxDC;

// The drawing behind every skinned window's background: the picture at its
// own size from the client origin, or scaled over the whole client area.
// Scaling is costly, so the scaled copy is kept until the picture or the
// client size changes; a repaint at the same size only copies pixels. Drawn
// through cairo, the copy is scaled straight into the one surface cairo
// paints from: a scaled bitmap would hold its pixels twice (the toolkit's
// pixel buffer and the surface it makes from it at the first paint), and
// making both costs more than the scaling itself.
class SkinBackground {
public:
    // Draws the part of `picture` that falls into `rect` (client coordinates)
    // into `dc`. A null or invalid picture, an empty rectangle or, when
    // stretched, an empty client area draw nothing. With `useMask` the
    // picture's transparent pixels leave what `dc` already shows.
    void Draw(wxDC& dc, const wxRect& rect, const wxBitmap* picture, const wxSize& clientSize,
              bool stretch, bool useMask);

    // `picture` scaled to `size` (with its mask scaled too when `keepMask`),
    // made once and kept for the next calls with the same picture and size.
    // Null when it cannot be made (invalid picture, empty size).
    const wxBitmap* Scaled(const wxBitmap& picture, const wxSize& size, bool keepMask);

    // How many scaled copies were made so far.
    int GetScaleCount() const { return scaleCount; }

private:
    // `picture` scaled to `size` as a cairo surface, kept like the bitmap
    // copy; with `keepMask` the mask's transparent pixels are transparent.
    cairo_surface_t* ScaledSurface(const wxBitmap& picture, const wxSize& size, bool keepMask);
    // Forgets the kept copies unless they were made from `picture` at `size`.
    void Keep(const wxBitmap& picture, const wxSize& size, bool keepMask);

    // The picture the kept copy was made from. Holding it keeps its data
    // alive, so a different picture can never look like this one.
    wxBitmap source;
    wxSize scaledSize;
    bool scaledWithMask = false;
    bool kept = false;   // source, scaledSize and scaledWithMask name the kept copies
    bool tried = false;  // a failed scaling is not retried for the same picture and size
    bool triedSurface = false;
    std::unique_ptr<wxBitmap> scaled;
    platform::CairoSurfaceHandle scaledSurface;
    int scaleCount = 0;
};

// `picture` scaled to exactly `size`, area-averaged; with `keepMask` its mask
// is scaled to the same size (nearest pixel, so it stays sharp) and kept.
// Null for an invalid picture or an empty size.
std::unique_ptr<wxBitmap> ScaleSkinPicture(const wxBitmap& picture, const wxSize& size,
                                           bool keepMask);
