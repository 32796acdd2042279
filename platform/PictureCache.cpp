#include "platform/PictureCache.h"

#include <wx/image.h>

#include <algorithm>

#include "platform/PixelResample.h"

namespace platform {

namespace {

// Enough for the pictures of a label and their previews; a label's few large
// photographs are what the byte budget is about.
constexpr std::size_t kMaxEntries = 96;
constexpr std::size_t kMaxBytes = 256u * 1024u * 1024u;

std::size_t SurfaceBytes(cairo_surface_t* s) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(s));
}

}  // namespace

cairo_surface_t* CreateSurfaceFromBitmap(const wxBitmap& bitmap, bool useMask) {
    if (!bitmap.IsOk() || bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) {
        return nullptr;
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) {
        return nullptr;
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const bool masked = useMask && image.HasMask();
    const bool alpha = useMask && image.HasAlpha();
    const cairo_format_t format = (masked || alpha) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    cairo_surface_t* surface = cairo_image_surface_create(format, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    const unsigned char mr = masked ? image.GetMaskRed() : 0;
    const unsigned char mg = masked ? image.GetMaskGreen() : 0;
    const unsigned char mb = masked ? image.GetMaskBlue() : 0;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x, rgb += 3) {
            std::uint32_t r = rgb[0], g = rgb[1], b = rgb[2];
            std::uint32_t alphaValue = a ? *a++ : 255;
            if (masked && rgb[0] == mr && rgb[1] == mg && rgb[2] == mb) {
                alphaValue = 0;
            }
            if (alphaValue != 255) {
                // Cairo wants premultiplied colour.
                r = (r * alphaValue + 127) / 255;
                g = (g * alphaValue + 127) / 255;
                b = (b * alphaValue + 127) / 255;
            }
            out[x] = alphaValue << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

PictureCache::~PictureCache() {
    Clear();
}

void PictureCache::Clear() {
    for (Entry& e : entries) {
        Release(e);
    }
    entries.clear();
    totalBytes = 0;
}

void PictureCache::Release(Entry& e) {
    if (e.surface) {
        cairo_surface_destroy(e.surface);
    }
    for (cairo_surface_t* s : e.levels) {
        if (s) {
            cairo_surface_destroy(s);
        }
    }
    totalBytes -= e.bytes;
    e.surface = nullptr;
    e.levels.clear();
    e.bytes = 0;
}

PictureCache::Entry* PictureCache::Find(const wxBitmap& bitmap, bool useMask) {
    if (!bitmap.IsOk()) {
        return nullptr;
    }
    const wxObjectRefData* key = bitmap.GetRefData();
    for (Entry& e : entries) {
        if (e.useMask == useMask && e.bitmap.GetRefData() == key) {
            e.lastUse = ++clock;
            return &e;
        }
    }
    cairo_surface_t* surface = CreateSurfaceFromBitmap(bitmap, useMask);
    if (!surface) {
        return nullptr;
    }
    Entry e;
    e.bitmap = bitmap;
    e.useMask = useMask;
    e.surface = surface;
    e.bytes = SurfaceBytes(surface);
    e.lastUse = ++clock;
    totalBytes += e.bytes;
    entries.push_back(std::move(e));
    Trim();
    return &entries.back();
}

void PictureCache::Trim() {
    // Drop the least recently used entries, but never the newest one.
    while (entries.size() > 1 && (entries.size() > kMaxEntries || totalBytes > kMaxBytes)) {
        auto oldest =
            std::min_element(entries.begin(), entries.end() - 1,
                             [](const Entry& l, const Entry& r) { return l.lastUse < r.lastUse; });
        Release(*oldest);
        entries.erase(oldest);
    }
}

cairo_surface_t* PictureCache::Get(const wxBitmap& bitmap, bool useMask) {
    Entry* e = Find(bitmap, useMask);
    return e ? e->surface : nullptr;
}

cairo_surface_t* PictureCache::GetLevel(const wxBitmap& bitmap, bool useMask, int level) {
    Entry* e = Find(bitmap, useMask);
    if (!e) {
        return nullptr;
    }
    if (level <= 0) {
        return e->surface;
    }
    if (static_cast<int>(e->levels.size()) < level) {
        e->levels.resize(level, nullptr);
    }
    cairo_surface_t*& slot = e->levels[level - 1];
    if (!slot) {
        const int w = cairo_image_surface_get_width(e->surface);
        const int h = cairo_image_surface_get_height(e->surface);
        const int lw = std::max(1, (w + (1 << level) - 1) >> level);
        const int lh = std::max(1, (h + (1 << level) - 1) >> level);
        cairo_surface_t* s =
            cairo_image_surface_create(cairo_image_surface_get_format(e->surface), lw, lh);
        cairo_surface_flush(e->surface);
        ResamplePixels(cairo_image_surface_get_data(e->surface), w, h,
                       cairo_image_surface_get_stride(e->surface), cairo_image_surface_get_data(s),
                       lw, lh, cairo_image_surface_get_stride(s), 4);
        cairo_surface_mark_dirty(s);
        slot = s;
        e->bytes += SurfaceBytes(s);
        totalBytes += SurfaceBytes(s);
    }
    return slot;
}

}  // namespace platform
