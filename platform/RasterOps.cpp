/*
 * Does raster operations on pixels, working on the RGB buffers of wxImage and on cairo's 32-bit
 * words. ApplyRasterOp clips the source rectangle to the target. It then skips masked or mostly
 * transparent source pixels and copies, ANDs or whitens the rest. AndPixels and ImageFromSurface
 * both turn premultiplied cairo colour back to straight colour with the same rounded division
 * before using it.
 */
#include "platform/RasterOps.h"

#include <algorithm>

namespace platform {

void ApplyRasterOp(wxImage& target, const wxImage& source, int x, int y, RasterOp op,
                   bool useMask) {
    if (!target.IsOk() || !source.IsOk()) {
        return;
    }
    const int tw = target.GetWidth();
    const int th = target.GetHeight();
    const int sw = source.GetWidth();
    const int sh = source.GetHeight();
    // These are the source columns and rows that land inside the target. A source 10 wide placed
    // at x = -3 on a target 20 wide gives x0 = 3 and x1 = 10, so source columns 3 to 9 land on
    // target columns 0 to 6.
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(sw, tw - x);
    const int y1 = std::min(sh, th - y);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // The mask colour and the alpha are checked separately, and either one can skip a pixel.
    const bool masked = useMask && source.HasMask();
    const unsigned char mr = masked ? source.GetMaskRed() : 0;
    const unsigned char mg = masked ? source.GetMaskGreen() : 0;
    const unsigned char mb = masked ? source.GetMaskBlue() : 0;
    const unsigned char* alpha = useMask && source.HasAlpha() ? source.GetAlpha() : nullptr;
    const unsigned char* src = source.GetData();
    unsigned char* dst = target.GetData();
    for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
            // si indexes the source's RGB data (times 3) and its alpha (one byte a pixel) alike.
            const std::size_t si = static_cast<std::size_t>(sy) * sw + sx;
            const unsigned char* s = src + si * 3;
            if (masked && s[0] == mr && s[1] == mg && s[2] == mb) {
                continue;
            }
            // Alpha below 128, under half, counts as transparent.
            if (alpha && alpha[si] < 128) {
                continue;
            }
            // The clipping above keeps sy + y and sx + x inside the target.
            unsigned char* d = dst + (static_cast<std::size_t>(sy + y) * tw + (sx + x)) * 3;
            switch (op) {
                case RasterOp::Copy:
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    break;
                case RasterOp::And:
                    d[0] &= s[0];
                    d[1] &= s[1];
                    d[2] &= s[2];
                    break;
                // Set ignores the source's colour; only where the source is opaque matters.
                case RasterOp::Set:
                    d[0] = d[1] = d[2] = 255;
                    break;
            }
        }
    }
}

void AndPixels(const std::uint32_t* picture, int pictureStride, std::uint32_t* target,
               int targetStride, int width, int height) {
    // Rows are stepped through byte pointers because the strides are in bytes and may exceed width
    // × 4.
    const auto* pBytes = reinterpret_cast<const std::uint8_t*>(picture);
    auto* tBytes = reinterpret_cast<std::uint8_t*>(target);
    for (int y = 0; y < height; ++y) {
        const auto* p =
            reinterpret_cast<const std::uint32_t*>(pBytes + std::size_t(y) * pictureStride);
        auto* t = reinterpret_cast<std::uint32_t*>(tBytes + std::size_t(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = p[x];
            const std::uint32_t a = v >> 24;
            // A pixel with no coverage leaves the target as it is.
            if (a == 0) {
                continue;
            }
            std::uint32_t colour = v & 0x00ffffffu;
            // Premultiplied channels are divided by alpha with rounding. For a = 128 and stored
            // red 64: (64 × 255 + 64) / 128 = 128. The min caps a stored channel that exceeds
            // alpha at 255.
            if (a != 255) {
                const std::uint32_t r = std::min(255u, (((v >> 16) & 255) * 255 + a / 2) / a);
                const std::uint32_t g = std::min(255u, (((v >> 8) & 255) * 255 + a / 2) / a);
                const std::uint32_t b = std::min(255u, ((v & 255) * 255 + a / 2) / a);
                colour = r << 16 | g << 8 | b;
            }
            // The alpha byte is set in the mask, so the AND leaves the target's alpha unchanged.
            t[x] &= colour | 0xff000000u;
        }
    }
}

wxImage ImageFromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return wxImage();
    }
    // The flush makes earlier cairo drawing reach the data before it is read.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Only ARGB32 gets an alpha channel; every other format is read as colour only.
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (w <= 0 || h <= 0 || !data) {
        return wxImage();
    }
    // The image is not cleared, because the loop writes every pixel.
    wxImage image(w, h, false);
    if (hasAlpha) {
        image.SetAlpha();
    }
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = hasAlpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            std::uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            if (alpha) {
                const std::uint32_t a = v >> 24;
                *alpha++ = static_cast<unsigned char>(a);
                // A pixel with alpha 0 is skipped to avoid division by zero; a pixel with alpha
                // 255 already has straight colour.
                if (a != 0 && a != 255) {
                    r = std::min(255u, (r * 255 + a / 2) / a);
                    g = std::min(255u, (g * 255 + a / 2) / a);
                    b = std::min(255u, (b * 255 + a / 2) / a);
                }
            }
            *rgb++ = static_cast<unsigned char>(r);
            *rgb++ = static_cast<unsigned char>(g);
            *rgb++ = static_cast<unsigned char>(b);
        }
    }
    return image;
}

}  // namespace platform
