/*
 * Lays text out with Pango and caches the layouts and glyph-cluster pieces per font, keyed by the
 * text's UTF-8, on one private context with hinting off. SetFont finds or creates the FontEntry
 * that `current` points to, dropping the least recently chosen entry once kMaxFonts are held.
 * Layout and Pieces look in that entry, and a one-text memo (lastText, lastFont, lastLayout,
 * lastPieces) answers repeated requests before any conversion or hashing. ShowLayout,
 * ShowLargeLayout and ShowPiece send glyphs either to cairo or to the shared LargeGlyphPainter,
 * drawing underline and strike-through themselves wherever glyph strings are drawn alone.
 * KeepRenderedFont holds cairo scaled fonts in a ring of kMaxRenderedFonts slots.
 */
#include "platform/TextLayouter.h"

#include <wx/fontutil.h>

#include <algorithm>
#include <memory>

#include "platform/VectorTarget.h"

namespace platform {

namespace {

// Scripts whose letters join up within a word. `script` is the number Pango
// gives a run, which goes past the end of PangoScript for the scripts of
// newer Unicode versions (Adlam, Osage, Tangut, Kawi); held in a PangoScript
// such a number would be undefined behaviour, so it stays an integer.
bool IsJoiningScript(int script) {
    // `script` is compared as an integer against the enum constants, and only these five scripts
    // count as joining.
    switch (script) {
        case PANGO_SCRIPT_ARABIC:
        case PANGO_SCRIPT_SYRIAC:
        case PANGO_SCRIPT_NKO:
        case PANGO_SCRIPT_MONGOLIAN:
        case PANGO_SCRIPT_MANDAIC:
            return true;
        default:
            return false;
    }
}

// One font for the cache: the same object, or one whose Pango description
// (face, size to the fraction, style, weight) and decorations are the same.
// wxFont's own comparison stops at whole points and measures text to compare
// pixel sizes, far too slow for every font change.
bool SameFont(const wxFont& a, const wxFont& b) {
    // Shared ref data means one wxFont object. Otherwise the Pango descriptions are compared, plus
    // underline and strike-through, which the description does not carry.
    return a.GetRefData() == b.GetRefData() ||
           (pango_font_description_equal(a.GetNativeFontInfo()->description,
                                         b.GetNativeFontInfo()->description) &&
            a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough());
}

// The glyph painter of every layouter; lives while any layouter does.
struct SharedGlyphPainter {
    static LargeGlyphPainter& Acquire() {
        // `users` counts the living layouters: the first creates the painter, and the last Release
        // destroys it.
        if (users++ == 0) {
            painter = std::make_unique<LargeGlyphPainter>();
        }
        return *painter;
    }
    static void Release() {
        if (--users == 0) {
            painter.reset();
        }
    }
    static inline int users = 0;
    static inline std::unique_ptr<LargeGlyphPainter> painter;
};

}  // namespace

// A context of its own, so its font options and rounding touch no other Pango drawing.
TextLayouter::TextLayouter()
    : context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      largeGlyphs(SharedGlyphPainter::Acquire()) {
    // The handle frees the options after they are set, because Pango copies the options it is
    // given.
    const CairoFontOptionsHandle options(cairo_font_options_create());
    // Unhinted metrics and unrounded positions make widths scale linearly, so
    // a label measures the same at screen and printer resolution.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    // From here on `current` is never null, and every other method dereferences it without
    // checking.
    SetFont(*wxNORMAL_FONT);
}

// The layouts go before the context they were made on.
TextLayouter::~TextLayouter() {
    // The caches are emptied before this layouter's share of the painter is released, and that
    // Release may destroy the painter.
    fonts.clear();
    renderedFonts.clear();
    SharedGlyphPainter::Release();
}

TextLayouter::FontEntry* TextLayouter::FindFont(const wxFont& font) {
    // By object first: a text draws with the same wxFont every time.
    for (const auto& entry : fonts) {
        // A cheap pointer comparison over every entry before the slower description comparison.
        if (entry->font.GetRefData() == font.GetRefData()) {
            return entry.get();
        }
    }
    for (const auto& entry : fonts) {
        if (SameFont(entry->font, font)) {
            // The next lookup of this object then stops in the first loop.
            entry->font = font;
            return entry.get();
        }
    }
    return nullptr;
}

TextLayouter::FontEntry& TextLayouter::AddFont(const wxFont& font) {
    // The least recently chosen entry goes. Its layouts leave the global count, and the memo is
    // cleared because it may point into the erased entry.
    if (fonts.size() >= kMaxFonts) {
        const auto oldest =
            std::min_element(fonts.begin(), fonts.end(),
                             [](const auto& l, const auto& r) { return l->lastUse < r->lastUse; });
        layoutCount -= (*oldest)->layouts.size();  // pieces are kept only beside a layout
        ForgetLastText();
        fonts.erase(oldest);
    }
    auto entry = std::make_unique<FontEntry>();
    entry->font = font;
    entry->description.reset(pango_font_description_copy(font.GetNativeFontInfo()->description));
    // Points become pixels at the reference resolution: 12 pt gives 12 × 96 / 72 = 16 pixels. That
    // value is set as an absolute size of 16 × PANGO_SCALE units, so the context's resolution
    // plays no part.
    const double pixels = font.GetFractionalPointSize() * kReferenceDpi / 72.0;
    pango_font_description_set_absolute_size(entry->description.get(), pixels * PANGO_SCALE);
    fonts.push_back(std::move(entry));
    return *fonts.back();
}

void TextLayouter::SetFont(const wxFont& newFont) {
    // An invalid font falls back to the default normal font.
    const wxFont& f = newFont.IsOk() ? newFont : *wxNORMAL_FONT;
    // When the font is the same object as the current one, no search is made. lastUse is bumped on
    // every call, so eviction follows the latest choice.
    if (current == nullptr || current->font.GetRefData() != f.GetRefData()) {
        FontEntry* found = FindFont(f);
        current = found ? found : &AddFont(f);
    }
    current->lastUse = ++clock;
}

void TextLayouter::DropAllLayouts() {
    // The whole cache is dropped at once rather than entry by entry. The memo goes too, since
    // lastLayout and lastPieces would dangle.
    ForgetLastText();
    for (const auto& entry : fonts) {
        entry->pieces.clear();
        entry->layouts.clear();
    }
    layoutCount = 0;
}

PangoLayout* TextLayouter::Layout(const wxString& text) {
    // The length test rejects most other texts before a full comparison, with no UTF-8 conversion
    // or hashing.
    if (lastLayout != nullptr && lastFont == current && text.length() == lastText.length() &&
        text == lastText) {
        return lastLayout;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // `key` stays the UTF-8 of the text last looked up, which Pieces relies on right after calling
    // Layout.
    key.assign(utf8.data(), utf8.length());
    auto remember = [&](PangoLayout* layout) {
        lastText = text;
        lastFont = current;
        lastLayout = layout;
        // A new text's pieces have not been looked up yet.
        lastPieces = nullptr;
        return layout;
    };
    const auto found = current->layouts.find(key);
    if (found != current->layouts.end()) {
        return remember(found->second.get());
    }
    // The bound is checked before a layout is added. DropAllLayouts clears the memo, and
    // `remember` then sets it again.
    if (layoutCount >= kMaxLayouts) {
        DropAllLayouts();
    }
    PangoLayoutHandle layout(pango_layout_new(context.get()));
    pango_layout_set_font_description(layout.get(), current->description.get());
    pango_layout_set_text(layout.get(), key.data(), static_cast<int>(key.size()));
    // The font's underline and strike-through become attributes of the layout.
    current->font.GTKSetPangoAttrs(layout.get());  // underline and strike-through
    ++layoutCount;
    ++layoutsMade;
    // The map owns the layout, and the returned pointer stays valid until its entry is dropped or
    // evicted.
    return remember(current->layouts.emplace(key, std::move(layout)).first->second.get());
}

void TextLayouter::ForgetLastText() {
    lastText.clear();
    lastFont = nullptr;
    lastLayout = nullptr;
    lastPieces = nullptr;
}

std::size_t TextLayouter::RenderedKeyHash::operator()(const RenderedKey& k) const {
    // Only the matrix's linear part is hashed, not its translation, so moving a text at one angle
    // and scale reuses the held font.
    std::size_t h = std::hash<const void*>()(k.font);
    for (const double v : {k.xx, k.yx, k.xy, k.yy}) {
        h = h * 1000003u ^ std::hash<double>()(v);
    }
    return h;
}

void TextLayouter::KeepRenderedFont(cairo_t* cr, PangoLayout* layout) {
    // Only the font of the first run of the first line is held; an empty layout has no runs and
    // holds nothing.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line == nullptr || line->runs == nullptr) {
        return;
    }
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    KeepRenderedFont(cr, run->item->analysis.font);
}

void TextLayouter::KeepRenderedFont(cairo_t* cr, PangoFont* font) {
    auto* pangoFont = reinterpret_cast<PangoCairoFont*>(font);
    if (pangoFont == nullptr) {
        return;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const RenderedKey key{pangoFont, m.xx, m.yx, m.xy, m.yy};
    // A key already held needs nothing more.
    if (heldFonts.count(key) != 0) {
        return;
    }
    // The font as drawing installs it, then as cairo adjusts it to the matrix.
    cairo_save(cr);
    cairo_set_scaled_font(cr, pango_cairo_font_get_scaled_font(pangoFont));
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_restore(cr);
    // A scaled font in error is never held.
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    CairoScaledFontHandle held(cairo_scaled_font_reference(scaled));
    // Slots fill up in order; once all kMaxRenderedFonts are used, each new font overwrites the
    // oldest slot. With 1024 held, the next goes into slot 0, then slot 1, and so on. The replaced
    // key leaves heldFonts, so the set and the ring stay in step.
    if (renderedFonts.size() < kMaxRenderedFonts) {
        renderedFonts.emplace_back(key, std::move(held));
    } else {
        auto& slot = renderedFonts[nextRenderedFont];
        heldFonts.erase(slot.first);
        slot = {key, std::move(held)};
        nextRenderedFont = (nextRenderedFont + 1) % kMaxRenderedFonts;
    }
    heldFonts.insert(key);
}

TextCell TextLayouter::Measure(const wxString& text) {
    PangoRectangle logical;
    // Logical extents are in Pango units, divided by PANGO_SCALE to give pixels.
    pango_layout_get_extents(Layout(text), nullptr, &logical);
    return TextCell{static_cast<double>(logical.width) / PANGO_SCALE,
                    static_cast<double>(logical.height) / PANGO_SCALE};
}

std::vector<TextPiece> TextLayouter::CutIntoPieces(PangoLayout* layout) const {
    std::vector<TextPiece> pieces;
    // The first line's baseline serves for every piece.
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l != nullptr; l = l->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(l->data);
        // Runs are listed in visual order, and so are the glyphs of each run;
        // a right-to-left run's clusters count down as they go.
        for (GSList* r = line->runs; r != nullptr; r = r->next) {
            const auto* run = static_cast<const PangoGlyphItem*>(r->data);
            const PangoGlyphString* glyphs = run->glyphs;
            const bool joining = IsJoiningScript(run->item->analysis.script);
            // Reads the character at the cluster's byte offset: the run's offset in the text plus
            // the glyph's cluster offset within the run.
            auto isSpace = [&](int glyph) {
                return g_unichar_isspace(
                    g_utf8_get_char(text + run->item->offset + glyphs->log_clusters[glyph]));
            };
            int first = 0;
            // Consecutive glyphs sharing one cluster offset form one piece. A base letter and its
            // combining accent, both mapped to the letter's byte, become one piece of two glyphs.
            while (first < glyphs->num_glyphs) {
                int end = first + 1;
                while (end < glyphs->num_glyphs &&
                       glyphs->log_clusters[end] == glyphs->log_clusters[first]) {
                    ++end;
                }
                TextPiece piece;
                // Each piece holds its own reference to the font and its own glyph string, so it
                // outlives the layout it was cut from.
                piece.font.reset(PANGO_FONT(g_object_ref(run->item->analysis.font)));
                piece.glyphs.reset(pango_glyph_string_new());
                pango_glyph_string_set_size(piece.glyphs.get(), end - first);
                int width = 0;
                for (int g = first; g < end; ++g) {
                    piece.glyphs->glyphs[g - first] = glyphs->glyphs[g];
                    // A lone piece's glyphs all belong to its single cluster, so each cluster
                    // offset is 0. The width sums the advances in Pango units.
                    piece.glyphs->log_clusters[g - first] = 0;
                    width += glyphs->glyphs[g].geometry.width;
                }
                piece.width = static_cast<double>(width) / PANGO_SCALE;
                piece.baseline = baseline;
                // Only a joining-script cluster that is not the last of its run, with no
                // whitespace on either side, joins the next piece.
                piece.joinsNext =
                    joining && end < glyphs->num_glyphs && !isSpace(first) && !isSpace(end);
                pieces.push_back(std::move(piece));
                first = end;
            }
        }
    }
    return pieces;
}

PangoLayoutHandle TextLayouter::WithoutLigatures(PangoLayout* layout) {
    // Pieces are set apart with spacing between them: a ligature would make
    // two or three letters one piece, tight among spaced ones, as CSS turns
    // ligatures off for letter-spaced text. Runs of a joining script keep
    // theirs, which are part of how its words are written.
    PangoAttrList* own = pango_layout_get_attributes(layout);
    // A copy, so the original layout and its decoration attributes stay as they are.
    PangoAttrListHandle attrs(own ? pango_attr_list_copy(own) : pango_attr_list_new());
    bool changed = false;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l != nullptr; l = l->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(l->data);
        for (GSList* r = line->runs; r != nullptr; r = r->next) {
            const PangoItem* item = static_cast<const PangoGlyphItem*>(r->data)->item;
            if (IsJoiningScript(item->analysis.script)) {
                continue;
            }
            // The OpenType features for standard and contextual ligatures are turned off over the
            // byte range of each run not in a joining script.
            PangoAttribute* off = pango_attr_font_features_new("liga 0, clig 0");
            off->start_index = static_cast<guint>(item->offset);
            off->end_index = static_cast<guint>(item->offset + item->length);
            pango_attr_list_insert(attrs.get(), off);
            changed = true;
        }
    }
    // With no runs, or only joining-script runs, the original layout's shaping already serves.
    if (!changed) {
        return nullptr;
    }
    // Setting the attributes on the copy makes Pango shape it again.
    PangoLayoutHandle spaced(pango_layout_copy(layout));
    pango_layout_set_attributes(spaced.get(), attrs.get());
    return spaced;
}

