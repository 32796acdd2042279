#include "platform/DrawingSurface.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AffineBlit.h"
#include "platform/OwnedHandle.h"
#include "platform/PictureCache.h"
#include "platform/RasterOps.h"
#include "platform/TextLayouter.h"
#include "platform/VectorTarget.h"

namespace platform {

namespace {

// Text taller than this on the device is not drawn through cairo's cache of
// glyph images (a glyph image of this size is already 64 KB) but as outlines
// and glyph pictures (LargeGlyphPainter).
constexpr double kMaxCachedGlyphPixels = 256.0;

cairo_matrix_t ToCairo(const WorldTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
    return m;
}

// Interpolation alone is fine down to this scale; below it pictures are
// area-averaged to their drawn size first.
constexpr double kShrinkBelow = 0.95;

void SetSourceColour(cairo_t* cr, const wxColour& c) {
    cairo_set_source_rgba(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0,
                          c.Alpha() / 255.0);
}

bool Strokes(const wxPen& pen) {
    return pen.IsOk() && pen.GetStyle() != wxPENSTYLE_TRANSPARENT;
}

bool Fills(const wxBrush& brush) {
    return brush.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
}

// Converted pictures, shared by every surface: a print or preview draws
// through a fresh surface each time and would otherwise convert every full
// picture again. Lives while any surface does, so it is gone before wx is.
struct SharedPictures {
    static PictureCache& Acquire() {
        if (users++ == 0) {
            cache = std::make_unique<PictureCache>();
        }
        return *cache;
    }
    static void Release() {
        if (--users == 0) {
            cache.reset();
        }
    }
    static inline int users = 0;
    static inline std::unique_ptr<PictureCache> cache;
};

struct SavedState {
    wxPen pen;
    wxBrush brush;
    wxFont font;
    wxColour textColour;
    TextReference reference;
    bool cairoSaved;  // a cairo_save on the target matches this entry
};

// Traces a shape filling the box (x, y, w, h) as the current path.
using ShapePath = void (*)(cairo_t* cr, double x, double y, double w, double h);

void RectanglePath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
}

void EllipsePath(cairo_t* cr, double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

}  // namespace

struct DrawingSurface::Impl {
    // Target: the owned back buffer, or a DC's cairo context.
    std::unique_ptr<wxGraphicsContext> ownContext;  // for DCs that have none of their own
    cairo_t* cr = nullptr;                          // the context drawn on; owned only as backCr
    CairoSurfaceHandle backBuffer;
    CairoContextHandle backCr;
    int cairoSaves = 0;  // cairo_save calls pending on cr

    WorldTransform world;
    wxPen pen = *wxBLACK_PEN;
    wxBrush brush = *wxWHITE_BRUSH;
    wxColour textColour = *wxBLACK;
    TextReference reference = TextReference::TopLeft;
    std::vector<SavedState> saved;

    TextLayouter text;
    PictureCache& pictures = SharedPictures::Acquire();  // released by ~Impl

    ~Impl() {
        DropTarget();
        SharedPictures::Release();
    }

    void DropTarget() {
        if (cr) {
            while (cairoSaves > 0) {
                cairo_restore(cr);
                --cairoSaves;
            }
        }
        for (SavedState& s : saved) {
            s.cairoSaved = false;
        }
        cr = nullptr;
        ownContext.reset();
        backCr.reset();
        backBuffer.reset();
    }

    // Starts one drawing operation: the target's own matrix (the DC's scale and
    // origin) with the world transform applied before it. Null without target.
    cairo_t* Begin() {
        if (!cr) {
            return nullptr;
        }
        cairo_save(cr);
        cairo_matrix_t base;
        cairo_get_matrix(cr, &base);
        const cairo_matrix_t w = ToCairo(world);
        cairo_matrix_t m;
        cairo_matrix_multiply(&m, &w, &base);
        cairo_set_matrix(cr, &m);
        return cr;
    }
    void End() { cairo_restore(cr); }

    // A stroke of the current pen over the current path; width 0 is one device pixel.
    void StrokePath() {
        SetSourceColour(cr, pen.GetColour());
        const int width = pen.GetWidth();
        if (width <= 0) {
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, 1.0);
        } else {
            cairo_set_line_width(cr, width);
        }
        cairo_stroke(cr);
    }

