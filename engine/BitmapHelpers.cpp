/*
 * Computes fit and cover scale factors through one shared routine, and works on pictures by
 * converting bitmaps to wxImage RGB buffers, changing those bytes with the platform resamplers or
 * raster operations, and turning the result back into a bitmap. ScaleBitmap returns a new bitmap,
 * while FillBitmap and BlitPixels rewrite their target in place through Replace, which keeps a
 * one-bit target at one bit and copies its old mask. ComposeMasked is two BlitPixels calls in a
 * row, so the second function acts on what the first left.
 */
#include "engine/BitmapHelpers.h"

#include <wx/image.h>

#include <cmath>

#include "platform/PixelResample.h"
#include "platform/RasterOps.h"

namespace {

// floor(v + 0.5) in double, kept wide so a huge factor cannot overflow here.
double RoundHalfUp(double v) {
    return std::floor(v + 0.5);
}

// A scaled picture this large (in pixels) is a caller's mistake, not a picture.
constexpr double kMaxScaledPixels = 256.0 * 1024 * 1024;

enum class Goal { Fit, Cover };

// Tries the factor of the deciding side first and accepts it only if the rounded scaled size fits
// (or covers); otherwise it takes the other side's factor. Example, fit 300 x 200 into an inner
// 150 x 150: width decides, s = 0.5, giving 150 x 100, which fits, so 0.5. Covering the same box:
// height decides, s = 0.75, giving 225 x 150, so 0.75.
double BoxScale(Goal goal, int w, int h, int boxW, int boxH, int mx, int my) {
    const int innerW = boxW - mx;
    const int innerH = boxH - my;
    if (w <= 0 || h <= 0 || innerW <= 0 || innerH <= 0) {
        return 0.0;
    }
    if (w == innerW && h == innerH) {
        return 1.0;
    }
    const double byWidth = static_cast<double>(innerW) / w;
    const double byHeight = static_cast<double>(innerH) / h;
    // Fitting lets the longer side decide, covering the shorter one.
    const bool heightDecides = goal == Goal::Fit ? w < h : w > h;
    // Narrowed to float and back; the rounding check below tests this narrowed value.
    const double s = static_cast<float>(heightDecides ? byHeight : byWidth);
    const double sw = RoundHalfUp(w * s);
    const double sh = RoundHalfUp(h * s);
    const bool ok =
        goal == Goal::Fit ? (sw <= innerW && sh <= innerH) : (sw >= innerW && sh >= innerH);
    if (ok) {
        return s;
    }
    // The fallback factor is returned without rounding or checking it.
    return heightDecides ? byWidth : byHeight;
}

// Puts `image` back into `picture` at the picture's depth, keeping its mask.
void Replace(wxBitmap& picture, const wxImage& image) {
    // The mask pointer is read before `picture` is reassigned, and its bitmap is copied into a new
    // mask for the updated picture.
    wxMask* oldMask = picture.GetMask();
    // A depth of -1 lets wxWidgets choose the display depth, so only a one-bit picture keeps an
    // explicit depth.
    wxBitmap updated(image, picture.GetDepth() == 1 ? 1 : -1);
    if (oldMask) {
        updated.SetMask(new wxMask(oldMask->GetBitmap()));
    }
    picture = updated;
}

}  // namespace

double GetFitScale(int width, int height, int boxWidth, int boxHeight, int marginX, int marginY) {
    return BoxScale(Goal::Fit, width, height, boxWidth, boxHeight, marginX, marginY);
}

double GetCoverScale(int width, int height, int boxWidth, int boxHeight, int marginX, int marginY) {
    return BoxScale(Goal::Cover, width, height, boxWidth, boxHeight, marginX, marginY);
}

std::unique_ptr<wxBitmap> ScaleBitmap(const wxBitmap& picture, float fx, float fy) {
    if (!picture.IsOk()) {
        return nullptr;
    }
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    // The new size is computed and checked in double before converting to int, so NaN or huge
    // factors fail the test instead of overflowing. Example: 200 x 100 with fx 0.5 and fy 0.004
    // gives 100 x 0, so null.
    const double nwD = RoundHalfUp(w * static_cast<double>(fx));
    const double nhD = RoundHalfUp(h * static_cast<double>(fy));
    if (!(nwD >= 1 && nhD >= 1) || nwD * nhD > kMaxScaledPixels) {
        return nullptr;
    }
    const int nw = static_cast<int>(nwD);
    const int nh = static_cast<int>(nhD);
    const bool oneBit = picture.GetDepth() == 1;

    const wxImage source = picture.ConvertToImage();
    if (!source.IsOk()) {
        return nullptr;
    }
    wxImage scaled(nw, nh, false);
    // Both resamplers take packed RGB rows: a stride of width times 3 and 3 channels, matching
    // wxImage's data layout.
    if (oneBit) {
        platform::ResamplePixelsNearest(source.GetData(), w, h, w * 3, scaled.GetData(), nw, nh,
                                        nw * 3, 3);
    } else {
        platform::ResamplePixels(source.GetData(), w, h, w * 3, scaled.GetData(), nw, nh, nw * 3,
                                 3);
    }
    return std::make_unique<wxBitmap>(scaled, oneBit ? 1 : -1);
}

void FillBitmap(wxBitmap& picture, const wxColour& colour) {
    if (!picture.IsOk() || !colour.IsOk()) {
        return;
    }
    // A new image of the same size is painted solid, then put back through Replace.
    wxImage image(picture.GetWidth(), picture.GetHeight(), false);
    image.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), colour.Red(), colour.Green(),
                 colour.Blue());
    Replace(picture, image);
}

void BlitPixels(wxBitmap& target, const wxBitmap& source, int x, int y,
                wxRasterOperationMode function, bool useMask) {
    if (!target.IsOk() || !source.IsOk()) {
        return;
    }
    platform::RasterOp op;
    // Only three functions map to raster operations; any other returns before the target is
    // converted.
    switch (function) {
        case wxCOPY:
            op = platform::RasterOp::Copy;
            break;
        case wxAND:
            op = platform::RasterOp::And;
            break;
        case wxSET:
            op = platform::RasterOp::Set;
            break;
        default:
            return;
    }
    wxImage image = target.ConvertToImage();
    // The image's own mask is switched off so masked pixels are operated on like the rest; Replace
    // restores the old mask on the result.
    image.SetMask(false);
    platform::ApplyRasterOp(image, source.ConvertToImage(), x, y, op, useMask);
    Replace(target, image);
}

void ComposeMasked(const wxBitmap& first, const wxBitmap& second, wxBitmap& target,
                   wxRasterOperationMode firstFunction, wxRasterOperationMode secondFunction) {
    // The order matters, because the second blit works on the target as the first left it.
    BlitPixels(target, first, 0, 0, firstFunction, true);
    BlitPixels(target, second, 0, 0, secondFunction, true);
}
