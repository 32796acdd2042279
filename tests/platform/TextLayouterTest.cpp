#include "platform/TextLayouter.h"

#include <gtest/gtest.h>

namespace {

const wxFont& Sans() {
    static const wxFont font = wxFontInfo(12).FaceName("DejaVu Sans");
    return font;
}

const wxFont& Serif() {
    static const wxFont font = wxFontInfo(12).FaceName("DejaVu Serif").Bold();
    return font;
}

TEST(TextLayouter, TextsInSeveralFontsAreLaidOutOnceEach) {
    // A label's texts draw in turn on one surface, each in its own font: going
    // back to a font finds its layouts still there.
    platform::TextLayouter layouter;
    const wxFont fonts[] = {Sans(), Serif(), wxFontInfo(10).FaceName("DejaVu Sans Mono")};
    const wxString words[] = {"Side A", "Side B", wxString::FromUTF8("caf\xC3\xA9")};
    PangoLayout* first[3][3] = {};
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < 3; ++f) {
            layouter.SetFont(fonts[f]);
            for (int w = 0; w < 3; ++w) {
                PangoLayout* layout = layouter.Layout(words[w]);
                if (round == 0) {
                    first[f][w] = layout;
                } else {
                    EXPECT_EQ(layout, first[f][w]) << f << "/" << w;
                }
            }
        }
    }
    EXPECT_EQ(layouter.GetLayoutsMade(), 9u);
}

TEST(TextLayouter, EachFontMeasuresItsOwnTextsWhateverCameBefore) {
    // Measured alone, then again after texts in the other font and sizes:
    // the cache never answers with another font's layout.
    const wxFont larger = wxFontInfo(24).FaceName("DejaVu Sans");
    wxFont fractional = Sans();
    fractional.SetFractionalPointSize(12.5);
    const wxFont fonts[] = {Sans(), Serif(), larger, fractional};
    platform::TextCell alone[4];
    double heights[4];
    for (int f = 0; f < 4; ++f) {
        platform::TextLayouter fresh;
        fresh.SetFont(fonts[f]);
        alone[f] = fresh.Measure("Label 1994");
        heights[f] = fresh.CharHeight();
    }
    EXPECT_LT(alone[0].width, alone[3].width);  // 12.5 points is not 12
    EXPECT_LT(alone[0].width, alone[2].width);
    platform::TextLayouter shared;
    for (int round = 0; round < 2; ++round) {
        for (int f = 3; f >= 0; --f) {
            shared.SetFont(fonts[f]);
            const platform::TextCell cell = shared.Measure("Label 1994");
            EXPECT_DOUBLE_EQ(cell.width, alone[f].width) << f;
            EXPECT_DOUBLE_EQ(cell.height, alone[f].height) << f;
            EXPECT_DOUBLE_EQ(shared.CharHeight(), heights[f]) << f;
        }
    }
}

TEST(TextLayouter, CacheStaysWithinItsBounds) {
    platform::TextLayouter layouter;
    // More fonts than it keeps: the least recently chosen goes, and a font
    // chosen again is laid out anew, correctly.
    for (std::size_t i = 0; i <= platform::TextLayouter::kMaxFonts; ++i) {
        layouter.SetFont(wxFontInfo(8 + static_cast<int>(i)).FaceName("DejaVu Sans"));
        layouter.Layout("x");
    }
    const std::uint64_t made = layouter.GetLayoutsMade();
    layouter.SetFont(wxFontInfo(8).FaceName("DejaVu Sans"));
    layouter.Layout("x");
    EXPECT_EQ(layouter.GetLayoutsMade(), made + 1);
    // More texts than it keeps: it starts again rather than grow.
    layouter.SetFont(Sans());
    for (std::size_t i = 0; i <= platform::TextLayouter::kMaxLayouts; ++i) {
        layouter.Layout(wxString::Format("%zu", i));
    }
    const std::uint64_t before = layouter.GetLayoutsMade();
    layouter.Layout("0");
    EXPECT_EQ(layouter.GetLayoutsMade(), before + 1);
}

// Pango numbers the scripts of newer Unicode versions past the end of its
// own list of them: letters of those scripts are cut into pieces as any
// others, one letter a piece, adding up to the straight line.
TEST(TextLayouter, LettersOfScriptsNewerThanPangosListAreCutIntoPieces) {
    const struct {
        const char* script;
        const char* letters;  // three of them
    } cases[] = {
        {"adlam", "\U0001E900\U0001E901\U0001E902"},   {"osage", "\U000104B0\U000104B1\U000104B2"},
        {"tangut", "\U00017000\U00017001\U00017002"},  {"kawi", "\U00011F04\U00011F05\U00011F06"},
        {"latin among them", "A\U0001E900\U00017000"},
    };
    platform::TextLayouter layouter;
    layouter.SetFont(Sans());
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.letters);
        const double straight = layouter.Measure(text).width;
        const std::vector<platform::TextPiece>& pieces = layouter.Pieces(text);
        ASSERT_EQ(pieces.size(), 3u) << c.script;
        double sum = 0;
        for (const platform::TextPiece& piece : pieces) {
            EXPECT_GT(piece.width, 0.0) << c.script;
            sum += piece.width;
        }
        EXPECT_NEAR(sum, straight, 0.01) << c.script;
    }
}

}  // namespace