    double PenWidth() const { return std::max(1, pen.GetWidth()); }

    // Fills the shape with the brush, then outlines it with the pen, the
    // outline lying inside the shape on its edge pixels.
    void DrawShape(ShapePath path, int x, int y, int width, int height) {
        if (!Begin()) {
            return;
        }
        if (Fills(brush)) {
            SetSourceColour(cr, brush.GetColour());
            path(cr, x, y, width, height);
            cairo_fill(cr);
        }
        if (Strokes(pen)) {
            const double inset = PenWidth() / 2;
            path(cr, x + inset, y + inset, width - 2 * inset, height - 2 * inset);
            StrokePath();
        }
        End();
    }

    void DrawPicture(const wxBitmap& bitmap, int x, int y, bool useMask, StretchQuality quality);
    // An image target's pixels and its clip, when the clip is one rectangle of
    // whole pixels (usable); empty when the clip leaves nothing.
    struct Direct {
        bool usable = false;
        bool empty = false;
        PixelBuffer target;
        PixelRect clip;
        double offsetX = 0, offsetY = 0;
    };
    Direct DirectAccess();
    static PixelBuffer Pixels(cairo_surface_t* picture);
    // AND of a picture that lands on whole target pixels at its own size.
    bool AndDirect(cairo_surface_t* picture, int x, int y);
    // Draws the picture (`source` may be a shrunk copy of it) straight into an
    // image target's pixels; false when the target or its clip needs cairo's
    // general path.
    bool BlitDirect(cairo_surface_t* source, double shrinkX, double shrinkY, bool bilinear);
    // The part of a width x height picture, in its own pixels under the
    // current matrix, that the clip can show, with a margin for the
    // interpolation at its edges and snapped outwards to a coarse grid, so
    // that the same picture clipped alike in two places gives the same part.
    // False when the clip shows none of it.
    bool VisiblePart(int width, int height, cairo_rectangle_int_t* part) const {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        constexpr int kMargin = 4;
        constexpr int kGrid = 64;
        const auto down = [](double v) {
            const double snapped = std::floor((std::floor(v) - kMargin) / kGrid) * kGrid;
            return static_cast<int>(std::clamp(snapped, -1.0, 1e9));
        };
        const auto up = [](double v) {
            const double snapped = std::ceil((std::ceil(v) + kMargin) / kGrid) * kGrid;
            return static_cast<int>(std::clamp(snapped, -1.0, 1e9));
        };
        const int left = std::max(0, down(x1));
        const int top = std::max(0, down(y1));
        const int right = std::min(width, up(x2));
        const int bottom = std::min(height, up(y2));
        if (right <= left || bottom <= top) {
            return false;
        }
        *part = cairo_rectangle_int_t{left, top, right - left, bottom - top};
        return true;
    }
    void AndPicture(const wxBitmap& bitmap, int x, int y);
    void ShowText(const wxString& s, int x, int y, double degrees);
    void ShowPiece(const wxString& s, std::size_t index, int x, int y, double degrees);
    bool TooLargeForGlyphCache(double height) const;
    // Turns `cr` about (x, y) and moves it to the top left of a w x h cell
    // whose reference point lies there.
    void PlaceCell(int x, int y, double degrees, double w, double h);
};

DrawingSurface::DrawingSurface() : impl(std::make_unique<Impl>()) {}

DrawingSurface::DrawingSurface(wxDC& dc) : DrawingSurface() {
    SetTarget(&dc);
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::SetTarget(wxDC* dc) {
    impl->DropTarget();
    if (!dc || !dc->IsOk()) {
        return;
    }
    // On GTK 3 window and memory DCs (and wxGCDC) draw through a graphics
    // context whose matrix already holds the DC's scale and origin; the
    // printer DC has none, and a context made from it takes them over.
    wxGraphicsContext* gc = dc->GetGraphicsContext();
    if (!gc) {
        impl->ownContext.reset(wxGraphicsContext::CreateFromUnknownDC(*dc));
        gc = impl->ownContext.get();
    }
    if (!gc) {
        return;
    }
    // Not owned: the DC's context, or ownContext's.
    impl->cr = static_cast<cairo_t*>(gc->GetNativeContext());
}

void DrawingSurface::CreateBackBuffer(wxSize size) {
    impl->DropTarget();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    impl->backBuffer.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y));
    impl->backCr.reset(cairo_create(impl->backBuffer.get()));
    if (cairo_status(impl->backCr.get()) != CAIRO_STATUS_SUCCESS) {
        impl->DropTarget();
        return;
    }
    impl->cr = impl->backCr.get();
    cairo_set_source_rgb(impl->cr, 1, 1, 1);
    cairo_paint(impl->cr);
}

