#include "platform/PictureStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/PixelResample.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "ReadOpaquePicture takes three-byte pixels as little-endian words");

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

// Asks for huge pages under the whole 2 MiB blocks of `bytes` at `data`,
// memory nothing has touched yet. A photograph's store is the largest block a
// label needs, and each of its 4 KiB pages costs a page fault on first touch:
// a 3000 x 2000 picture takes about 6000 of them, a large share of opening a
// label in a fresh process; in huge pages it takes a dozen. Advice only:
// where huge pages are off nothing changes.
void AdviseHugePages(unsigned char* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace

wxBitmap ReadOpaquePicture(int width, int height,
                           const std::function<bool(unsigned char* rgb, int count)>& readRows) {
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
    AdviseHugePages(data, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Rows in blocks: a read per row would cost a system call per row.
    constexpr std::size_t kBlockBytes = 256 * 1024;
    const int blockRows = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / rowBytes));
    // One spare byte after the rows: each pixel is taken as a four-byte word.
    std::vector<unsigned char> block(rowBytes * std::min(blockRows, height) + 1);
    for (int first = 0; first < height; first += blockRows) {
        const int count = std::min(blockRows, height - first);
        if (!readRows(block.data(), count)) {
            return wxBitmap();
        }
        const unsigned char* in = block.data();
        for (int y = first; y < first + count; ++y) {
            auto* out =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < width; ++x, in += 3) {
                // Red, green, blue and the next pixel's red, read as one
                // little-endian word and reversed, put red at the top; the
                // shift drops the fourth byte for the opaque top byte: a
                // third fewer instructions than a byte at a time.
                std::uint32_t word;
                std::memcpy(&word, in, sizeof word);
                out[x] = 0xff000000u | __builtin_bswap32(word) >> 8;
            }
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
    // Looked at before it is written: a picture read from a file already has
    // it everywhere, and writing it again would dirty every page of a large
    // picture for nothing.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    bool changed = false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint32_t all = 0xffffffffu;
        for (int x = 0; x < width; ++x) {
            all &= row[x];
        }
        if ((all & 0xff000000u) != 0xff000000u) {
            for (int x = 0; x < width; ++x) {
                row[x] |= 0xff000000u;
            }
            changed = true;
        }
    }
    if (changed) {
        cairo_surface_mark_dirty(surface.get());
    }
    return surface;
}

wxImage ImageOfPicture(const wxBitmap& bitmap) {
    const CairoSurfaceHandle store =
        bitmap.IsOk() && bitmap.GetMask() == nullptr ? OpaqueStoreOf(bitmap) : nullptr;
    if (!store) {
        wxImage image = bitmap.ConvertToImage();
        if (HasOpaqueStore(bitmap)) {
            // The conversion keeps the pixels it read in the bitmap; only
            // the store stays.
            StoreOf(bitmap);
        }
        return image;
    }
    const int width = cairo_image_surface_get_width(store.get());
    const int height = cairo_image_surface_get_height(store.get());
    const int stride = cairo_image_surface_get_stride(store.get());
    const unsigned char* data = cairo_image_surface_get_data(store.get());
    wxImage image(width, height, /*clear=*/false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<unsigned char>(row[x] >> 16);
            out[1] = static_cast<unsigned char>(row[x] >> 8);
            out[2] = static_cast<unsigned char>(row[x]);
        }
    }
    return image;
}

wxImage ShrinkOpaquePicture(const wxBitmap& bitmap, const wxSize& size) {
    if (!bitmap.IsOk() || size.x <= 0 || size.y <= 0) {
        return wxImage();
    }
    const CairoSurfaceHandle store = OpaqueStoreOf(bitmap);
    if (!store) {
        return wxImage();
    }
    std::vector<unsigned char> shrunk(static_cast<std::size_t>(size.x) * size.y * 4);
    ResamplePixels(
        cairo_image_surface_get_data(store.get()), cairo_image_surface_get_width(store.get()),
        cairo_image_surface_get_height(store.get()), cairo_image_surface_get_stride(store.get()),
        shrunk.data(), size.x, size.y, size.x * 4, 4);
    wxImage image(size.x, size.y, /*clear=*/false);
    unsigned char* out = image.GetData();
    for (std::size_t i = 0; i < shrunk.size(); i += 4, out += 3) {
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(shrunk.data() + i);
        out[0] = static_cast<unsigned char>(pixel >> 16);
        out[1] = static_cast<unsigned char>(pixel >> 8);
        out[2] = static_cast<unsigned char>(pixel);
    }
    return image;
}

namespace {

// The mask's own store: an A8 image surface, 255 where the picture is opaque
// and 0 where it is transparent.
cairo_surface_t* MaskStoreOf(const wxBitmap& bitmap) {
    wxMask* mask = bitmap.IsOk() ? bitmap.GetMask() : nullptr;
    cairo_surface_t* surface = mask ? static_cast<cairo_surface_t*>(*mask) : nullptr;
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_A8) {
        return nullptr;
    }
    return surface;
}

}  // namespace

bool SetMaskFromAlpha(wxBitmap& bitmap, const unsigned char* alpha) {
    if (!bitmap.IsOk() || !alpha) {
        return false;
    }
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        unsigned char* out = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            out[x] = *alpha++ >= wxIMAGE_ALPHA_THRESHOLD ? 255 : 0;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    // The mask takes the surface over.
    bitmap.SetMask(new wxMask(surface.release()));
    return true;
}

wxImage ShrinkMask(const wxBitmap& bitmap, const wxSize& size) {
    cairo_surface_t* store = MaskStoreOf(bitmap);
    if (!store || size.x <= 0 || size.y <= 0) {
        return wxImage();
    }
    cairo_surface_flush(store);
    const int width = cairo_image_surface_get_width(store);
    const int height = cairo_image_surface_get_height(store);
    const int stride = cairo_image_surface_get_stride(store);
    const unsigned char* data = cairo_image_surface_get_data(store);
    wxImage opacity(size.x, size.y, /*clear=*/false);
    unsigned char* out = opacity.GetData();
    std::vector<long> column(static_cast<std::size_t>(size.x));
    for (int x = 0; x < size.x; ++x) {
        column[x] = (2L * x + 1) * width / (2L * size.x);
    }
    for (int y = 0; y < size.y; ++y) {
        const unsigned char* row = data + (2L * y + 1) * height / (2L * size.y) * stride;
        for (int x = 0; x < size.x; ++x, out += 3) {
            out[0] = out[1] = out[2] = row[column[x]] != 0 ? 255 : 0;
        }
    }
    return opacity;
}

}  // namespace platform
