#pragma once

// Owners of the cairo and pango objects the program makes: each releases its
// object with that library's own call when it goes, so a handle cannot be
// forgotten on an early return or when a cache drops an entry.

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace platform {

template <auto Release>
struct ReleaseWith {
    template <typename T>
    void operator()(T* handle) const {
        Release(handle);
    }
};

template <typename T, auto Release>
using OwnedHandle = std::unique_ptr<T, ReleaseWith<Release>>;

using CairoSurfaceHandle = OwnedHandle<cairo_surface_t, cairo_surface_destroy>;
using CairoContextHandle = OwnedHandle<cairo_t, cairo_destroy>;
using CairoRectangleListHandle = OwnedHandle<cairo_rectangle_list_t, cairo_rectangle_list_destroy>;
using CairoScaledFontHandle = OwnedHandle<cairo_scaled_font_t, cairo_scaled_font_destroy>;
using CairoFontOptionsHandle = OwnedHandle<cairo_font_options_t, cairo_font_options_destroy>;
using PangoContextHandle = OwnedHandle<PangoContext, g_object_unref>;
using PangoLayoutHandle = OwnedHandle<PangoLayout, g_object_unref>;
using PangoFontDescriptionHandle = OwnedHandle<PangoFontDescription, pango_font_description_free>;
using PangoFontMetricsHandle = OwnedHandle<PangoFontMetrics, pango_font_metrics_unref>;
using PangoFontHandle = OwnedHandle<PangoFont, g_object_unref>;
using PangoGlyphStringHandle = OwnedHandle<PangoGlyphString, pango_glyph_string_free>;
using PangoAttrListHandle = OwnedHandle<PangoAttrList, pango_attr_list_unref>;

}  // namespace platform
