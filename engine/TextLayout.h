#pragma once

// The arithmetic behind a text object's three layouts, apart from any device:
// how its text breaks into lines, how many lines it counts, where a horizontal
// line starts, and where each character of a circular text lands. Whatever
// measures the characters is handed in, so the same lines come out on screen,
// in a bitmap and on paper. Needs no display.

#include <wx/string.h>

#include <functional>
#include <vector>

class TextLayout {
public:
    // A line's place in its box, as the label file numbers it.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentre = 2;
    // Where a line of circular text lies against the anchor at the top (or
    // bottom) of its circle: starting there, centred on it, or ending there.
    static constexpr int kCircularStartsAtAnchor = 0;
    static constexpr int kCircularCentredOnAnchor = 1;
    static constexpr int kCircularEndsAtAnchor = 2;

    // Width in pixels of one character measured alone.
    using CharWidthFunction = std::function<int(wxUniChar)>;

    // The lines the horizontal and vertical layouts draw: the text broken at
    // its line feeds and wrapped at `width` pixels. A line breaks after the
    // spaces that follow a word; those spaces stay on it and never force a
    // break. A word wider than a whole line is broken between characters, at
    // least one character to a line. Carriage returns are dropped; an empty
    // paragraph is an empty line; an empty text is one empty line.
    static std::vector<wxString> WrapLines(const wxString& text, int width,
                                           const CharWidthFunction& charWidth);

    // Line feeds, plus one when the text after the last line feed is not empty
    // (carriage returns do not count as text). An empty text has 0 lines.
    static int CountLines(const wxString& text);

    // The lines of circular text: each line feed ends a line (an empty one
    // too), carriage returns are skipped, and the text after the last line
    // feed is a line only when it is not empty.
    static std::vector<wxString> SplitLines(const wxString& text);

    // Where a horizontal line of `lineWidth` pixels starts within a box of
    // `boxWidth`: left (0, or any unknown value) at 0, right (1) one pixel
    // short of the right edge, centre (2) halfway between.
    static int HorizontalOffset(int alignment, int boxWidth, int lineWidth);

    // The base radius a re-layout gives a box: the smaller half side less one
    // character height for every line after the first.
    static int FittedRadius(int width, int height, int charHeight, int lines);

    // One circular line as measured: the width of each character (or glyph
    // cluster) set on its own, and the line's height (one character's height
    // when empty). `joinsNext`, when given, marks the characters whose letter
    // joins up with the next one's: no spacing is set between those.
    struct LineMetrics {
        std::vector<int> charWidths;
        int height = 0;
        std::vector<bool> joinsNext;
    };

    // A character placed on the arc: the point that takes the middle of its
    // outer edge (top edge on the top arc, bottom edge on the bottom arc), in
    // the object's own space, and its counter-clockwise turn in degrees.
    struct PlacedChar {
        int line = 0;   // index into the lines given
        int index = 0;  // character within its line
        int x = 0;
        int y = 0;
        float rotation = 0.0f;
    };

    // Sets the lines along concentric arcs of a circle about the origin. On the
    // top arc (`arcSide` true) the last line is innermost, on the bottom arc
    // the first; each line's outer edge lies half its height inside the radius
    // it starts from, and the next line starts `gap` pixels beyond its outer
    // edge. `circularAlignment` 0 starts a line at the top (bottom) of the
    // circle, 2 ends it there, anything else centres it there; `spacing`
    // pixels lie between characters that do not join. A line whose radius comes out 0 is set
    // on a circle of one pixel rather than divided by zero.
    static std::vector<PlacedChar> LayoutCircular(const std::vector<LineMetrics>& lines, int radius,
                                                  bool arcSide, int circularAlignment, int spacing,
                                                  int gap);
};
