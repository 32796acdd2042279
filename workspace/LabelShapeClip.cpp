#include "workspace/LabelShapeClip.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // [begin, end) of white pixels

void RowRuns(const unsigned char* row, int width, Runs& runs) {
    runs.clear();
    int x = 0;
    while (x < width) {
        while (x < width && row[3 * x] < 128) {
            ++x;
        }
        const int begin = x;
        while (x < width && row[3 * x] >= 128) {
            ++x;
        }
        if (x > begin) {
            runs.emplace_back(begin, x);
        }
    }
}

// A form-pixel edge at a scaled position, on a whole device pixel.
double Edge(int v, double scale) {
    return std::floor(v * scale + 0.5);
}

}  // namespace

void LabelShapeClip::Trace(const wxBitmap& mask) {
    rectangles.clear();
    maskSize = wxSize();
    source = mask;
    if (!mask.IsOk()) {
        return;
    }
    const wxImage image = mask.ConvertToImage();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    maskSize = wxSize(width, height);
    const unsigned char* data = image.GetData();

    Runs previous;
    Runs current;
    // Indices into `rectangles` of the rectangles the previous row's runs extend.
    std::vector<size_t> open;
    for (int y = 0; y < height; ++y) {
        RowRuns(data + static_cast<size_t>(y) * width * 3, width, current);
        if (y > 0 && current == previous) {
            for (size_t i : open) {
                rectangles[i].height += 1;
            }
            continue;
        }
        open.clear();
        for (const auto& run : current) {
            open.push_back(rectangles.size());
            rectangles.emplace_back(run.first, y, run.second - run.first, 1);
        }
        std::swap(previous, current);
    }
}

bool LabelShapeClip::IsTracedFrom(const wxBitmap& mask) const {
    return source.IsOk() && mask.IsOk() && source.IsSameAs(mask);
}

ScopedShapeClip::ScopedShapeClip(wxDC& target, const LabelShapeClip& shape, const wxSize& size)
    : dc(target) {
    const wxSize maskSize = shape.GetMaskSize();
    cairo_t* cr = nullptr;
    cairo_matrix_t logicalToDevice;
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        cr = static_cast<cairo_t*>(gc->GetNativeContext());
        if (cr) {
            cairo_get_matrix(cr, &logicalToDevice);
        }
    } else if (void* native = dc.GetImpl()->GetCairoContext()) {
        // The GTK printer context keeps its scale and origin outside cairo; a
        // graphics context made from it carries them in its matrix. That
        // context is dropped before the objects draw, since each one made from
        // the same printer context would apply them to the shared cairo
        // context again.
        std::unique_ptr<wxGraphicsContext> own(wxGraphicsContext::CreateFromUnknownDC(dc));
        if (own && own->GetNativeContext()) {
            cairo_get_matrix(static_cast<cairo_t*>(own->GetNativeContext()), &logicalToDevice);
            cr = static_cast<cairo_t*>(native);
        }
    }
    if (!cr || maskSize.x <= 0 || maskSize.y <= 0) {
        dc.SetClippingRegion(0, 0, size.x, size.y);
        return;
    }
    cairo = cr;
    cairo_save(cr);
    cairo_matrix_t kept;
    cairo_get_matrix(cr, &kept);
    cairo_set_matrix(cr, &logicalToDevice);
    cairo_new_path(cr);
    const double sx = static_cast<double>(size.x) / maskSize.x;
    const double sy = static_cast<double>(size.y) / maskSize.y;
    for (const wxRect& r : shape.GetRectangles()) {
        const double left = Edge(r.x, sx);
        const double top = Edge(r.y, sy);
        const double right = Edge(r.x + r.width, sx);
        const double bottom = Edge(r.y + r.height, sy);
        if (right > left && bottom > top) {
            cairo_rectangle(cr, left, top, right - left, bottom - top);
        }
    }
    // The path is kept in device space: the context's own matrix comes back
    // before the clip is applied.
    cairo_set_matrix(cr, &kept);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

ScopedShapeClip::~ScopedShapeClip() {
    if (cairo) {
        cairo_restore(static_cast<cairo_t*>(cairo));
    } else {
        dc.DestroyClippingRegion();
    }
}
