/*
 * Checks TextLayout's free functions, each against expected values worked out by hand. WrapLines
 * is driven by a fixed character-width callback and compared as std::string vectors. CountLines
 * and SplitLines are checked on line feeds and carriage returns, and HorizontalOffset and
 * FittedRadius on plain integer arithmetic. LayoutCircular's positions and rotations are checked
 * against trigonometry computed independently in the test, including stacked lines, empty lines,
 * joined letters and degenerate radii.
 */
#include "engine/TextLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every character 10 pixels wide, except 'i' (4) and 'W' (14).
int TestCharWidth(wxUniChar c) {
    if (c == 'i') {
        return 4;
    }
    if (c == 'W') {
        return 14;
    }
    return 10;
}

// The wxString lines are converted to std::string so that EXPECT_EQ can compare whole vectors and
// print them when they differ.
Lines Wrap(const char* text, int width) {
    Lines out;
    for (const wxString& line : TextLayout::WrapLines(text, width, TestCharWidth)) {
        out.push_back(line.ToStdString());
    }
    return out;
}

Lines Split(const char* text) {
    Lines out;
    for (const wxString& line : TextLayout::SplitLines(text)) {
        out.push_back(line.ToStdString());
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    Lines expected;
};

// Each character is 10 pixels wide, so "aa bb" fills 50 exactly and its trailing space hangs past
// the edge. For "iiiii ii" at width 30, "iiiii" takes 20, but adding " ii" would reach 38, so the
// line breaks after the space. At width 0 each line still takes at least one character.
TEST(TextLayout, WrapLinesBreaksLikeTheEditor) {
    const WrapCase cases[] = {
        {"fits on one line", "hello", 50, {"hello"}},
        {"breaks after the space", "hello world", 60, {"hello ", "world"}},
        {"a word ending exactly at the edge fits", "aa bb cc", 50, {"aa bb ", "cc"}},
        {"narrow characters fit more", "iiiii ii", 30, {"iiiii ", "ii"}},
        {"wide characters fit fewer", "WW WW", 40, {"WW ", "WW"}},
        {"overlong word broken by characters", "abcdefgh", 30, {"abc", "def", "gh"}},
        {"overlong word starts its own line", "ab abcdefgh", 30, {"ab ", "abc", "def", "gh"}},
        {"tail of a broken word joins the next word", "abcd e", 30, {"abc", "d e"}},
        {"trailing spaces hang past the edge", "ab    ", 30, {"ab    "}},
        {"spaces stay with the word before the break", "ab   cd", 40, {"ab   ", "cd"}},
        {"leading spaces are kept", "  ab", 100, {"  ab"}},
        {"explicit line feeds", "a\nb", 100, {"a", "b"}},
        {"empty lines are kept", "a\n\nb", 100, {"a", "", "b"}},
        {"text ending in a line feed has an empty last line", "a\n", 100, {"a", ""}},
        {"carriage returns are ignored", "a\r\nb\r", 100, {"a", "b"}},
        {"empty text is one empty line", "", 100, {""}},
        {"no width still makes progress", "ab c", 0, {"a", "b ", "c"}},
        {"each paragraph wraps on its own", "aa bb\ncc dd", 30, {"aa ", "bb", "cc ", "dd"}},
    };
    // The case name labels each failure.
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.expected) << c.name;
    }
}

// Carriage returns count for nothing, so "\r" gives 0 lines. A final line feed adds no line, but
// the empty line between two line feeds counts: "a\n\n" gives 2.
TEST(TextLayout, CountLinesCountsLineFeedsAndATrailingText) {
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"", 0},   {"abc", 1},   {"abc\n", 1}, {"a\nb", 2},   {"a\n\n", 2},
        {"\n", 1}, {"a\r\n", 1}, {"\r", 0},    {"a\nb\r", 2}, {"\n\nx", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLayout::CountLines(c.text), c.lines) << '"' << c.text << '"';
    }
}

