#include "platform/TextLayouter.h"

#include <wx/fontutil.h>
#include <wx/settings.h>

namespace platform {

namespace {

// A bound on the layouts kept per font: circular text lays out one character
// at a time, and a label holds only a few texts.
constexpr std::size_t kMaxLayouts = 512;

}  // namespace

TextLayouter::TextLayouter() {
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics and unrounded positions make widths scale linearly, so
    // a label measures the same at screen and printer resolution.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    SetFont(*wxNORMAL_FONT);
}

TextLayouter::~TextLayouter() {
    ClearLayouts();
    if (description) {
        pango_font_description_free(description);
    }
    g_object_unref(context);
}

void TextLayouter::ClearLayouts() {
    for (auto& entry : layouts) {
        g_object_unref(entry.second);
    }
    layouts.clear();
}

void TextLayouter::SetFont(const wxFont& newFont) {
    const wxFont& f = newFont.IsOk() ? newFont : *wxNORMAL_FONT;
    if (description && (f.GetRefData() == font.GetRefData() || f == font)) {
        return;
    }
    font = f;
    ClearLayouts();
    if (description) {
        pango_font_description_free(description);
    }
    description = pango_font_description_copy(font.GetNativeFontInfo()->description);
    const double pixels = font.GetFractionalPointSize() * kReferenceDpi / 72.0;
    pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
    charHeight = -1.0;
}

PangoLayout* TextLayouter::Layout(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string key(utf8.data(), utf8.length());
    auto found = layouts.find(key);
    if (found != layouts.end()) {
        return found->second;
    }
    if (layouts.size() >= kMaxLayouts) {
        ClearLayouts();
    }
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, key.data(), static_cast<int>(key.size()));
    font.GTKSetPangoAttrs(layout);  // underline and strike-through
    layouts.emplace(std::move(key), layout);
    return layout;
}

TextCell TextLayouter::Measure(const wxString& text) {
    PangoRectangle logical;
    pango_layout_get_extents(Layout(text), nullptr, &logical);
    return TextCell{static_cast<double>(logical.width) / PANGO_SCALE,
                    static_cast<double>(logical.height) / PANGO_SCALE};
}

void TextLayouter::LoadMetrics() {
    // The height of an empty line, so that it equals every one-line cell's height.
    charHeight = Measure(wxString()).height;
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    charWidth =
        static_cast<double>(pango_font_metrics_get_approximate_char_width(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
}

double TextLayouter::CharHeight() {
    if (charHeight < 0) {
        LoadMetrics();
    }
    return charHeight;
}

double TextLayouter::CharWidth() {
    if (charHeight < 0) {
        LoadMetrics();
    }
    return charWidth;
}

}  // namespace platform
