#include "platform/PictureCache.h"

#include <wx/image.h>
#include <wx/rawbmp.h>

#include <algorithm>

#include "platform/PictureStore.h"
#include "platform/PixelResample.h"

namespace platform {

namespace {

// Enough for the pictures of a label and their previews. Opaque pictures are
// drawn from their own bitmaps and cost the cache nothing; the budget is for
// the shrunk copies and the converted transparent pictures, and stays well
// below what a whole print may use.
constexpr std::size_t kMaxEntries = 96;
constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

std::size_t SurfaceBytes(cairo_surface_t* s) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(s));
}

// An opaque picture copied from the bitmap's own pixels in one pass, where
// going through a wxImage takes three passes and two large allocations: every
// resize of a window converts a new window-sized backdrop. Null when the
// pixels cannot be reached that way.
CairoSurfaceHandle OpaqueSurfaceFromBitmap(const wxBitmap& bitmap) {
    wxBitmap shared(bitmap);  // raw access wants a non-const bitmap; the data stays shared
    wxNativePixelData pixels(shared);
    if (!pixels) {
        return nullptr;
    }
    const int w = pixels.GetWidth();
    const int h = pixels.GetHeight();
    CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    wxNativePixelData::Iterator row(pixels);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        wxNativePixelData::Iterator p = row;
        for (int x = 0; x < w; ++x, ++p) {
            out[x] = 0xff000000u | std::uint32_t{p.Red()} << 16 | std::uint32_t{p.Green()} << 8 |
                     std::uint32_t{p.Blue()};
        }
        row.OffsetY(pixels, 1);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The picture shrunk by 2^level when the level divides both sides: every
// level pixel is the rounded mean of its square of picture pixels, which is
// what ResamplePixels gives there (its weights are then exact powers of two),
// at a fraction of the cost: no taps, one pass. False, with nothing written,
// for sides the level does not divide.
bool ShrinkByExactLevel(const unsigned char* src, int width, int height, int srcStride,
                        unsigned char* dst, int dstStride, int level) {
    const int factor = 1 << level;
    // 255 x 4^level must fit the sums.
    if (level < 1 || level > 8 || width % factor != 0 || height % factor != 0) {
        return false;
    }
    const int outWidth = width / factor;
    const int outHeight = height / factor;
    if (level == 1) {
        // The canvas's level, two rows into one a word at a time: the four
        // channels are summed two at a time in 16-bit lanes, which hold the
        // sum of four bytes and the rounding.
        constexpr std::uint32_t kLanes = 0x00ff00ffu;
        constexpr std::uint32_t kRound = 0x00020002u;
        for (int y = 0; y < outHeight; ++y) {
            const auto* top = reinterpret_cast<const std::uint32_t*>(
                src + static_cast<std::size_t>(2 * y) * srcStride);
            const auto* bottom = reinterpret_cast<const std::uint32_t*>(
                src + static_cast<std::size_t>(2 * y + 1) * srcStride);
            auto* out =
                reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dstStride);
            for (int x = 0; x < outWidth; ++x) {
                const std::uint32_t a = top[2 * x], b = top[2 * x + 1];
                const std::uint32_t c = bottom[2 * x], d = bottom[2 * x + 1];
                const std::uint32_t even =
                    (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kRound;
                const std::uint32_t odd = (a >> 8 & kLanes) + (b >> 8 & kLanes) +
                                          (c >> 8 & kLanes) + (d >> 8 & kLanes) + kRound;
                out[x] = (even >> 2 & kLanes) | (odd >> 2 & kLanes) << 8;
            }
        }
        return true;
    }
    const std::uint32_t half = std::uint32_t{1} << (2 * level - 1);
    if (level <= 4) {
        // The print view's levels, in 16-bit lanes as above (255 x 4^4 and
        // the rounding still fit one): the square's rows summed column by
        // column along whole rows, then its columns.
        constexpr std::uint32_t kLanes = 0x00ff00ffu;
        const std::uint32_t round = half << 16 | half;
        std::vector<std::uint32_t> even(static_cast<std::size_t>(width));
        std::vector<std::uint32_t> odd(static_cast<std::size_t>(width));
        for (int y = 0; y < outHeight; ++y) {
            std::fill(even.begin(), even.end(), 0u);
            std::fill(odd.begin(), odd.end(), 0u);
            for (int k = 0; k < factor; ++k) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    src + static_cast<std::size_t>(y * factor + k) * srcStride);
                for (int x = 0; x < width; ++x) {
                    even[x] += row[x] & kLanes;
                    odd[x] += row[x] >> 8 & kLanes;
                }
            }
            auto* out =
                reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dstStride);
            for (int x = 0; x < outWidth; ++x) {
                std::uint32_t e = round, o = round;
                for (int i = x * factor; i < (x + 1) * factor; ++i) {
                    e += even[i];
                    o += odd[i];
                }
                out[x] = (e >> 2 * level & kLanes) | (o >> 2 * level & kLanes) << 8;
            }
        }
        return true;
    }
    // Columns summed over the square's rows first, along whole rows (which
    // vectorises), then the square's columns of each level pixel.
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < outHeight; ++y) {
        std::fill(columns.begin(), columns.end(), 0u);
        for (int k = 0; k < factor; ++k) {
            const unsigned char* row = src + static_cast<std::size_t>(y * factor + k) * srcStride;
            for (std::size_t v = 0; v < columns.size(); ++v) {
                columns[v] += row[v];
            }
        }
        unsigned char* out = dst + static_cast<std::size_t>(y) * dstStride;
        const std::uint32_t* square = columns.data();
        for (int x = 0; x < outWidth; ++x, out += 4) {
            for (int c = 0; c < 4; ++c) {
                std::uint32_t sum = 0;
                for (int i = 0; i < factor; ++i) {
                    sum += square[i * 4 + c];
                }
                out[c] = static_cast<unsigned char>((sum + half) >> (2 * level));
            }
            square += 4 * factor;
        }
    }
    return true;
}

}  // namespace