const std::vector<TextPiece>& TextLayouter::Pieces(const wxString& text) {
    // Layout refreshes the memo. lastPieces is non-null only when the memo matched a text whose
    // pieces were already looked up.
    PangoLayout* layout = Layout(text);  // `key` is the text's
    if (lastPieces != nullptr) {
        return *lastPieces;
    }
    auto found = current->pieces.find(key);
    if (found == current->pieces.end()) {
        const PangoLayoutHandle spaced = WithoutLigatures(layout);
        // The layout without ligatures is temporary and goes when this block ends.
        found = current->pieces.emplace(key, CutIntoPieces(spaced ? spaced.get() : layout)).first;
    }
    // The map's nodes do not move on insertion, so the pointer holds until DropAllLayouts or an
    // eviction, both of which clear it.
    lastPieces = &found->second;
    return found->second;
}

bool TextLayouter::PicturesOnPaper(cairo_t* cr, PangoFont* font) {
    return IsVectorTarget(cr) && largeGlyphs.IsColourPictureFont(font);
}

void TextLayouter::ShowPiece(cairo_t* cr, const TextPiece& piece, bool large) {
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    // Large text, or picture glyphs on a target without pixels, go through the painter at the
    // baseline. Every other piece is drawn as cairo text, and its font is held.
    if (large || PicturesOnPaper(cr, piece.font.get())) {
        largeGlyphs.Draw(cr, piece.font.get(), piece.glyphs.get(), x, y + piece.baseline);
    } else {
        cairo_move_to(cr, x, y + piece.baseline);
        pango_cairo_show_glyph_string(cr, piece.font.get(), piece.glyphs.get());
        KeepRenderedFont(cr, piece.font.get());
    }
    // Glyphs drawn alone carry no decoration: the line's own, under this piece.
    ShowDecorations(cr, x, y + piece.baseline, piece.width);
}