wxSize DrawingSurface::GetBackBufferSize() const {
    if (!impl->backBuffer) {
        return wxSize(0, 0);
    }
    return wxSize(cairo_image_surface_get_width(impl->backBuffer.get()),
                  cairo_image_surface_get_height(impl->backBuffer.get()));
}

void DrawingSurface::BlitBackBuffer(wxDC& dc, int x, int y) const {
    if (!impl->backBuffer || !dc.IsOk()) {
        return;
    }
    std::unique_ptr<wxGraphicsContext> own;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        own.reset(wxGraphicsContext::CreateFromUnknownDC(dc));
        gc = own.get();
    }
    cairo_t* target = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!target) {
        return;
    }
    cairo_surface_flush(impl->backBuffer.get());
    cairo_save(target);
    cairo_set_source_surface(target, impl->backBuffer.get(), x, y);
    cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_NEAREST);
    cairo_rectangle(target, x, y, cairo_image_surface_get_width(impl->backBuffer.get()),
                    cairo_image_surface_get_height(impl->backBuffer.get()));
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_fill(target);
    cairo_restore(target);
}

wxImage DrawingSurface::GetBackBufferImage() const {
    if (!impl->backBuffer) {
        return wxImage();
    }
    return ImageFromSurface(impl->backBuffer.get());
}

bool DrawingSurface::HasTarget() const {
    return impl->cr != nullptr;
}

// --- world transform ------------------------------------------------------------

void DrawingSurface::SetWorldTransform(const WorldTransform& t) {
    impl->world = t;
}

void DrawingSurface::LeftMultiplyWorldTransform(const WorldTransform& given) {
    impl->world = impl->world.LeftMultiplied(given);
}

void DrawingSurface::ResetWorldTransform() {
    impl->world = WorldTransform::Identity();
}

const WorldTransform& DrawingSurface::GetWorldTransform() const {
    return impl->world;
}

wxPoint DrawingSurface::DeviceToLogical(wxPoint p) const {
    const PointD q = impl->world.InverseMap(PointD{double(p.x), double(p.y)});
    return wxPoint(RoundToPixel(q.x), RoundToPixel(q.y));
}

wxPoint DrawingSurface::LogicalToDevice(wxPoint p) const {
    const PointD q = impl->world.Map(PointD{double(p.x), double(p.y)});
    return wxPoint(RoundToPixel(q.x), RoundToPixel(q.y));
}

void DrawingSurface::DeviceToLogical(wxPoint* points, int count) const {
    WorldTransform inverse;
    const bool invertible = impl->world.Inverted(&inverse);
    for (int i = 0; i < count; ++i) {
        if (invertible) {
            const PointD q = inverse.Map(PointD{double(points[i].x), double(points[i].y)});
            points[i] = wxPoint(RoundToPixel(q.x), RoundToPixel(q.y));
        }
    }
}

void DrawingSurface::LogicalToDevice(wxPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        points[i] = LogicalToDevice(points[i]);
    }
}

// --- state ----------------------------------------------------------------------

void DrawingSurface::SaveState() {
    SavedState s{impl->pen,        impl->brush,     impl->text.GetFont(),
                 impl->textColour, impl->reference, false};
    if (impl->cr) {
        cairo_save(impl->cr);
        ++impl->cairoSaves;
        s.cairoSaved = true;
    }
    impl->saved.push_back(s);
}

void DrawingSurface::RestoreState() {
    if (impl->saved.empty()) {
        return;
    }
    const SavedState s = impl->saved.back();
    impl->saved.pop_back();
    if (s.cairoSaved && impl->cr && impl->cairoSaves > 0) {
        cairo_restore(impl->cr);
        --impl->cairoSaves;
    }
    impl->pen = s.pen;
    impl->brush = s.brush;
    impl->text.SetFont(s.font);
    impl->textColour = s.textColour;
    impl->reference = s.reference;
}

