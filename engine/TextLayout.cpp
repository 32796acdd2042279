#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/SafeConversion.h"

namespace {

// Radians to degrees and back, with the constants the label format's angles
// were always computed with.
constexpr double kInversePi = 0.3183098861837907;
constexpr double kDegreesToRadians = 0.017453292519943295;

// Degrees covered by `length` pixels of arc on a circle of radius `r`. The
// quotient is formed in single precision, the conversion in double; callers
// round to single precision where an angle is kept.
double ArcDegrees(int length, float r) {
    return static_cast<float>(length) / r * 180.0f * kInversePi;
}

int FloorToInt(double v) {
    return TruncateToInt(std::floor(v));
}

// Breaks one paragraph (no line feeds) into lines of at most `width` pixels.
void WrapParagraph(const wxString& paragraph, int width,
                   const TextLayout::CharWidthFunction& charWidth, std::vector<wxString>* lines) {
    wxString line;
    int lineWidth = 0;  // including the spaces that trail the line so far
    auto flush = [&] {
        lines->push_back(line);
        line.clear();
        lineWidth = 0;
    };

    const size_t length = paragraph.length();
    size_t pos = 0;
    do {
        // One segment: a word and the spaces after it (leading spaces of the
        // paragraph form a segment with an empty word).
        size_t wordEnd = pos;
        int wordWidth = 0;
        while (wordEnd < length && paragraph[wordEnd] != ' ') {
            wordWidth += charWidth(paragraph[wordEnd]);
            ++wordEnd;
        }
        size_t spaceEnd = wordEnd;
        int spaceWidth = 0;
        while (spaceEnd < length && paragraph[spaceEnd] == ' ') {
            spaceWidth += charWidth(' ');
            ++spaceEnd;
        }

        if (!line.empty() && lineWidth + wordWidth > width) {
            flush();
        }
        if (wordWidth > width) {
            // Too long for any line: fill lines character by character; the
            // tail starts the next line like an ordinary word.
            for (size_t i = pos; i < wordEnd; ++i) {
                const int w = charWidth(paragraph[i]);
                if (!line.empty() && lineWidth + w > width) {
                    flush();
                }
                line += paragraph[i];
                lineWidth += w;
            }
        } else {
            line += paragraph.substr(pos, wordEnd - pos);
            lineWidth += wordWidth;
        }
        // Trailing spaces hang past the edge rather than wrap.
        line += paragraph.substr(wordEnd, spaceEnd - wordEnd);
        lineWidth += spaceWidth;
        pos = spaceEnd;
    } while (pos < length);
    lines->push_back(line);
}

}  // namespace

std::vector<wxString> TextLayout::WrapLines(const wxString& text, int width,
                                            const CharWidthFunction& charWidth) {
    std::vector<wxString> lines;
    wxString paragraph;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            WrapParagraph(paragraph, width, charWidth, &lines);
            paragraph.clear();
        } else {
            paragraph += c;
        }
    }
    WrapParagraph(paragraph, width, charWidth, &lines);
    return lines;
}

int TextLayout::CountLines(const wxString& text) {
    int lines = 0;
    bool textAfterBreak = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\n') {
            ++lines;
            textAfterBreak = false;
        } else if (c != '\r') {
            textAfterBreak = true;
        }
    }
    return textAfterBreak ? lines + 1 : lines;
}

std::vector<wxString> TextLayout::SplitLines(const wxString& text) {
    std::vector<wxString> lines;
    wxString line;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

int TextLayout::HorizontalOffset(int alignment, int boxWidth, int lineWidth) {
    switch (alignment) {
        case kAlignRight:
            return boxWidth - lineWidth - 1;
        case kAlignCentre:
            return (boxWidth - lineWidth - 1) / 2;
        default:
            return 0;
    }
}

int TextLayout::FittedRadius(int width, int height, int charHeight, int lines) {
    return std::min(width / 2, height / 2) - charHeight * (lines - 1);
}

std::vector<TextLayout::PlacedChar> TextLayout::LayoutCircular(
    const std::vector<LineMetrics>& lines, int radius, bool arcSide, int circularAlignment,
    int spacing, int gap) {
    std::vector<PlacedChar> placed;
    const int count = static_cast<int>(lines.size());
    int base = radius;
    for (int k = 0; k < count; ++k) {
        // The innermost line first: the last one on the top arc, the first on
        // the bottom arc, so the first line always reads as the topmost.
        const int lineIndex = arcSide ? count - 1 - k : k;
        const LineMetrics& line = lines[lineIndex];
        const int n = static_cast<int>(line.charWidths.size());
        int lineWidth = 0;
        for (int w : line.charWidths) {
            lineWidth += w;
        }
        auto spacedAfter = [&](int i) {
            return i >= static_cast<int>(line.joinsNext.size()) || !line.joinsNext[i];
        };
        int spaces = 0;
        for (int i = 0; i + 1 < n; ++i) {
            spaces += spacedAfter(i) ? 1 : 0;
        }

        base = TruncateToInt(static_cast<double>(base) - std::floor(line.height * 0.5 + 0.5));
        const float lineRadius = static_cast<float>(base);  // the line's outer edge
        const float r = lineRadius == 0.0f ? 1.0f : lineRadius;

        const float lineAngle = static_cast<float>(ArcDegrees(spaces * spacing + lineWidth, r));
        float start = arcSide ? 360.0f : -360.0f;
        if (circularAlignment == kCircularStartsAtAnchor) {
            start = static_cast<float>(start + lineAngle * 0.5);
        } else if (circularAlignment == kCircularEndsAtAnchor) {
            start = static_cast<float>(start + lineAngle * -0.5);
        }
        float cur = start;
        const double spacingAngle = ArcDegrees(spacing, r);
        for (int i = 0; i < n; ++i) {
            const float charAngle = static_cast<float>(ArcDegrees(line.charWidths[i], r));
            float p = static_cast<float>(lineAngle * 0.5 - cur - charAngle * 0.5);
            if (arcSide) {
                p = 180.0f - p;
            }
            const double radians = p * kDegreesToRadians;
            PlacedChar c;
            c.line = lineIndex;
            c.index = i;
            c.x = FloorToInt(0.5 - std::sin(radians) * static_cast<double>(r));
            c.y = FloorToInt(std::cos(radians) * static_cast<double>(r) + 0.5);
            c.rotation = arcSide ? 180.0f - p : -p;
            placed.push_back(c);
            cur = static_cast<float>(cur + (spacedAfter(i) ? spacingAngle : 0.0) + charAngle);
        }
        base = TruncateToInt(static_cast<double>(lineRadius) + line.height + gap);
    }
    return placed;
}
