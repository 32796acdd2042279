#include "widgets/SkinBackground.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include "engine/BitmapHelpers.h"
#include "platform/PixelResample.h"

std::unique_ptr<wxBitmap> ScaleSkinPicture(const wxBitmap& picture, const wxSize& size,
                                           bool keepMask) {
    if (!picture.IsOk() || size.x <= 0 || size.y <= 0 || picture.GetWidth() <= 0 ||
        picture.GetHeight() <= 0) {
        return nullptr;
    }
    const float fx = static_cast<float>(static_cast<double>(size.x) / picture.GetWidth());
    const float fy = static_cast<float>(static_cast<double>(size.y) / picture.GetHeight());
    std::unique_ptr<wxBitmap> scaled = ScaleBitmap(picture, fx, fy);
    if (scaled == nullptr || scaled->GetWidth() != size.x || scaled->GetHeight() != size.y) {
        return nullptr;
    }
    if (keepMask && picture.GetMask() != nullptr) {
        // The mask as black (transparent) and white (opaque) pixels, scaled
        // without blending so no half-transparent grey appears at its edges.
        const wxImage image = picture.ConvertToImage();
        if (image.IsOk() && image.HasMask()) {
            const int w = image.GetWidth();
            const int h = image.GetHeight();
            wxImage maskImage(w, h, false);
            const unsigned char* in = image.GetData();
            unsigned char* out = maskImage.GetData();
            const unsigned char r = image.GetMaskRed();
            const unsigned char g = image.GetMaskGreen();
            const unsigned char b = image.GetMaskBlue();
            for (long i = 0, n = static_cast<long>(w) * h; i < n; ++i, in += 3, out += 3) {
                const unsigned char v = (in[0] == r && in[1] == g && in[2] == b) ? 0 : 255;
                out[0] = out[1] = out[2] = v;
            }
            wxImage scaledMask(size.x, size.y, false);
            platform::ResamplePixelsNearest(maskImage.GetData(), w, h, w * 3, scaledMask.GetData(),
                                            size.x, size.y, size.x * 3, 3);
            scaled->SetMask(new wxMask(wxBitmap(scaledMask), *wxBLACK));
        }
    }
    return scaled;
}

const wxBitmap* SkinBackground::Scaled(const wxBitmap& picture, const wxSize& size, bool keepMask) {
    if (!tried || !source.IsSameAs(picture) || scaledSize != size || scaledWithMask != keepMask) {
        scaled = ScaleSkinPicture(picture, size, keepMask);
        source = picture;
        scaledSize = size;
        scaledWithMask = keepMask;
        tried = true;
        ++scaleCount;
    }
    return scaled.get();
}

void SkinBackground::Draw(wxDC& dc, const wxRect& rect, const wxBitmap* picture,
                          const wxSize& clientSize, bool stretch, bool useMask) {
    if (picture == nullptr || !picture->IsOk() || rect.IsEmpty()) {
        return;
    }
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
    const bool masked = useMask && drawn->GetMask() != nullptr;
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr) {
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
    memory.SelectObjectAsSource(*drawn);
    dc.Blit(area.x, area.y, area.width, area.height, &memory, area.x, area.y, wxCOPY, masked);
    memory.SelectObject(wxNullBitmap);
}