void DrawingSurface::ClipToRectangle(int left, int top, int right, int bottom) {
    cairo_t* cr = impl->cr;
    if (!cr) {
        return;
    }
    // Not through Begin/End: the clip has to outlive this call.
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    const cairo_matrix_t w = ToCairo(impl->world);
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &w, &base);
    cairo_set_matrix(cr, &m);
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    cairo_set_matrix(cr, &base);
}

void DrawingSurface::SetPen(const wxPen& pen) {
    impl->pen = pen;
}
void DrawingSurface::SetBrush(const wxBrush& brush) {
    impl->brush = brush;
}
void DrawingSurface::SetFont(const wxFont& font) {
    impl->text.SetFont(font);
}
const wxFont& DrawingSurface::GetFont() const {
    return impl->text.GetFont();
}
void DrawingSurface::SetTextForeground(const wxColour& colour) {
    impl->textColour = colour;
}
void DrawingSurface::SetTextReference(TextReference ref) {
    impl->reference = ref;
}
TextReference DrawingSurface::GetTextReference() const {
    return impl->reference;
}

// --- drawing --------------------------------------------------------------------

void DrawingSurface::Clear(const wxColour& colour) {
    cairo_t* cr = impl->Begin();
    if (!cr) {
        return;
    }
    SetSourceColour(cr, colour);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    impl->End();
}

void DrawingSurface::DrawRectangle(int x, int y, int width, int height) {
    impl->DrawShape(RectanglePath, x, y, width, height);
}

void DrawingSurface::DrawEllipse(int x, int y, int width, int height) {
    impl->DrawShape(EllipsePath, x, y, width, height);
}

void DrawingSurface::DrawLine(int x1, int y1, int x2, int y2) {
    if (!Strokes(impl->pen)) {
        return;
    }
    cairo_t* cr = impl->Begin();
    if (!cr) {
        return;
    }
    // Centre the stroke on the pixel row (or column) across the line, so an
    // axis-parallel line covers whole pixels from the first point up to, not
    // including, the last, as device contexts draw lines.
    double ox = 0, oy = 0;
    if (impl->pen.GetWidth() <= 1 || impl->pen.GetWidth() % 2 == 1) {
        if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
            oy = 0.5;
        } else {
            ox = 0.5;
        }
    }
    cairo_move_to(cr, x1 + ox, y1 + oy);
    cairo_line_to(cr, x2 + ox, y2 + oy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    impl->StrokePath();
    impl->End();
}

