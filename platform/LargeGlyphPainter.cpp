#include "platform/LargeGlyphPainter.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/AffineBlit.h"
#include "platform/VectorTarget.h"

namespace platform {

namespace {

// Fonts described at once; past this many (a long session of many sizes)
// the descriptions and pictures start again.
constexpr std::size_t kMaxFonts = 64;
// No strike is larger than this, pixels per em; a font that says otherwise
// is drawn from pictures of this size.
constexpr double kLargestStrike = 512.0;

double PangoPixels(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}

using Box = LargeGlyphPainter::Box;

Box DeviceClip(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    Box b{};
    cairo_clip_extents(cr, &b.x1, &b.y1, &b.x2, &b.y2);
    cairo_set_matrix(cr, &m);
    return b;
}

// The device-space box around the user-space rectangle, however turned.
Box DeviceBox(cairo_t* cr, double x, double y, double w, double h) {
    double px[4] = {x, x + w, x + w, x};
    double py[4] = {y, y, y + h, y + h};
    Box b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &px[i], &py[i]);
        b.x1 = std::min(b.x1, px[i]);
        b.y1 = std::min(b.y1, py[i]);
        b.x2 = std::max(b.x2, px[i]);
        b.y2 = std::max(b.y2, py[i]);
    }
    return b;
}

// Whether the user-space rectangle, on the device, reaches into `clip`.
bool Shows(cairo_t* cr, double x, double y, double w, double h, const Box& clip) {
    if (w <= 0 || h <= 0) {
        return false;
    }
    const Box b = DeviceBox(cr, x, y, w, h);
    // A pixel of margin for the antialiased edge.
    return b.x2 + 1 > clip.x1 && b.x1 - 1 < clip.x2 && b.y2 + 1 > clip.y1 && b.y1 - 1 < clip.y2;
}

}  // namespace

std::size_t LargeGlyphPainter::PictureKeyHash::operator()(const PictureKey& k) const {
    std::size_t h = std::hash<const void*>()(k.font);
    h = h * 1000003u ^ std::hash<PangoGlyph>()(k.glyph);
    h = h * 1000003u ^ std::hash<double>()(k.scale);
    return h * 1000003u ^ std::hash<std::uint32_t>()(k.colour);
}

const LargeGlyphPainter::FontInfo& LargeGlyphPainter::Info(PangoFont* font) {
    const auto found = fonts.find(font);
    if (found != fonts.end()) {
        return found->second;
    }
    if (fonts.size() >= kMaxFonts) {
        // Pictures are keyed on the fonts' pointers, which mean nothing once
        // a font is let go.
        pictureIndex.clear();
        pictures.clear();
        pictureBytes = 0;
        fonts.clear();
    }
    FontInfo info;
    info.font.reset(PANGO_FONT(g_object_ref(font)));
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled && cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
        // Not the size the font describes: a font of strikes is described at
        // the strike's size and scaled from there by its matrix.
        cairo_matrix_t m;
        cairo_scaled_font_get_font_matrix(scaled, &m);
        info.emPixels = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
        if (FT_Face face = cairo_ft_scaled_font_lock_face(scaled)) {
            // Strikes without outlines, or coloured strikes, which cairo draws
            // in preference to any outline the font also has.
            info.pictures =
                FT_HAS_FIXED_SIZES(face) && (!FT_IS_SCALABLE(face) || FT_HAS_COLOR(face));
            info.colour = info.pictures && FT_HAS_COLOR(face);
            for (int i = 0; info.pictures && i < face->num_fixed_sizes; ++i) {
                info.strikePixels =
                    std::max(info.strikePixels, face->available_sizes[i].y_ppem / 64.0);
            }
            cairo_ft_scaled_font_unlock_face(scaled);
        }
    }
    info.strikePixels = std::clamp(info.strikePixels, 1.0, kLargestStrike);
    return fonts.emplace(font, std::move(info)).first->second;
}

bool LargeGlyphPainter::IsPictureFont(PangoFont* font) {
    return font != nullptr && Info(font).pictures;
}

bool LargeGlyphPainter::IsColourPictureFont(PangoFont* font) {
    return font != nullptr && Info(font).colour;
}

void LargeGlyphPainter::DropOldPictures() {
    while (pictureBytes > kMaxPictureBytes && !pictures.empty()) {
        pictureBytes -= pictures.back().bytes;
        pictureIndex.erase(pictures.back().key);
        pictures.pop_back();
    }
}