// Unlike WrapLines, which returns one empty line for empty text, SplitLines returns an empty
// vector for "".
TEST(TextLayout, SplitLinesKeepsEmptyLinesButNoEmptyTail) {
    const struct {
        const char* text;
        Lines expected;
    } cases[] = {
        {"", {}},     {"abc", {"abc"}},           {"a\n", {"a"}},
        {"\n", {""}}, {"a\n\nb", {"a", "", "b"}}, {"a\r\nb\r", {"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Right alignment (1) gives box-line-1: 150-50-1=99. Centre (2) halves that with truncation toward
// zero: 99/2=49, 100/2=50, -11/2=-5. Alignments other than 1 and 2, such as 7 or -1, behave like
// left and give 0.
TEST(TextLayout, HorizontalOffsetLeavesOnePixelOnTheRight) {
    const struct {
        int alignment, box, line, offset;
    } cases[] = {
        {0, 150, 50, 0}, {1, 150, 50, 99}, {2, 150, 50, 49}, {2, 151, 50, 50},
        {7, 150, 50, 0}, {-1, 150, 50, 0}, {2, 10, 20, -5},  {1, 10, 20, -11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLayout::HorizontalOffset(c.alignment, c.box, c.line), c.offset)
            << c.alignment << " " << c.box << " " << c.line;
    }
}

// The smaller half of the box less one character height for each line after the first:
// min(150,50)/2=25, and 25-16=9 for two lines. For 151 by 101 the half is 101/2=50.
TEST(TextLayout, FittedRadiusTakesTheSmallerHalfLessExtraLines) {
    EXPECT_EQ(TextLayout::FittedRadius(150, 50, 16, 1), 25);
    EXPECT_EQ(TextLayout::FittedRadius(151, 101, 16, 1), 50);
    EXPECT_EQ(TextLayout::FittedRadius(150, 50, 16, 2), 9);
    // An empty text counts 0 lines and so gains a character height.
    EXPECT_EQ(TextLayout::FittedRadius(100, 100, 16, 0), 66);
}

// --- circular layout ---------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

// The default height of 16 means the first circular line sits 8, half a height, inside the radius.
TextLayout::LineMetrics Line(std::vector<int> widths, int height = 16) {
    TextLayout::LineMetrics m;
    m.charWidths = std::move(widths);
    m.height = height;
    return m;
}

// The same angle, whatever multiple of 360 degrees apart.
double AngleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    } else if (d < -180.0) {
        d += 360.0;
    }
    return d;
}

TEST(TextLayout, SingleCharacterCentredStandsUprightAtTheAnchor) {
    // The arguments are lines, radius 100, the top arc, alignment 1 (centre), spacing 5 and gap 8.
    // The single character's middle then lies on the anchor: 0+10/2-10/2=0.
    const auto top = TextLayout::LayoutCircular({Line({10})}, 100, true, 1, 5, 8);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].x, 0);
    EXPECT_EQ(top[0].y, -92);  // 100 - floor(16 * 0.5 + 0.5)
    EXPECT_NEAR(AngleDifference(top[0].rotation, 0), 0, 1e-3);

    const auto bottom = TextLayout::LayoutCircular({Line({10}, 15)}, 100, false, 1, 5, 8);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(bottom[0].x, 0);
    EXPECT_EQ(bottom[0].y, 92);  // 100 - floor(15 * 0.5 + 0.5)
    EXPECT_NEAR(AngleDifference(bottom[0].rotation, 0), 0, 1e-3);
}