void DrawingSurface::Impl::DrawPicture(const wxBitmap& bitmap, int x, int y, bool useMask,
                                       StretchQuality quality) {
    cairo_surface_t* picture = pictures.Get(bitmap, useMask);
    if (!picture || !Begin()) {
        return;
    }
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Device pixels per picture pixel along each of the picture's axes.
    const double sx = std::hypot(m.xx, m.yx);
    const double sy = std::hypot(m.xy, m.yy);

    cairo_filter_t filter = CAIRO_FILTER_NEAREST;
    cairo_surface_t* source = picture;
    double shrinkX = 1, shrinkY = 1;
    const bool unitTranslation = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 &&
                                 m.x0 + x == std::floor(m.x0 + x) &&
                                 m.y0 + y == std::floor(m.y0 + y);
    if (quality == StretchQuality::Smooth && !unitTranslation) {
        filter = CAIRO_FILTER_BILINEAR;
        // Shrinking: an area-averaged copy at the size it lands at, drawn about
        // 1:1. Interpolating straight from the larger picture samples too
        // sparsely and shows moiré on fine patterns. Vector targets get the
        // whole picture; the printer resamples it.
        const int tw = sx < kShrinkBelow ? std::max(1, RoundToPixel(w * sx)) : w;
        const int th = sy < kShrinkBelow ? std::max(1, RoundToPixel(h * sy)) : h;
        if ((tw < w || th < h) && !IsVectorTarget(cr)) {
            source = pictures.GetSized(bitmap, useMask, tw, th);
            if (!source) {
                End();
                return;
            }
            shrinkX = static_cast<double>(w) / cairo_image_surface_get_width(source);
            shrinkY = static_cast<double>(h) / cairo_image_surface_get_height(source);
        }
    }
    cairo_translate(cr, x, y);
    if (BlitDirect(source, shrinkX, shrinkY, filter != CAIRO_FILTER_NEAREST)) {
        End();
        return;
    }
    cairo_rectangle_int_t part{0, 0, w, h};
    if (IsVectorTarget(cr) && source == picture) {
        // Only the part the clip lets through goes into the file, once for
        // every place it is painted (the two labels of a page show the same
        // part of their background).
        if (!VisiblePart(w, h, &part)) {
            End();
            return;
        }
        if (part.width < w || part.height < h) {
            source = pictures.GetPart(bitmap, useMask, &part);
            if (!source) {
                End();
                return;
            }
        }
    }
    cairo_rectangle(cr, part.x, part.y, part.width, part.height);
    cairo_scale(cr, shrinkX, shrinkY);
    cairo_set_source_surface(cr, source, part.x, part.y);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    if (IsVectorTarget(cr)) {
        // Vector targets keep the whole picture and let the printer
        // interpolate. Unpadded, the same picture painted twice (two labels
        // of a page) is one image in the file: a padded pattern makes cairo
        // write a resampled copy for every place it is painted. The image
        // fills exactly the rectangle there, so there is no edge to blend.
        cairo_pattern_set_filter(pattern,
                                 filter == CAIRO_FILTER_BILINEAR ? CAIRO_FILTER_GOOD : filter);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    } else {
        cairo_pattern_set_filter(pattern, filter);
        // Padding keeps the picture's own edge pixels at its border instead of
        // blending them with the transparency outside it; the rectangle bounds it.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    cairo_fill(cr);
    End();
}

DrawingSurface::Impl::Direct DrawingSurface::Impl::DirectAccess() {
    Direct d;
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        return d;
    }
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return d;
    }
    double scaleX, scaleY;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &d.offsetX, &d.offsetY);
    if (scaleX != 1 || scaleY != 1) {
        return d;
    }
    // Only a clip that is one rectangle of whole pixels is done here; an image
    // target without a clip reports its own extents.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    const CairoRectangleListHandle clips(cairo_copy_clip_rectangle_list(cr));
    cairo_set_matrix(cr, &m);
    const bool listed = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles <= 1;
    const cairo_rectangle_t r =
        listed && clips->num_rectangles == 1 ? clips->rectangles[0] : cairo_rectangle_t{0, 0, 0, 0};
    const bool empty = listed && clips->num_rectangles == 0;
    if (!listed) {
        return d;
    }
    d.clip = PixelRect{static_cast<int>(std::lround(r.x + d.offsetX)),
                       static_cast<int>(std::lround(r.y + d.offsetY)),
                       static_cast<int>(std::lround(r.x + r.width + d.offsetX)),
                       static_cast<int>(std::lround(r.y + r.height + d.offsetY))};
    if (d.clip.left != r.x + d.offsetX || d.clip.top != r.y + d.offsetY ||
        d.clip.right != r.x + r.width + d.offsetX || d.clip.bottom != r.y + r.height + d.offsetY) {
        return d;  // an edge inside a pixel needs partial coverage
    }
    cairo_surface_flush(target);
    d.target =
        PixelBuffer{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                    cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
                    cairo_image_surface_get_stride(target)};
    d.usable = d.target.pixels != nullptr;
    d.empty = empty;
    return d;
}

PixelBuffer DrawingSurface::Impl::Pixels(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    return PixelBuffer{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture)),
                       cairo_image_surface_get_width(picture),
                       cairo_image_surface_get_height(picture),
                       cairo_image_surface_get_stride(picture)};
}

bool DrawingSurface::Impl::BlitDirect(cairo_surface_t* source, double shrinkX, double shrinkY,
                                      bool bilinear) {
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) {
        return false;
    }
    const Direct d = DirectAccess();
    if (!d.usable) {
        return false;
    }
    if (d.empty) {
        return true;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Picture pixels (of the level drawn) to target pixels.
    const WorldTransform toDevice{m.xx * shrinkX, m.yx * shrinkX,   m.xy * shrinkY,
                                  m.yy * shrinkY, m.x0 + d.offsetX, m.y0 + d.offsetY};
    BlitAffine(Pixels(source), toDevice, d.target, d.clip, bilinear);
    cairo_surface_mark_dirty(cairo_get_target(cr));
    return true;
}

