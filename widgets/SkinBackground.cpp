/*
 * Scales a skin picture to a window's client size and paints it, keeping the scaled copy between
 * repaints. ScaleSkinPicture makes a wxBitmap copy and ScaleSkinSurface makes a cairo image
 * surface. Both produce exactly the requested size, and both rebuild the mask through ScaledMask
 * at nearest pixel so its edges stay hard. SkinBackground::Draw picks one path on each call: the
 * kept surface when stretching on a cairo-backed dc, the kept bitmap when stretching otherwise,
 * and the picture itself when not stretching. Scaled and ScaledSurface each call Keep first, so
 * both copies are dropped together whenever the picture, size or mask flag changes.
 */
#include "widgets/SkinBackground.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "engine/BitmapHelpers.h"
#include "platform/PixelResample.h"

namespace {

// The mask of `image` as black (transparent) and white (opaque) pixels,
// scaled to `size` without blending so no half-transparent grey appears at
// its edges.
wxImage ScaledMask(const wxImage& image, const wxSize& size) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // Left uncleared because the loop below writes every byte of it.
    wxImage maskImage(w, h, false);
    const unsigned char* in = image.GetData();
    unsigned char* out = maskImage.GetData();
    const unsigned char r = image.GetMaskRed();
    const unsigned char g = image.GetMaskGreen();
    const unsigned char b = image.GetMaskBlue();
    // The pixel count is taken in long, so a large picture's width times height is not multiplied
    // in int.
    for (long i = 0, n = static_cast<long>(w) * h; i < n; ++i, in += 3, out += 3) {
        // A pixel is transparent (0) only when all three channels equal the mask colour. With mask
        // colour (255,0,255), the pixel (255,0,254) stays opaque (255).
        const unsigned char v = (in[0] == r && in[1] == g && in[2] == b) ? 0 : 255;
        out[0] = out[1] = out[2] = v;
    }
    wxImage scaledMask(size.x, size.y, false);
    // Nearest-pixel resampling copies bytes without mixing them, so every scaled byte is still 0
    // or 255.
    platform::ResamplePixelsNearest(maskImage.GetData(), w, h, w * 3, scaledMask.GetData(), size.x,
                                    size.y, size.x * 3, 3);
    return scaledMask;
}

}  // namespace

std::unique_ptr<wxBitmap> ScaleSkinPicture(const wxBitmap& picture, const wxSize& size,
                                           bool keepMask) {
    // Zero or negative sizes return before they can reach the divisions below.
    if (!picture.IsOk() || size.x <= 0 || size.y <= 0 || picture.GetWidth() <= 0 ||
        picture.GetHeight() <= 0) {
        return nullptr;
    }
    // Factors per axis, e.g. a 100-pixel-wide picture for a 250-pixel client gives fx = 2.5.
    const float fx = static_cast<float>(static_cast<double>(size.x) / picture.GetWidth());
    const float fy = static_cast<float>(static_cast<double>(size.y) / picture.GetHeight());
    std::unique_ptr<wxBitmap> scaled = ScaleBitmap(picture, fx, fy);
    // A copy that does not come out at exactly `size` is rejected, so callers can rely on the copy
    // covering the whole client area.
    if (scaled == nullptr || scaled->GetWidth() != size.x || scaled->GetHeight() != size.y) {
        return nullptr;
    }
    if (keepMask && picture.GetMask() != nullptr) {
        const wxImage image = picture.ConvertToImage();
        if (image.IsOk() && image.HasMask()) {
            // Black is the transparent colour because ScaledMask writes 0 for masked pixels.
            scaled->SetMask(new wxMask(wxBitmap(ScaledMask(image, size)), *wxBLACK));
        }
    }
    return scaled;
}

