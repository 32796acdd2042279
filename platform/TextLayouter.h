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

#include <string>
#include <unordered_map>

namespace platform {

// The size of a laid-out text's cell, in logical pixels (unrounded).
struct TextCell {
    double width = 0.0;
    double height = 0.0;
};

class TextLayouter {
public:
    // Points are turned into logical pixels at this resolution (the canvas's).
    static constexpr double kReferenceDpi = 96.0;

    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    void SetFont(const wxFont& font);
    const wxFont& GetFont() const { return font; }

    // The layout of `text` in the current font; owned by the layouter and valid
    // until the next SetFont or Layout call that evicts it.
    PangoLayout* Layout(const wxString& text);
    TextCell Measure(const wxString& text);
    // Ascent plus descent of the font, and its average character width.
    double CharHeight();
    double CharWidth();

private:
    void ClearLayouts();
    void LoadMetrics();

    wxFont font;
    PangoContext* context = nullptr;                        // owned
    PangoFontDescription* description = nullptr;            // owned
    std::unordered_map<std::string, PangoLayout*> layouts;  // owned layouts
    double charHeight = -1.0;                               // < 0: not measured yet for this font
    double charWidth = 0.0;
};

}  // namespace platform
