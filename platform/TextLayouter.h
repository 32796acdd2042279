#pragma once

// Lays text out with Pango in logical pixels on a private reference context,
// with hinted metrics and glyph-position rounding off, so that a text's width
// is linear in the font size and identical whatever the target and its scale.
// A drawing target then only renders the glyphs of these layouts under its own
// transform: the screen, a picture and the printer place every character alike.
// GUI thread only.

#include <pango/pangocairo.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/LargeGlyphPainter.h"
#include "platform/OwnedHandle.h"

namespace platform {

// The size of a laid-out text's cell, in logical pixels (unrounded).
struct TextCell {
    double width = 0.0;
    double height = 0.0;
};

// One glyph cluster of a shaped line: what a text set piece by piece (along an
// arc) places as a unit. Its glyphs keep the forms shaping gave them (joined
// Arabic letters, a base letter with its accents), drawn with the baseline at
// `baseline` below the line's top.
struct TextPiece {
    PangoFontHandle font;
    PangoGlyphStringHandle glyphs;
    double width = 0.0;  // advance, logical pixels
    double baseline = 0.0;
    // The next piece continues this one's letter stroke (two letters of a
    // joining script such as Arabic): nothing may be set between them.
    bool joinsNext = false;
};

class TextLayouter {
public:
    // Points are turned into logical pixels at this resolution (the canvas's).
    static constexpr double kReferenceDpi = 96.0;
    // Bounds of the cache: fonts kept (the least recently chosen goes first),
    // and layouts kept over all of them. A label holds a few texts in a few
    // fonts; circular text lays out one character at a time.
    static constexpr std::size_t kMaxFonts = 16;
    static constexpr std::size_t kMaxLayouts = 2048;
    // Cairo makes a font, and renders its glyphs anew, for every angle a text
    // is drawn at, and keeps only the last 256 it dropped: circular texts in a
    // few fonts outnumber that at every redraw. This many are held.
    static constexpr std::size_t kMaxRenderedFonts = 1024;

    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    // Chooses the font of the next calls. The layouts of every font chosen
    // lately are kept, so texts in different fonts drawn in turn on one
    // surface are laid out once, not again at every font change.
    void SetFont(const wxFont& font);
    const wxFont& GetFont() const { return current->font; }

    // The layout of `text` in the current font; owned by the layouter and valid
    // until the next SetFont or Layout call.
    PangoLayout* Layout(const wxString& text);
    TextCell Measure(const wxString& text);
    // `text` shaped as one line and cut into its glyph clusters, in visual
    // order: left to right as the line shows, whatever the direction of its
    // runs. Each letter is a piece of its own: optional ligatures ("ffi",
    // "fl") are not formed, except in the joining scripts, whose letters keep
    // the forms they take together. Owned by the layouter and valid until the next SetFont or
    // Layout call.
    const std::vector<TextPiece>& Pieces(const wxString& text);
    // Draws `piece`, one of Pieces in the current font, with the top left of
    // its cell at the current point of `cr`; `large` draws it as text too
    // large for cairo's glyph cache (LargeGlyphPainter).
    void ShowPiece(cairo_t* cr, const TextPiece& piece, bool large);
    // Draws `layout`, made in the current font, with its top left at the
    // current point of `cr`, as text of a size cairo's glyph cache holds. On
    // a target without pixels, coloured picture glyphs (emoji) go as
    // pictures at their font's own resolution, the other glyphs as text.
    void ShowLayout(cairo_t* cr, PangoLayout* layout);
    // The same, as text too large for cairo's glyph cache.
    void ShowLargeLayout(cairo_t* cr, PangoLayout* layout);
    // Ascent plus descent of the font, and its average character width.
    double CharHeight();
    double CharWidth();

    // Layouts made since construction (what the cache could not answer).
    std::uint64_t GetLayoutsMade() const { return layoutsMade; }

    // Holds the font, at the angle and scale of `cr`, that `layout` is drawn
    // in there, so that its rendered glyphs are still there at the next redraw.
    void KeepRenderedFont(cairo_t* cr, PangoLayout* layout);
    void KeepRenderedFont(cairo_t* cr, PangoFont* font);

private:
    struct FontEntry {
        wxFont font;
        PangoFontDescriptionHandle description;
        std::unordered_map<std::string, PangoLayoutHandle> layouts;  // by UTF-8 text
        std::unordered_map<std::string, std::vector<TextPiece>> pieces;
        double charHeight = -1.0;  // < 0: not measured yet
        double charWidth = 0.0;
        double underlinePosition = 0.0;  // below the baseline
        double underlineThickness = 0.0;
        double strikethroughPosition = 0.0;  // above the baseline
        double strikethroughThickness = 0.0;
        std::uint64_t lastUse = 0;
    };

    FontEntry* FindFont(const wxFont& font);
    FontEntry& AddFont(const wxFont& font);
    std::vector<TextPiece> CutIntoPieces(PangoLayout* layout) const;
    // `layout` shaped again with its optional ligatures off, or null when it
    // has none to lose (only joining scripts).
    static PangoLayoutHandle WithoutLigatures(PangoLayout* layout);
    // Whether `font`'s glyphs are drawn as pictures on the target of `cr`
    // though cairo's glyph cache would hold them: coloured picture glyphs on
    // a target without pixels (LargeGlyphPainter).
    bool PicturesOnPaper(cairo_t* cr, PangoFont* font);
    // Draws `layout` run by run, with its top left at the current point of
    // `cr`: through LargeGlyphPainter when `large` or PicturesOnPaper, as
    // cairo text otherwise.
    void ShowRuns(cairo_t* cr, PangoLayout* layout, bool large);
    // The current font's underline and strike-through over `width` pixels
    // from x, as glyphs drawn alone (without a layout's renderer) need them.
    void ShowDecorations(cairo_t* cr, double x, double baseline, double width);
    void DropAllLayouts();
    void ForgetLastText();
    void LoadMetrics();

    PangoContextHandle context;
    std::vector<std::unique_ptr<FontEntry>> fonts;
    FontEntry* current = nullptr;  // one of `fonts`
    std::size_t layoutCount = 0;   // over all fonts
    std::string key;               // lastText in UTF-8; kept to spare an allocation
    // The text looked up last and what it gave, valid while lastLayout is
    // set. Circular text asks for each piece of a line in turn: converting
    // and hashing the whole line for every piece made a redraw quadratic in
    // the line's length (a quarter of a second for 5,000 characters).
    wxString lastText;
    const FontEntry* lastFont = nullptr;
    PangoLayout* lastLayout = nullptr;
    const std::vector<TextPiece>* lastPieces = nullptr;  // null: not looked up yet
    std::uint64_t clock = 0;
    std::uint64_t layoutsMade = 0;
    // A font as drawn: pango's font and the angle and scale of the target.
    struct RenderedKey {
        const void* font;
        double xx, yx, xy, yy;
        bool operator==(const RenderedKey& o) const {
            return font == o.font && xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy;
        }
    };
    struct RenderedKeyHash {
        std::size_t operator()(const RenderedKey& k) const;
    };
    // Held fonts, oldest replaced first, and their keys to look up.
    std::vector<std::pair<RenderedKey, CairoScaledFontHandle>> renderedFonts;
    std::unordered_set<RenderedKey, RenderedKeyHash> heldFonts;
    std::size_t nextRenderedFont = 0;
    // Shared by every layouter: a printout draws each label through a surface
    // of its own, and a glyph picture drawn again from the same kept picture
    // is stored once in a PDF.
    LargeGlyphPainter& largeGlyphs;
};

}  // namespace platform