void TextLayouter::ShowLayout(cairo_t* cr, PangoLayout* layout) {
    bool pictures = false;
    // Only a target without pixels is scanned, and the scan stops at the first run in a colour
    // picture font. One such run sends the whole layout run by run.
    if (IsVectorTarget(cr)) {
        for (GSList* l = pango_layout_get_lines_readonly(layout); l != nullptr && !pictures;
             l = l->next) {
            for (GSList* r = static_cast<const PangoLayoutLine*>(l->data)->runs;
                 r != nullptr && !pictures; r = r->next) {
                const auto* run = static_cast<const PangoGlyphItem*>(r->data);
                pictures = largeGlyphs.IsColourPictureFont(run->item->analysis.font);
            }
        }
    }
    if (pictures) {
        ShowRuns(cr, layout, false);
    } else {
        // Pango's renderer draws the layout's decorations from its attributes.
        pango_cairo_show_layout(cr, layout);
        KeepRenderedFont(cr, layout);
    }
}

void TextLayouter::ShowLargeLayout(cairo_t* cr, PangoLayout* layout) {
    ShowRuns(cr, layout, true);
}

void TextLayouter::ShowRuns(cairo_t* cr, PangoLayout* layout, bool large) {
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // A `continue` in a do-while jumps to the condition, so the iterator still advances past the
    // line end.
    do {
        const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr) {
            continue;  // the end of a line
        }
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        // Run extents and baseline are given from the layout's top left, so they are offset by the
        // current point.
        const double left = x + static_cast<double>(logical.x) / PANGO_SCALE;
        const double baseline =
            y + static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
        PangoFont* font = run->item->analysis.font;
        if (large || PicturesOnPaper(cr, font)) {
            largeGlyphs.Draw(cr, font, run->glyphs, left, baseline);
        } else {
            cairo_move_to(cr, left, baseline);
            pango_cairo_show_glyph_string(cr, font, run->glyphs);
        }
        // Every run gets its own decorations, because the glyph strings carry none.
        ShowDecorations(cr, left, baseline, static_cast<double>(logical.width) / PANGO_SCALE);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

void TextLayouter::ShowDecorations(cairo_t* cr, double x, double baseline, double width) {
    if (current->charHeight < 0) {
        LoadMetrics();
    }
    auto line = [&](double above, double thickness) {
        // Pango gives each line's position as the distance of its top above the baseline, so an
        // underline at −1.5 with thickness 1 fills from baseline + 1.5 to baseline + 2.5.
        cairo_rectangle(cr, x, baseline - above, width, thickness);
        cairo_fill(cr);
    };
    if (current->font.GetUnderlined()) {
        line(current->underlinePosition, current->underlineThickness);
    }
    if (current->font.GetStrikethrough()) {
        line(current->strikethroughPosition, current->strikethroughThickness);
    }
}

void TextLayouter::LoadMetrics() {
    // The height of an empty line, so that it equals every one-line cell's height.
    current->charHeight = Measure(wxString()).height;
    const PangoFontMetricsHandle metrics(
        pango_context_get_metrics(context.get(), current->description.get(), nullptr));
    auto pixels = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
    current->charWidth = pixels(pango_font_metrics_get_approximate_char_width(metrics.get()));
    current->underlinePosition = pixels(pango_font_metrics_get_underline_position(metrics.get()));
    current->underlineThickness = pixels(pango_font_metrics_get_underline_thickness(metrics.get()));
    current->strikethroughPosition =
        pixels(pango_font_metrics_get_strikethrough_position(metrics.get()));
    current->strikethroughThickness =
        pixels(pango_font_metrics_get_strikethrough_thickness(metrics.get()));
}

double TextLayouter::CharHeight() {
    if (current->charHeight < 0) {
        LoadMetrics();
    }
    return current->charHeight;
}

double TextLayouter::CharWidth() {
    // A negative charHeight marks every metric as not loaded yet, charWidth included.
    if (current->charHeight < 0) {
        LoadMetrics();
    }
    return current->charWidth;
}

}  // namespace platform