namespace {

// Scaled like ScaleSkinPicture's bitmap, pixel for pixel, into an image
// surface: opaque, or with `keepMask` transparent where the scaled mask is.
platform::CairoSurfaceHandle ScaleSkinSurface(const wxBitmap& picture, const wxSize& size,
                                              bool keepMask) {
    if (!picture.IsOk() || size.x <= 0 || size.y <= 0 || picture.GetWidth() <= 0 ||
        picture.GetHeight() <= 0) {
        return nullptr;
    }
    const wxImage image = picture.ConvertToImage();
    if (!image.IsOk()) {
        return nullptr;
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // A mask is used only when one is asked for, the bitmap has one and the converted image
    // carries it.
    const bool masked = keepMask && picture.GetMask() != nullptr && image.HasMask();
    // ARGB32 carries the alpha that masked pixels need; RGB24 ignores the top byte, so unmasked
    // pictures stay opaque.
    platform::CairoSurfaceHandle surface(cairo_image_surface_create(
        masked ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, size.x, size.y));
    // On failure the caller gets null, and Draw then paints nothing.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(size.x) * size.y * 3);
    // A one-bit picture is resampled at nearest pixel, so its two colours are never mixed.
    if (picture.GetDepth() == 1) {
        platform::ResamplePixelsNearest(image.GetData(), w, h, w * 3, colours.data(), size.x,
                                        size.y, size.x * 3, 3);
    } else {
        platform::ResamplePixels(image.GetData(), w, h, w * 3, colours.data(), size.x, size.y,
                                 size.x * 3, 3);
    }
    const wxImage mask = masked ? ScaledMask(image, size) : wxImage();
    // Cairo requires a flush before its pixel data is written directly and mark_dirty after, or it
    // may keep stale cached pixels.
    cairo_surface_flush(surface.get());
    unsigned char* rows = cairo_image_surface_get_data(surface.get());
    // Rows can be padded, so each row is addressed by the surface's stride rather than by size.x *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    const std::uint8_t* in = colours.data();
    const unsigned char* opaque = masked ? mask.GetData() : nullptr;
    for (int y = 0; y < size.y; ++y) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < size.x; ++x, in += 3) {
            // Premultiplied: a transparent pixel is all zero.
            const bool shown = opaque == nullptr || opaque[(static_cast<long>(y) * size.x + x) * 3];
            // Packs one native-endian 0xAARRGGBB word, which is cairo's pixel layout, e.g.
            // (10,20,30) becomes 0xff0a141e.
            out[x] = shown ? 0xff000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 |
                                 std::uint32_t{in[2]}
                           : 0u;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

void SkinBackground::Keep(const wxBitmap& picture, const wxSize& size, bool keepMask) {
    // IsSameAs compares shared bitmap data, so a copy of the kept picture matches, while a
    // different bitmap with equal pixels does not.
    if (kept && source.IsSameAs(picture) && scaledSize == size && scaledWithMask == keepMask) {
        return;
    }
    scaled.reset();
    scaledSurface.reset();
    // Clearing both flags makes the next Scaled or ScaledSurface call scale again for the new
    // picture or size.
    tried = false;
    triedSurface = false;
    source = picture;
    scaledSize = size;
    scaledWithMask = keepMask;
    kept = true;
}

const wxBitmap* SkinBackground::Scaled(const wxBitmap& picture, const wxSize& size, bool keepMask) {
    Keep(picture, size, keepMask);
    // `tried` is set even when scaling returns null, so a failed size is not retried until Keep
    // sees new arguments. scaleCount counts failed attempts too.
    if (!tried) {
        scaled = ScaleSkinPicture(picture, size, keepMask);
        tried = true;
        ++scaleCount;
    }
    return scaled.get();
}

cairo_surface_t* SkinBackground::ScaledSurface(const wxBitmap& picture, const wxSize& size,
                                               bool keepMask) {
    // Shares Keep with Scaled: asking for either copy with other arguments drops both.
    Keep(picture, size, keepMask);
    if (!triedSurface) {
        scaledSurface = ScaleSkinSurface(picture, size, keepMask);
        triedSurface = true;
        ++scaleCount;
    }
    return scaledSurface.get();
}

void SkinBackground::Draw(wxDC& dc, const wxRect& rect, const wxBitmap* picture,
                          const wxSize& clientSize, bool stretch, bool useMask) {
    if (picture == nullptr || !picture->IsOk() || rect.IsEmpty()) {
        return;
    }
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // The native context is taken to be a cairo_t whenever a graphics context exists.
    auto* cr = context != nullptr ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    if (stretch && cr != nullptr) {
        if (clientSize.x <= 0 || clientSize.y <= 0) {
            return;
        }
        cairo_surface_t* surface = ScaledSurface(*picture, clientSize, useMask);
        // The surface covers exactly the client area, so drawing is clipped to where `rect` and
        // the client area overlap.
        const wxRect area = rect.Intersect(wxRect(clientSize));
        if (surface == nullptr || area.IsEmpty()) {
            return;
        }
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        // Placed at the client origin because the surface is the whole client area.
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    // Reached without cairo or without stretching. The unstretched picture is drawn as it is, at
    // its own size.
    const wxBitmap* drawn = picture;
    if (stretch) {
        if (clientSize.x <= 0 || clientSize.y <= 0) {
            return;
        }
        drawn = Scaled(*picture, clientSize, useMask);
        if (drawn == nullptr) {
            return;
        }
    }
    // Beyond the picture's own size nothing is drawn: the window shows there
    // whatever was painted before.
    const wxRect area = rect.Intersect(wxRect(0, 0, drawn->GetWidth(), drawn->GetHeight()));
    if (area.IsEmpty()) {
        return;
    }
    // The mask is applied only when it was asked for and the drawn copy actually has one.
    const bool masked = useMask && drawn->GetMask() != nullptr;
    if (cr != nullptr) {
        // Straight onto the context, from the picture's own kept surface: a
        // blit through a memory DC copies the picture twice on every repaint.
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        drawn->Draw(cr, 0, 0, masked);
        cairo_restore(cr);
        return;
    }
    wxMemoryDC memory;
    // Source coordinates equal destination coordinates, because the picture sits at the client
    // origin.
    memory.SelectObjectAsSource(*drawn);
    dc.Blit(area.x, area.y, area.width, area.height, &memory, area.x, area.y, wxCOPY, masked);
    // Deselecting releases the bitmap from the memory dc before both go out of scope.
    memory.SelectObject(wxNullBitmap);
}