void DrawingSurface::DrawBitmap(const wxBitmap& bitmap, int x, int y, bool useMask,
                                StretchQuality quality) {
    impl->DrawPicture(bitmap, x, y, useMask, quality);
}

void DrawingSurface::Impl::AndPicture(const wxBitmap& bitmap, int x, int y) {
    cairo_surface_t* picture = pictures.Get(bitmap, true);
    if (!picture || !Begin()) {
        return;
    }
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    if (AndDirect(picture, x, y)) {
        End();
        return;
    }
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        // No pixels to reach (printer, PDF, window): multiplying is the same
        // as AND wherever the picture is black or white, which is what the
        // label-shape overlay holds.
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_surface(cr, picture, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        End();
        return;
    }

    // The picture's footprint on the target in device pixels, within the clip.
    double x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    {
        double px[4] = {x1, x2, x2, x1};
        double py[4] = {y1, y1, y2, y2};
        x1 = y1 = HUGE_VAL;
        x2 = y2 = -HUGE_VAL;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cr, &px[i], &py[i]);
            x1 = std::min(x1, px[i]);
            y1 = std::min(y1, py[i]);
            x2 = std::max(x2, px[i]);
            y2 = std::max(y2, py[i]);
        }
    }
    double cx1, cy1, cx2, cy2;
    cairo_matrix_t picToDevice;
    cairo_get_matrix(cr, &picToDevice);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    const int left = std::max(static_cast<int>(std::floor(std::max(x1, cx1))), 0);
    const int top = std::max(static_cast<int>(std::floor(std::max(y1, cy1))), 0);
    const int right = std::min(static_cast<int>(std::ceil(std::min(x2, cx2))),
                               cairo_image_surface_get_width(target));
    const int bottom = std::min(static_cast<int>(std::ceil(std::min(y2, cy2))),
                                cairo_image_surface_get_height(target));
    if (right <= left || bottom <= top) {
        End();
        return;
    }
    const int bw = right - left;
    const int bh = bottom - top;

    // The picture as it lands on those pixels (exact, nearest neighbour) ...
    const CairoSurfaceHandle landed(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh));
    {
        const CairoContextHandle owned(cairo_create(landed.get()));
        cairo_t* c = owned.get();
        cairo_translate(c, -left, -top);
        cairo_transform(c, &picToDevice);
        cairo_set_source_surface(c, picture, x, y);
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
        cairo_rectangle(c, x, y, w, h);
        cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
        cairo_fill(c);
    }
    // ... ANDed with a copy of what is there ...
    const CairoSurfaceHandle result(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh));
    {
        const CairoContextHandle owned(cairo_create(result.get()));
        cairo_t* c = owned.get();
        cairo_set_source_surface(c, target, -left, -top);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
    }
    cairo_surface_flush(landed.get());
    cairo_surface_flush(result.get());
    AndPixels(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(landed.get())),
              cairo_image_surface_get_stride(landed.get()),
              reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(result.get())),
              cairo_image_surface_get_stride(result.get()), bw, bh);
    cairo_surface_mark_dirty(result.get());
    // ... and put back through the clip, only where the picture is opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, result.get(), left, top);
    cairo_mask_surface(cr, landed.get(), left, top);
    End();
}

bool DrawingSurface::Impl::AndDirect(cairo_surface_t* picture, int x, int y) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The usual case: the picture lands on whole pixels at its own size.
    const double left = m.x0 + x;
    const double top = m.y0 + y;
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || left != std::floor(left) ||
        top != std::floor(top) || std::abs(left) > 1e9 || std::abs(top) > 1e9) {
        return false;
    }
    const Direct d = DirectAccess();
    if (!d.usable) {
        return false;
    }
    if (d.empty) {
        return true;
    }
    const PixelBuffer from = Pixels(picture);
    const int px = static_cast<int>(left + d.offsetX);
    const int py = static_cast<int>(top + d.offsetY);
    const int x0 = std::max({d.clip.left, px, 0});
    const int y0 = std::max({d.clip.top, py, 0});
    const int x1 = std::min({d.clip.right, px + from.width, d.target.width});
    const int y1 = std::min({d.clip.bottom, py + from.height, d.target.height});
    if (x1 > x0 && y1 > y0) {
        const auto* src = reinterpret_cast<const std::uint8_t*>(from.pixels) +
                          static_cast<std::size_t>(y0 - py) * from.stride + (x0 - px) * 4;
        auto* dst = reinterpret_cast<std::uint8_t*>(d.target.pixels) +
                    static_cast<std::size_t>(y0) * d.target.stride + x0 * 4;
        AndPixels(reinterpret_cast<const std::uint32_t*>(src), from.stride,
                  reinterpret_cast<std::uint32_t*>(dst), d.target.stride, x1 - x0, y1 - y0);
        cairo_surface_mark_dirty(cairo_get_target(cr));
    }
    return true;
}