CairoSurfaceHandle CreateSurfaceFromBitmap(const wxBitmap& bitmap, bool useMask) {
    if (!bitmap.IsOk() || bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) {
        return nullptr;
    }
    if (bitmap.GetDepth() != 1 && !bitmap.HasAlpha() && (!useMask || bitmap.GetMask() == nullptr)) {
        if (CairoSurfaceHandle surface = OpaqueSurfaceFromBitmap(bitmap)) {
            return surface;
        }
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
    CairoSurfaceHandle surface(cairo_image_surface_create(format, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    const unsigned char mr = masked ? image.GetMaskRed() : 0;
    const unsigned char mg = masked ? image.GetMaskGreen() : 0;
    const unsigned char mb = masked ? image.GetMaskBlue() : 0;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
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
    cairo_surface_mark_dirty(surface.get());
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
    totalBytes -= e.bytes;
    e.sized.reset();
    e.part.reset();
    e.surface.reset();
    e.levels.clear();
    e.bytes = 0;
}

PictureCache::Entry* PictureCache::Find(const wxBitmap& bitmap, bool useMask) {
    if (!bitmap.IsOk()) {
        return nullptr;
    }
    if (useMask && bitmap.GetMask() == nullptr && !bitmap.HasAlpha()) {
        // Nothing to be transparent: the same surface as without the mask, so
        // one entry serves both (a picture both shown and printed is
        // converted once).
        useMask = false;
    }
    const wxObjectRefData* key = bitmap.GetRefData();
    for (Entry& e : entries) {
        if (e.useMask == useMask && e.bitmap.GetRefData() == key) {
            e.lastUse = ++clock;
            return &e;
        }
    }
    // An opaque picture is drawn from the bitmap's own store: the entry adds
    // no pixels of its own, so a large photograph is held once.
    CairoSurfaceHandle surface = useMask ? nullptr : OpaqueStoreOf(bitmap);
    const bool shared = surface != nullptr;
    if (!surface) {
        surface = CreateSurfaceFromBitmap(bitmap, useMask);
    }
    if (!surface) {
        return nullptr;
    }
    Entry e;
    e.bitmap = bitmap;
    e.useMask = useMask;
    e.bytes = shared ? 0 : SurfaceBytes(surface.get());
    e.surface = std::move(surface);
    e.lastUse = ++clock;
    totalBytes += e.bytes;
    entries.push_back(std::move(e));
    Trim();
    return &entries.back();
}

void PictureCache::Trim() {
    // An entry whose bitmap only the cache still holds can never be asked for
    // again (a window's replaced backdrop, a picture since changed): drop it
    // at once rather than let it wait for the budget.
    for (auto it = entries.begin(); it + 1 < entries.end();) {
        const wxObjectRefData* data = it->bitmap.GetRefData();
        if (data != nullptr && data->GetRefCount() == 1) {
            Release(*it);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    // Drop the least recently used entries, but never the newest one.
    while (entries.size() > 1 && (entries.size() > kMaxEntries || totalBytes > kMaxBytes)) {
        auto oldest =
            std::min_element(entries.begin(), entries.end() - 1,
                             [](const Entry& l, const Entry& r) { return l.lastUse < r.lastUse; });
        Release(*oldest);
        entries.erase(oldest);
    }
}

void PictureCache::DropShrunk(Entry& e) {
    std::size_t freed = 0;
    for (const CairoSurfaceHandle& level : e.levels) {
        freed += level ? SurfaceBytes(level.get()) : 0;
    }
    freed += e.sized ? SurfaceBytes(e.sized.get()) : 0;
    e.levels.clear();
    e.sized.reset();
    e.bytes -= freed;
    totalBytes -= freed;
}

cairo_surface_t* PictureCache::Get(const wxBitmap& bitmap, bool useMask) {
    Entry* e = Find(bitmap, useMask);
    return e ? e->surface.get() : nullptr;
}

cairo_surface_t* PictureCache::GetLevel(const wxBitmap& bitmap, bool useMask, int level) {
    Entry* e = Find(bitmap, useMask);
    if (!e) {
        return nullptr;
    }
    cairo_surface_t* const full = e->surface.get();
    if (level <= 0) {
        return full;
    }
    if (static_cast<int>(e->levels.size()) < level) {
        e->levels.resize(level);
    }
    CairoSurfaceHandle& slot = e->levels[level - 1];
    if (!slot) {
        const int w = cairo_image_surface_get_width(full);
        const int h = cairo_image_surface_get_height(full);
        const int lw = std::max(1, (w + (1 << level) - 1) >> level);
        const int lh = std::max(1, (h + (1 << level) - 1) >> level);
        CairoSurfaceHandle s(
            cairo_image_surface_create(cairo_image_surface_get_format(full), lw, lh));
        cairo_surface_flush(full);
        if (!ShrinkByExactLevel(cairo_image_surface_get_data(full), w, h,
                                cairo_image_surface_get_stride(full),
                                cairo_image_surface_get_data(s.get()),
                                cairo_image_surface_get_stride(s.get()), level)) {
            ResamplePixels(cairo_image_surface_get_data(full), w, h,
                           cairo_image_surface_get_stride(full),
                           cairo_image_surface_get_data(s.get()), lw, lh,
                           cairo_image_surface_get_stride(s.get()), 4);
        }
        cairo_surface_mark_dirty(s.get());
        e->bytes += SurfaceBytes(s.get());
        totalBytes += SurfaceBytes(s.get());
        slot = std::move(s);
    }
    return slot.get();
}

cairo_surface_t* PictureCache::GetSized(const wxBitmap& bitmap, bool useMask, int width,
                                        int height) {
    Entry* e = Find(bitmap, useMask);
    if (!e) {
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(e->surface.get());
    const int h = cairo_image_surface_get_height(e->surface.get());
    width = std::clamp(width, 1, w);
    height = std::clamp(height, 1, h);
    if (width == w && height == h) {
        return e->surface.get();
    }
    if (e->sized && cairo_image_surface_get_width(e->sized.get()) == width &&
        cairo_image_surface_get_height(e->sized.get()) == height) {
        return e->sized.get();
    }
    // The smallest halving level still at least the wanted size on both sides.
    int level = 0;
    while (level < 30 && ((w + (2 << level) - 1) >> (level + 1)) >= width &&
           ((h + (2 << level) - 1) >> (level + 1)) >= height) {
        ++level;
    }
    cairo_surface_t* from = GetLevel(bitmap, useMask, level);
    e = Find(bitmap, useMask);  // GetLevel may have trimmed others, never this one
    if (!from || !e) {
        return nullptr;
    }
    CairoSurfaceHandle s(cairo_image_surface_create(
        cairo_image_surface_get_format(e->surface.get()), width, height));
    cairo_surface_flush(from);
    ResamplePixels(cairo_image_surface_get_data(from), cairo_image_surface_get_width(from),
                   cairo_image_surface_get_height(from), cairo_image_surface_get_stride(from),
                   cairo_image_surface_get_data(s.get()), width, height,
                   cairo_image_surface_get_stride(s.get()), 4);
    cairo_surface_mark_dirty(s.get());
    if (e->sized) {
        e->bytes -= SurfaceBytes(e->sized.get());
        totalBytes -= SurfaceBytes(e->sized.get());
    }
    e->bytes += SurfaceBytes(s.get());
    totalBytes += SurfaceBytes(s.get());
    e->sized = std::move(s);
    return e->sized.get();
}

cairo_surface_t* PictureCache::GetPart(const wxBitmap& bitmap, bool useMask,
                                       cairo_rectangle_int_t* part) {
    Entry* e = Find(bitmap, useMask);
    if (!e) {
        return nullptr;
    }
    // A part is asked for by a print: the file will copy the part once more
    // when it is written. The shrunk copies made for the screen (the canvas's
    // halving level alone is a quarter of the picture) are not drawn from
    // until the screen is drawn at a new size, and are made again then.
    DropShrunk(*e);
    const cairo_rectangle_int_t& kept = e->partRect;
    if (e->part && kept.x <= part->x && kept.y <= part->y &&
        kept.x + kept.width >= part->x + part->width &&
        kept.y + kept.height >= part->y + part->height) {
        *part = kept;
        return e->part.get();
    }
    // An image over the picture's own rows rather than a cairo subsurface: a
    // PDF copies a subsurface's pixels into an image of their own before it
    // writes them, and would hold the part twice.
    cairo_surface_t* full = e->surface.get();
    const int w = cairo_image_surface_get_width(full);
    const int h = cairo_image_surface_get_height(full);
    const int right = std::min(part->x + part->width, w);
    const int bottom = std::min(part->y + part->height, h);
    part->x = std::clamp(part->x, 0, w);
    part->y = std::clamp(part->y, 0, h);
    part->width = std::max(0, right - part->x);
    part->height = std::max(0, bottom - part->y);
    // No flush: an image surface has nothing pending, and a flush would make
    // cairo copy the whole picture for a PDF page that already painted it.
    const int stride = cairo_image_surface_get_stride(full);
    const cairo_format_t format = cairo_image_surface_get_format(full);
    unsigned char* corner = cairo_image_surface_get_data(full) +
                            static_cast<std::size_t>(part->y) * stride +
                            static_cast<std::size_t>(part->x) * 4;
    e->part.reset(
        cairo_image_surface_create_for_data(corner, format, part->width, part->height, stride));
    e->partRect = *part;
    return e->part.get();
}

}  // namespace platform