const LargeGlyphPainter::Picture& LargeGlyphPainter::GetPicture(const FontInfo& info,
                                                                PangoGlyph glyph, double scale,
                                                                std::uint32_t colour, double red,
                                                                double green, double blue,
                                                                double alpha) {
    const PictureKey key{info.font.get(), glyph, scale, colour};
    const auto found = pictureIndex.find(key);
    if (found != pictureIndex.end()) {
        pictures.splice(pictures.begin(), pictures, found->second);
        return pictures.front();
    }
    Picture picture;
    picture.key = key;
    PangoRectangle ink;
    pango_font_get_glyph_extents(info.font.get(), glyph, &ink, nullptr);
    // The ink in picture pixels, with a pixel of margin for its soft edge.
    const double x1 = std::floor(PangoPixels(ink.x) * scale) - 1;
    const double y1 = std::floor(PangoPixels(ink.y) * scale) - 1;
    const double x2 = std::ceil(PangoPixels(ink.x + ink.width) * scale) + 1;
    const double y2 = std::ceil(PangoPixels(ink.y + ink.height) * scale) + 1;
    const double limit = 4 * kLargestStrike;
    if (ink.width > 0 && ink.height > 0 && x2 - x1 <= limit && y2 - y1 <= limit) {
        picture.left = static_cast<int>(x1);
        picture.top = static_cast<int>(y1);
        const int width = static_cast<int>(x2 - x1);
        const int height = static_cast<int>(y2 - y1);
        CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        const CairoContextHandle owned(cairo_create(surface.get()));
        cairo_t* c = owned.get();
        cairo_translate(c, -x1, -y1);
        cairo_scale(c, scale, scale);
        cairo_set_source_rgba(c, red, green, blue, alpha);
        const PangoGlyphStringHandle one(pango_glyph_string_new());
        pango_glyph_string_set_size(one.get(), 1);
        one->glyphs[0].glyph = glyph;
        one->glyphs[0].geometry = PangoGlyphGeometry{ink.width, 0, 0};
        one->glyphs[0].attr.is_cluster_start = 1;
        one->log_clusters[0] = 0;
        cairo_move_to(c, 0, 0);
        pango_cairo_show_glyph_string(c, info.font.get(), one.get());
        cairo_surface_flush(surface.get());
        if (cairo_status(c) == CAIRO_STATUS_SUCCESS) {
            picture.bytes =
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
                static_cast<std::size_t>(height);
            picture.surface = std::move(surface);
        }
    }
    pictureBytes += picture.bytes;
    pictures.push_front(std::move(picture));
    pictureIndex.emplace(key, pictures.begin());
    DropOldPictures();  // never the new one: one picture is far below the limit
    return pictures.front();
}

