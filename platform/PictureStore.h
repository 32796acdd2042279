#pragma once

// Where a picture's pixels live. A wxBitmap here can keep its pixels as a
// cairo image surface, the very form the drawing layer paints from; a large
// picture kept that way, and drawn from that same surface, exists once in
// memory instead of once as the bitmap and again as its converted copy. These
// helpers keep opaque pictures in that one store. GUI thread only.

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <functional>

#include "platform/OwnedHandle.h"

namespace platform {

// An opaque width x height picture whose rows come from `readRows`, which
// fills `count` rows of 3 x width bytes (red, green, blue) each call, top row
// first, a few hundred kilobytes at a time; the pixels go straight into the
// bitmap's own store. An invalid bitmap when `readRows` fails or the store
// cannot be made.
wxBitmap ReadOpaquePicture(int width, int height,
                           const std::function<bool(unsigned char* rgb, int count)>& readRows);

// The bitmap's own store as an opaque cairo image surface (RGB24), made from
// its pixels the first time; from then on the bitmap holds its pixels only
// there. A new reference; null for an invalid, one-bit or alpha bitmap.
CairoSurfaceHandle OpaqueStoreOf(const wxBitmap& bitmap);

// wxBitmap::ConvertToImage, without leaving a second copy of the pixels kept
// in the bitmap: an opaque picture without a mask is read from its store.
wxImage ImageOfPicture(const wxBitmap& bitmap);

// The colours of a picture without alpha (its mask, if any, left aside)
// area-averaged to `size` straight from its store (a preview); an invalid
// image for any other bitmap or size.
wxImage ShrinkOpaquePicture(const wxBitmap& bitmap, const wxSize& size);

// Gives `bitmap` a mask opaque exactly where `alpha` (a byte a pixel, rows
// of the bitmap's width) is at least wxIMAGE_ALPHA_THRESHOLD, written
// straight into the mask's own store in one pass. False when the store
// cannot be made.
bool SetMaskFromAlpha(wxBitmap& bitmap, const unsigned char* alpha);

// The bitmap's mask at `size`, white where it is opaque and black where it is
// transparent, each pixel taken from the one under its centre, read straight
// from the mask's store; an invalid image for a bitmap without a mask.
wxImage ShrinkMask(const wxBitmap& bitmap, const wxSize& size);

}  // namespace platform
