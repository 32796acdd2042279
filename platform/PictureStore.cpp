#include "platform/PictureStore.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

bool HasOpaqueStore(const wxBitmap& bitmap) {
    return bitmap.IsOk() && bitmap.GetDepth() != 1 && !bitmap.HasAlpha() && bitmap.GetWidth() > 0 &&
           bitmap.GetHeight() > 0;
}

// The bitmap's own surface, a new reference; null when it is not an opaque
// image surface.
CairoSurfaceHandle StoreOf(const wxBitmap& bitmap) {
    if (!HasOpaqueStore(bitmap)) {
        return nullptr;
    }
    // The context is made on the bitmap's own surface; making it turns the
    // bitmap's pixels into that surface once and drops every other copy the
    // bitmap kept.
    const CairoContextHandle cr(bitmap.CairoCreate());
    if (!cr) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_get_target(cr.get());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        return nullptr;
    }
    return CairoSurfaceHandle(cairo_surface_reference(surface));
}

}  // namespace

wxBitmap ReadOpaquePicture(int width, int height,
                           const std::function<bool(unsigned char* rgbRow)>& readRow) {
    wxBitmap bitmap;
    if (width <= 0 || height <= 0 || !bitmap.Create(width, height, 24)) {
        return wxBitmap();
    }
    // A bitmap made this way has no pixels yet: its store is made here, as
    // the surface, with nothing to copy into it.
    const CairoSurfaceHandle surface = StoreOf(bitmap);
    if (!surface) {
        return wxBitmap();
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (!readRow(row.data())) {
            return wxBitmap();
        }
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        const unsigned char* in = row.data();
        for (int x = 0; x < width; ++x, in += 3) {
            out[x] = 0xff000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 |
                     std::uint32_t{in[2]};
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return bitmap;
}

CairoSurfaceHandle OpaqueStoreOf(const wxBitmap& bitmap) {
    CairoSurfaceHandle surface = StoreOf(bitmap);
    if (!surface) {
        return nullptr;
    }
    // Cairo leaves the unused top byte of an opaque pixel as drawing left
    // it; the program's own pixel loops read it as opacity, so it is set.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            row[x] |= 0xff000000u;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

wxImage ImageOfPicture(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    if (HasOpaqueStore(bitmap)) {
        // The conversion keeps the pixels it read in the bitmap; only the
        // store stays.
        StoreOf(bitmap);
    }
    return image;
}

}  // namespace platform