void LargeGlyphPainter::Draw(cairo_t* cr, PangoFont* font, const PangoGlyphString* glyphs, double x,
                             double y) {
    cairo_new_path(cr);
    if (font == nullptr || glyphs == nullptr) {
        return;
    }
    const FontInfo& info = Info(font);
    const Box clip = DeviceClip(cr);

    // Pictures are made at the strike's size, or at the size they show when
    // that is smaller; the transform scales them the rest of the way. A
    // target without pixels shows them at whatever resolution it is printed
    // at: there, always the strike's size.
    double pictureScale = 0.0;
    double red = 0, green = 0, blue = 0, alpha = 1;
    std::uint32_t colour = 0;
    if (info.pictures) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double deviceScale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
        const double em = std::max(info.emPixels, 1e-3);
        if (!(deviceScale > 0)) {
            return;  // a transform that flattens everything shows nothing
        }
        pictureScale = IsVectorTarget(cr) ? info.strikePixels / em
                                          : std::min(deviceScale, info.strikePixels / em);
        cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
        auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        colour = byte(red) << 24 | byte(green) << 16 | byte(blue) << 8 | byte(alpha);
    }

    const PangoGlyphStringHandle one(pango_glyph_string_new());
    pango_glyph_string_set_size(one.get(), 1);
    double originX = x;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        const double gx = originX + PangoPixels(g.geometry.x_offset);
        const double gy = y + PangoPixels(g.geometry.y_offset);
        originX += PangoPixels(g.geometry.width);
        if (g.glyph == PANGO_GLYPH_EMPTY) {
            continue;
        }
        PangoRectangle ink;
        pango_font_get_glyph_extents(font, g.glyph, &ink, nullptr);
        if (!Shows(cr, gx + PangoPixels(ink.x), gy + PangoPixels(ink.y), PangoPixels(ink.width),
                   PangoPixels(ink.height), clip)) {
            continue;
        }
        // A character no font has is drawn as pango's box, with outlines.
        const bool picture = info.pictures && (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0;
        if (!picture) {
            one->glyphs[0] = g;
            one->glyphs[0].geometry.x_offset = 0;
            one->glyphs[0].geometry.y_offset = 0;
            one->log_clusters[0] = 0;
            cairo_move_to(cr, gx, gy);
            pango_cairo_glyph_string_path(cr, font, one.get());
            cairo_fill(cr);
            continue;
        }
        const Picture& p = GetPicture(info, g.glyph, pictureScale, colour, red, green, blue, alpha);
        if (!p.surface) {
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, gx, gy);
        cairo_scale(cr, 1 / pictureScale, 1 / pictureScale);
        cairo_translate(cr, p.left, p.top);
        if (!PaintThroughLayer(cr, p.surface.get(), clip)) {
            cairo_set_source_surface(cr, p.surface.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(p.surface.get()),
                            cairo_image_surface_get_height(p.surface.get()));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// Whether the clip is the one rectangle `clip` of whole pixels (or none).
bool LargeGlyphPainter::ClipIsWholePixels(cairo_t* cr, const Box& clip) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    const CairoRectangleListHandle list(cairo_copy_clip_rectangle_list(cr));
    cairo_set_matrix(cr, &m);
    if (list->status != CAIRO_STATUS_SUCCESS || list->num_rectangles != 1) {
        return false;
    }
    const cairo_rectangle_t& r = list->rectangles[0];
    const auto whole = [](double v) { return v == std::floor(v); };
    return whole(r.x) && whole(r.y) && whole(r.width) && whole(r.height) && r.x == clip.x1 &&
           r.y == clip.y1 && r.x + r.width == clip.x2 && r.y + r.height == clip.y2;
}

bool LargeGlyphPainter::PaintThroughLayer(cairo_t* cr, cairo_surface_t* picture, const Box& clip) {
    cairo_surface_t* target = cairo_get_target(cr);
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || offsetX != 0 ||
        offsetY != 0 || scaleX != 1 || scaleY != 1 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) {
        return false;
    }
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    // Where the picture lands, cut to the clip's extents and the target.
    const Box b = DeviceBox(cr, 0, 0, w, h);
    const auto cut = [](double v, double lo, double hi) { return std::clamp(v, lo, hi); };
    const int left = static_cast<int>(std::floor(cut(std::max(b.x1, clip.x1), 0, 1e6)));
    const int top = static_cast<int>(std::floor(cut(std::max(b.y1, clip.y1), 0, 1e6)));
    const int right = static_cast<int>(
        std::ceil(cut(std::min(b.x2, clip.x2), 0, cairo_image_surface_get_width(target))));
    const int bottom = static_cast<int>(
        std::ceil(cut(std::min(b.y2, clip.y2), 0, cairo_image_surface_get_height(target))));
    if (right <= left || bottom <= top) {
        return true;  // nothing of it shows
    }
    cairo_surface_flush(picture);
    const PixelBuffer from{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture)),
                           w, h, cairo_image_surface_get_stride(picture)};
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (ClipIsWholePixels(cr, clip)) {
        // No partial pixels at the clip's edges: straight into the target.
        cairo_surface_flush(target);
        const PixelBuffer to{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                             cairo_image_surface_get_width(target),
                             cairo_image_surface_get_height(target),
                             cairo_image_surface_get_stride(target)};
        BlitAffine(from, WorldTransform{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}, to,
                   PixelRect{left, top, right, bottom}, true);
        cairo_surface_mark_dirty(target);
        return true;
    }
    const int lw = right - left;
    const int lh = bottom - top;
    if (!layer || cairo_image_surface_get_width(layer.get()) < lw ||
        cairo_image_surface_get_height(layer.get()) < lh) {
        layer.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lw, lh));
        if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS) {
            layer.reset();
            return false;
        }
    }
    cairo_surface_flush(layer.get());
    auto* pixels = cairo_image_surface_get_data(layer.get());
    const int stride = cairo_image_surface_get_stride(layer.get());
    for (int y = 0; y < lh; ++y) {
        std::fill_n(pixels + static_cast<std::size_t>(y) * stride, lw * 4, 0);
    }
    const PixelBuffer to{reinterpret_cast<std::uint32_t*>(pixels), lw, lh, stride};
    const WorldTransform toLayer{m.xx, m.yx, m.xy, m.yy, m.x0 - left, m.y0 - top};
    BlitAffine(from, toLayer, to, PixelRect{0, 0, lw, lh}, true);
    cairo_surface_mark_dirty(layer.get());
    // Unscaled and unturned, the layer goes through the clip at the speed of
    // a plain copy.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.get(), left, top);
    cairo_rectangle(cr, left, top, lw, lh);
    cairo_fill(cr);
    return true;
}

}  // namespace platform
