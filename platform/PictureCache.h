#pragma once

// Cairo surfaces made from wxBitmaps, kept between draws. Converting a picture
// costs far more than drawing it, and the editor redraws the same pictures at
// every mouse step of a drag. Each entry holds a copy of its wxBitmap, so the
// bitmap data it is keyed on cannot be freed and reused while cached, and a
// bitmap drawn into through a wxMemoryDC gets new data (and a fresh entry),
// because selecting a shared bitmap into a memory DC unshares it. An entry
// whose bitmap nobody else holds any more is dropped at the next conversion.
// Shrunk copies (halving levels, area-averaged) serve smooth down-scaling.
// GUI thread only.

#include <cairo.h>
#include <wx/bitmap.h>

#include <cstdint>
#include <vector>

#include "platform/OwnedHandle.h"

namespace platform {

class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture as a cairo image surface, premultiplied ARGB32 when `useMask`
    // and the bitmap has a mask or alpha (transparent where they say so), RGB24
    // otherwise. Null for an invalid bitmap. Owned by the cache; valid until the
    // next call.
    cairo_surface_t* Get(const wxBitmap& bitmap, bool useMask);
    // The picture shrunk by 2^level (level >= 1) with area averaging, each side
    // at least one pixel.
    cairo_surface_t* GetLevel(const wxBitmap& bitmap, bool useMask, int level);
    // The picture area-averaged to exactly width x height (each no larger than
    // the picture's), made from the closest halving level. The last size asked
    // for is kept, so redrawing at one size (a drag that moves or turns) is free.
    cairo_surface_t* GetSized(const wxBitmap& bitmap, bool useMask, int width, int height);

    // The part `*part` of the picture (cut to the picture), as an image over
    // its own pixels (no copy), for printing. The part
    // kept from the last call is given again, and `*part` set to it, when it
    // contains the one asked for, so painting the same part twice paints the
    // same surface (which a PDF then holds once). The picture's shrunk copies
    // are dropped: a print needs the full picture, not them.
    cairo_surface_t* GetPart(const wxBitmap& bitmap, bool useMask, cairo_rectangle_int_t* part);

    void Clear();

private:
    struct Entry {
        wxBitmap bitmap;  // keeps the key's data alive
        bool useMask = false;
        CairoSurfaceHandle surface;
        std::vector<CairoSurfaceHandle> levels;  // levels[i] is level i + 1; null until made
        CairoSurfaceHandle sized;                // the last GetSized result
        CairoSurfaceHandle part;                 // the last GetPart result
        cairo_rectangle_int_t partRect{};
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };

    Entry* Find(const wxBitmap& bitmap, bool useMask);
    void Release(Entry& e);
    void DropShrunk(Entry& e);
    void Trim();

    std::vector<Entry> entries;
    std::uint64_t clock = 0;
    std::size_t totalBytes = 0;
};

// A copy of the bitmap's pixels as a cairo image surface (see PictureCache::Get).
// Null for an invalid bitmap.
CairoSurfaceHandle CreateSurfaceFromBitmap(const wxBitmap& bitmap, bool useMask);

}  // namespace platform
