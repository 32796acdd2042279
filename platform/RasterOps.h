#pragma once

// The raster operations that device contexts here lack (GTK 3 DCs draw nothing
// for AND and SET), done on pixels.

#include <cairo.h>
#include <wx/image.h>

#include <cstdint>

namespace platform {

enum class RasterOp {
    Copy,  // the source's colour
    And,   // bitwise AND of the source's colour with the target's
    Set,   // white
};

// Applies `op` with the source's top-left corner at (x, y) of the target, on
// the pixels where the source is opaque (with `useMask`: outside its mask and
// where its alpha is at least half; without: everywhere). Pixels outside the
// target are skipped. The target's own alpha and mask are left as they are.
void ApplyRasterOp(wxImage& target, const wxImage& source, int x, int y, RasterOp op, bool useMask);

// AND of the colour of `picture` (premultiplied ARGB32 words) into `target`
// (ARGB32 or RGB24 words) wherever the picture has any coverage; the target's
// alpha byte is kept. Strides in bytes.
void AndPixels(const std::uint32_t* picture, int pictureStride, std::uint32_t* target,
               int targetStride, int width, int height);

// The pixels of a cairo image surface (RGB24 or ARGB32) as a wxImage, with
// alpha for ARGB32.
wxImage ImageFromSurface(cairo_surface_t* surface);

}  // namespace platform