// Places a word independently of the layout's own arithmetic: each character's
// middle lies on the line's circle at the arc length of the text before it,
// measured clockwise from the top (top arc) or counter-clockwise from the
// bottom (bottom arc) and shifted back by the alignment. Letters that join up
// (Arabic) have no spacing between them.
TEST(TextLayout, WordFollowsTheArcForEachSideAndAlignment) {
    const std::vector<int> widths = {10, 6, 14, 8};
    const int spacing = 5;
    const int radius = 120;
    const int height = 16;
    // The circle through the characters' middles: 120-8=112.
    const double r = radius - 8;

    // In the second run character 1 joins character 2, which removes one spacing from the total.
    for (const std::vector<bool>& joinsNext :
         {std::vector<bool>{}, std::vector<bool>{false, true, false, false}})
        for (bool arcSide : {true, false}) {
            for (int alignment : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << "arcSide " << arcSide << " alignment "
                                                << alignment << " joined " << !joinsNext.empty());
                // The widths add up to 38, plus 3 spacings (53) or 2 spacings (48).
                const int total = 10 + 6 + 14 + 8 + (joinsNext.empty() ? 3 : 2) * spacing;
                TextLayout::LineMetrics line = Line(widths, height);
                line.joinsNext = joinsNext;
                const auto placed =
                    TextLayout::LayoutCircular({line}, radius, arcSide, alignment, spacing, 8);
                ASSERT_EQ(placed.size(), widths.size());
                const double shift = alignment == 0 ? 0.0 : alignment == 1 ? total * 0.5 : total;
                double before = 0;
                for (size_t i = 0; i < widths.size(); ++i) {
                    // For example, character 0, centred and unjoined: 0+5-26.5=-21.5 along the
                    // arc, so theta=-21.5/112≈-0.192 and x≈112·sin(-0.192)≈-21.4.
                    const double arc = before + widths[i] * 0.5 - shift;
                    const double theta = arc / r;  // radians, from the anchor towards the right
                    double x, y, turn;
                    // Both arcs read left to right, so x has the same sign on each. The bottom arc
                    // mirrors y and turns each character the other way.
                    if (arcSide) {
                        x = r * std::sin(theta);
                        y = -r * std::cos(theta);
                        turn = -theta * 180 / kPi;
                    } else {
                        x = r * std::sin(theta);
                        y = r * std::cos(theta);
                        turn = theta * 180 / kPi;
                    }
                    // A tolerance of one pixel allows for integer rounding of the placed
                    // positions.
                    EXPECT_NEAR(placed[i].x, x, 1.0) << "character " << i;
                    EXPECT_NEAR(placed[i].y, y, 1.0) << "character " << i;
                    EXPECT_NEAR(AngleDifference(placed[i].rotation, turn), 0, 1e-2)
                        << "character " << i;
                    EXPECT_EQ(placed[i].line, 0);
                    EXPECT_EQ(placed[i].index, static_cast<int>(i));
                    const bool joined = i < joinsNext.size() && joinsNext[i];
                    before += widths[i] + (joined ? 0 : spacing);
                }
                // Start, centre and end at the anchor, read left to right.
                if (alignment == 0) {
                    EXPECT_GE(placed.front().x, 0);
                } else if (alignment == 2) {
                    EXPECT_LE(placed.back().x, 0);
                } else {
                    EXPECT_LT(placed.front().x, 0);
                    EXPECT_GT(placed.back().x, 0);
                }
            }
        }
}

TEST(TextLayout, FirstLineReadsTopmostOnEitherArc) {
    const int radius = 100, gap = 8;
    // Inner line: radius - 8; outer line: trunc(inner + 16 + 8) - 8.
    const int inner = 92, outer = 108;

    const auto top = TextLayout::LayoutCircular({Line({10}), Line({10})}, radius, true, 1, 5, gap);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].line, 1);  // laid out first, innermost
    EXPECT_EQ(top[0].y, -inner);
    EXPECT_EQ(top[1].line, 0);
    EXPECT_EQ(top[1].y, -outer);

    const auto bottom =
        TextLayout::LayoutCircular({Line({10}), Line({10})}, radius, false, 1, 5, gap);
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_EQ(bottom[0].line, 0);
    EXPECT_EQ(bottom[0].y, inner);
    EXPECT_EQ(bottom[1].line, 1);
    EXPECT_EQ(bottom[1].y, outer);
}

TEST(TextLayout, EmptyCircularLineKeepsItsGap) {
    // The empty line places no character but still takes its 16 pixels of height, so the third
    // line moves from 108 to 124.
    const auto placed =
        TextLayout::LayoutCircular({Line({10}), Line({}), Line({10})}, 100, false, 1, 5, 8);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].y, 92);
    // Without the empty line it would lie at 108; the empty line pushes it one
    // character height further out.
    EXPECT_EQ(placed[1].y, 108 + 16);
}

// Extreme radii, INT_MAX and INT_MIN among them, must still place all 3 characters with finite
// rotations.
TEST(TextLayout, DegenerateRadiiGiveDefinedPositions) {
    // 8 is exactly half the line height, so the line's radius comes out 0.
    for (int radius : {8, 0, -50, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(radius);
        for (bool arcSide : {true, false}) {
            const auto placed =
                TextLayout::LayoutCircular({Line({10, 12}), Line({9})}, radius, arcSide, 0, 5, 8);
            ASSERT_EQ(placed.size(), 3u);
            for (const auto& c : placed) {
                EXPECT_TRUE(std::isfinite(c.rotation));
            }
        }
    }
    // A line radius of 0 puts the single centred character on the centre, within one pixel.
    const auto atCentre = TextLayout::LayoutCircular({Line({10})}, 8, true, 1, 5, 8);
    EXPECT_LE(std::abs(atCentre[0].x), 1);
    EXPECT_LE(std::abs(atCentre[0].y), 1);
}

}  // namespace