void DrawingSurface::AndBitmap(const wxBitmap& bitmap, int x, int y) {
    impl->AndPicture(bitmap, x, y);
}

void DrawingSurface::Impl::PlaceCell(int x, int y, double degrees, double w, double h) {
    cairo_translate(cr, x, y);
    if (degrees != 0) {
        // Counter-clockwise on screen, where y points down.
        cairo_rotate(cr, -degrees * M_PI / 180.0);
    }
    switch (reference) {
        case TextReference::TopLeft:
            break;
        case TextReference::TopCentre:
            cairo_translate(cr, -w / 2, 0);
            break;
        case TextReference::BottomCentre:
            cairo_translate(cr, -w / 2, -h);
            break;
    }
    cairo_move_to(cr, 0, 0);
}

bool DrawingSurface::Impl::TooLargeForGlyphCache(double height) const {
    // Cairo renders each glyph whole into its cache, for every angle it is
    // drawn at, however little of it shows: a circular text of a few thousand
    // characters larger than the label took seconds and hundreds of MB a
    // redraw. Text that large is drawn by LargeGlyphPainter, at a cost
    // bounded by what shows.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    return height * scale > kMaxCachedGlyphPixels;
}

void DrawingSurface::Impl::ShowText(const wxString& s, int x, int y, double degrees) {
    if (s.empty() || !Begin()) {
        return;
    }
    PangoLayout* layout = text.Layout(s);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    PlaceCell(x, y, degrees, static_cast<double>(logical.width) / PANGO_SCALE, h);
    SetSourceColour(cr, textColour);
    if (TooLargeForGlyphCache(h)) {
        text.ShowLargeLayout(cr, layout);
    } else {
        text.ShowLayout(cr, layout);
    }
    End();
}

void DrawingSurface::Impl::ShowPiece(const wxString& s, std::size_t index, int x, int y,
                                     double degrees) {
    const std::vector<TextPiece>& pieces = text.Pieces(s);
    if (index >= pieces.size() || !Begin()) {
        return;
    }
    const TextPiece& piece = pieces[index];
    const double h = text.Measure(s).height;
    PlaceCell(x, y, degrees, piece.width, h);
    SetSourceColour(cr, textColour);
    text.ShowPiece(cr, piece, TooLargeForGlyphCache(h));
    End();
}

void DrawingSurface::DrawText(const wxString& text, int x, int y) {
    impl->ShowText(text, x, y, 0.0);
}

void DrawingSurface::DrawRotatedText(const wxString& text, int x, int y, double degrees) {
    impl->ShowText(text, x, y, degrees);
}

void DrawingSurface::DrawRotatedTextPiece(const wxString& text, std::size_t index, int x, int y,
                                          double degrees) {
    impl->ShowPiece(text, index, x, y, degrees);
}

// --- text metrics -----------------------------------------------------------------

wxSize DrawingSurface::GetTextExtent(const wxString& text) const {
    const TextCell cell = impl->text.Measure(text);
    return wxSize(RoundToPixel(cell.width), RoundToPixel(cell.height));
}

int DrawingSurface::GetCharHeight() const {
    return RoundToPixel(impl->text.CharHeight());
}

int DrawingSurface::GetCharWidth() const {
    return RoundToPixel(impl->text.CharWidth());
}

std::vector<int> DrawingSurface::GetTextPieceWidths(const wxString& text,
                                                    std::vector<bool>* joinsNext) const {
    std::vector<int> widths;
    if (joinsNext) {
        joinsNext->clear();
    }
    for (const TextPiece& piece : impl->text.Pieces(text)) {
        widths.push_back(RoundToPixel(piece.width));
        if (joinsNext) {
            joinsNext->push_back(piece.joinsNext);
        }
    }
    return widths;
}

}  // namespace platform
