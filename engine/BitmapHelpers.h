#pragma once

// Scale factors that fit a picture into a box or make it cover one, and the
// picture operations every part of the program shares: a scaled copy, a solid
// fill, and the composition of two masked pictures with logical functions.
// GUI thread only (bitmaps are GUI-thread objects); the factors are pure maths.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>

#include <memory>

// The factor that makes a width x height picture fit inside the box less its
// margins (each subtracted once from the box's width and height). A size that
// already equals the inner box gives exactly 1. Sides of 0 or less, and boxes
// no bigger than their margins, have no meaningful factor and give 0.
double GetFitScale(int width, int height, int boxWidth, int boxHeight, int marginX, int marginY);
// The factor that makes the picture cover the box less its margins; the same
// degenerate cases give 0.
double GetCoverScale(int width, int height, int boxWidth, int boxHeight, int marginX, int marginY);

// A copy of `picture` resized to floor(w * fx + 0.5) by floor(h * fy + 0.5):
// area-averaged (at least halftone quality) for colour pictures, nearest
// neighbour for one-bit pictures so they stay exactly black and white. The
// copy has no mask. Null for an invalid picture, or when a side would round to
// 0 pixels or the copy would be unreasonably large.
std::unique_ptr<wxBitmap> ScaleBitmap(const wxBitmap& picture, float fx, float fy);

// Fills the whole picture with `colour`; its mask, if any, is kept.
void FillBitmap(wxBitmap& picture, const wxColour& colour);

// Draws `source` onto `target` with its top-left corner at (x, y) using the
// logical function `function`: wxCOPY, wxAND and wxSET (white wherever the
// source is opaque) are done on pixels; any other function leaves the target
// alone. With `useMask` the source's mask (or alpha) limits it to its opaque
// pixels. The target keeps its depth and mask.
void BlitPixels(wxBitmap& target, const wxBitmap& source, int x, int y,
                wxRasterOperationMode function, bool useMask);

// Draws `first`, then `second`, each at (0, 0) over the target's full size,
// with its own logical function and through its own mask.
void ComposeMasked(const wxBitmap& first, const wxBitmap& second, wxBitmap& target,
                   wxRasterOperationMode firstFunction, wxRasterOperationMode secondFunction);
