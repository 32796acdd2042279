#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <memory>

class wxDC;

// The drawing behind every skinned window's background: the picture at its
// own size from the client origin, or scaled over the whole client area.
// Scaling is costly, so the scaled copy is kept until the picture or the
// client size changes; a repaint at the same size only copies pixels.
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
    // The picture the kept copy was made from. Holding it keeps its data
    // alive, so a different picture can never look like this one.
    wxBitmap source;
    wxSize scaledSize;
    bool scaledWithMask = false;
    bool tried = false;  // a failed scaling is not retried for the same picture and size
    std::unique_ptr<wxBitmap> scaled;
    int scaleCount = 0;
};

// `picture` scaled to exactly `size`, area-averaged; with `keepMask` its mask
// is scaled to the same size (nearest pixel, so it stays sharp) and kept.
// Null for an invalid picture or an empty size.
std::unique_ptr<wxBitmap> ScaleSkinPicture(const wxBitmap& picture, const wxSize& size,
                                           bool keepMask);
