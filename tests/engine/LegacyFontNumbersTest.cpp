/*
 * Tests LegacyFontNumbers, which translates between the font numbers stored in label files and wx
 * font values. ToFamily, ToStyle, ToWeight and ToEncoding report success and fill an out
 * parameter, and the matching *Number functions map back. A set of numbers builds a wxFont through
 * ToFont and is read back through FromFont, optionally given the numbers the font was loaded from.
 * The tests cover both directions, the nearest old number for newer wx values, the rejection of
 * numbers a file cannot hold, and round trips through a font.
 */
#include "engine/LegacyFontNumbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(LegacyFontNumbers, FamiliesStylesAndWeightsMapBothWays) {
    const std::pair<int, wxFontFamily> families[] = {
        {70, wxFONTFAMILY_DEFAULT},  {71, wxFONTFAMILY_DECORATIVE}, {72, wxFONTFAMILY_ROMAN},
        {73, wxFONTFAMILY_SCRIPT},   {74, wxFONTFAMILY_SWISS},      {75, wxFONTFAMILY_MODERN},
        {76, wxFONTFAMILY_TELETYPE},
    };
    for (const auto& [number, family] : families) {
        // The out parameter starts at a value that is not in the table, so a call that claims
        // success without writing shows up as a mismatch.
        wxFontFamily mapped = wxFONTFAMILY_UNKNOWN;
        EXPECT_TRUE(LegacyFontNumbers::ToFamily(number, &mapped));
        EXPECT_EQ(mapped, family) << number;
        EXPECT_EQ(LegacyFontNumbers::FamilyNumber(family), number);
    }
    const std::pair<int, wxFontStyle> styles[] = {
        {90, wxFONTSTYLE_NORMAL}, {93, wxFONTSTYLE_ITALIC}, {94, wxFONTSTYLE_SLANT}};
    for (const auto& [number, style] : styles) {
        wxFontStyle mapped = wxFONTSTYLE_MAX;
        EXPECT_TRUE(LegacyFontNumbers::ToStyle(number, &mapped));
        EXPECT_EQ(mapped, style) << number;
        EXPECT_EQ(LegacyFontNumbers::StyleNumber(style), number);
    }
    // The weights are the numbers that changed: wx 3 counts 100 to 1000.
    const std::pair<int, wxFontWeight> weights[] = {
        {90, wxFONTWEIGHT_NORMAL}, {91, wxFONTWEIGHT_LIGHT}, {92, wxFONTWEIGHT_BOLD}};
    for (const auto& [number, weight] : weights) {
        wxFontWeight mapped = wxFONTWEIGHT_INVALID;
        EXPECT_TRUE(LegacyFontNumbers::ToWeight(number, &mapped));
        EXPECT_EQ(mapped, weight) << number;
        EXPECT_EQ(LegacyFontNumbers::WeightNumber(weight), number);
    }
}

// Newer weights go to the closest old one: lighter than normal gives 91, medium and invalid give
// 90, and anything heavier gives 92. The unknown family gives 70, and encodings with no old number
// give 0.
TEST(LegacyFontNumbers, NewerWeightsAndFamiliesGetTheNearestOldNumber) {
    const std::pair<wxFontWeight, int> weights[] = {
        {wxFONTWEIGHT_THIN, 91},       {wxFONTWEIGHT_EXTRALIGHT, 91}, {wxFONTWEIGHT_MEDIUM, 90},
        {wxFONTWEIGHT_SEMIBOLD, 92},   {wxFONTWEIGHT_EXTRABOLD, 92},  {wxFONTWEIGHT_HEAVY, 92},
        {wxFONTWEIGHT_EXTRAHEAVY, 92}, {wxFONTWEIGHT_INVALID, 90},
    };
    for (const auto& [weight, number] : weights) {
        EXPECT_EQ(LegacyFontNumbers::WeightNumber(weight), number) << weight;
    }
    EXPECT_EQ(LegacyFontNumbers::FamilyNumber(wxFONTFAMILY_UNKNOWN), 70);
    EXPECT_EQ(LegacyFontNumbers::EncodingNumber(wxFONTENCODING_KOI8_U), 0);
    EXPECT_EQ(LegacyFontNumbers::EncodingNumber(wxFONTENCODING_MACROMAN), 0);
}

TEST(LegacyFontNumbers, EveryOldEncodingNumberMapsToItsEncodingAndBack) {
    // Where the two numberings part: wx 3 inserted KOI8-U at 18 and CP1258 and
    // CP1361 before the CP12 end mark.
    const std::pair<int, wxFontEncoding> anchors[] = {
        {-1, wxFONTENCODING_SYSTEM},   {0, wxFONTENCODING_DEFAULT},
        {1, wxFONTENCODING_ISO8859_1}, {15, wxFONTENCODING_ISO8859_15},
        {17, wxFONTENCODING_KOI8},     {18, wxFONTENCODING_ALTERNATIVE},
        {20, wxFONTENCODING_CP437},    {32, wxFONTENCODING_CP1252},
        {37, wxFONTENCODING_CP1257},   {38, wxFONTENCODING_CP12_MAX},
        {40, wxFONTENCODING_UTF8},     {41, wxFONTENCODING_EUC_JP},
        {42, wxFONTENCODING_UNICODE},  {43, wxFONTENCODING_MAX},
    };
    for (const auto& [number, encoding] : anchors) {
        wxFontEncoding mapped = wxFONTENCODING_SYSTEM;
        EXPECT_TRUE(LegacyFontNumbers::ToEncoding(number, &mapped));
        EXPECT_EQ(mapped, encoding) << number;
    }
    // Every number from -1 through 43 must be accepted, and EncodingNumber must return it
    // unchanged, so the mapping is one-to-one over the whole file range, not just at the anchors.
    for (int number = -1; number <= 43; ++number) {
        wxFontEncoding mapped = wxFONTENCODING_SYSTEM;
        ASSERT_TRUE(LegacyFontNumbers::ToEncoding(number, &mapped)) << number;
        EXPECT_EQ(LegacyFontNumbers::EncodingNumber(mapped), number);
    }
}

TEST(LegacyFontNumbers, NumbersNoFileCanHoldAreRejected) {
    struct Case {
        const char* what;
        LegacyFontNumbers numbers;
    };
    // Starts from default numbers and changes one field, so each case differs from a valid set in
    // exactly that field.
    const auto with = [](auto change) {
        LegacyFontNumbers n;
        change(n);
        return n;
    };
    // Size 1638 is accepted in FontBuiltFromNumbersShowsThem, so 1639 is the first size past the
    // limit. The "from wx 3" cases store wx enum values directly, so values from the newer
    // numbering must not pass as file numbers.
    const Case cases[] = {
        {"size 0", with([](auto& n) { n.pointSize = 0; })},
        {"negative size", with([](auto& n) { n.pointSize = -12; })},
        {"size above the limit", with([](auto& n) { n.pointSize = 1639; })},
        {"huge size", with([](auto& n) { n.pointSize = INT_MAX; })},
        {"family below", with([](auto& n) { n.family = 69; })},
        {"family above", with([](auto& n) { n.family = 77; })},
        {"family from wx 3", with([](auto& n) { n.family = wxFONTFAMILY_UNKNOWN; })},
        {"style 91", with([](auto& n) { n.style = 91; })},
        {"style 92", with([](auto& n) { n.style = 92; })},
        {"weight 89", with([](auto& n) { n.weight = 89; })},
        {"weight 93", with([](auto& n) { n.weight = 93; })},
        {"weight from wx 3", with([](auto& n) { n.weight = wxFONTWEIGHT_BOLD; })},
        {"encoding -2", with([](auto& n) { n.encoding = -2; })},
        {"encoding 44", with([](auto& n) { n.encoding = 44; })},
        {"encoding most negative", with([](auto& n) { n.encoding = INT_MIN; })},
        {"encoding largest", with([](auto& n) { n.encoding = INT_MAX; })},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.numbers.IsValid()) << c.what;
        // The font starts as the italic stock font so the check below shows that a failed ToFont
        // leaves the font untouched.
        wxFont font = *wxITALIC_FONT;
        EXPECT_FALSE(c.numbers.ToFont(&font)) << c.what;
        EXPECT_EQ(font, *wxITALIC_FONT) << c.what;
    }
}

// 3 styles × 3 weights × 2 underline settings × 3 sizes gives 54 fonts, with sizes 1 and 1638 at
// the edges of the accepted range. Style and weight are compared as file numbers because the font
// holds wx values.
TEST(LegacyFontNumbers, FontBuiltFromNumbersShowsThem) {
    for (const int style : {90, 93, 94}) {
        for (const int weight : {90, 91, 92}) {
            for (const bool underlined : {false, true}) {
                for (const int size : {1, 11, 1638}) {
                    LegacyFontNumbers n;
                    n.pointSize = size;
                    n.style = style;
                    n.weight = weight;
                    n.underlined = underlined;
                    n.faceName = "DejaVu Serif";
                    wxFont font;
                    ASSERT_TRUE(n.ToFont(&font));
                    EXPECT_EQ(font.GetPointSize(), size);
                    EXPECT_EQ(LegacyFontNumbers::StyleNumber(font.GetStyle()), style);
                    EXPECT_EQ(LegacyFontNumbers::WeightNumber(font.GetWeight()), weight);
                    EXPECT_EQ(font.GetUnderlined(), underlined);
                    EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
                }
            }
        }
    }
}

// 7 families × 45 encodings × 3 faces gives 945 round trips. Given the numbers the font was built
// from, FromFont must return them unchanged, even for an empty face name or a face the machine
// lacks.
TEST(LegacyFontNumbers, NumbersReadFromAFileAreWrittenBackUnchanged) {
    for (int family = 70; family <= 76; ++family) {
        for (int encoding = -1; encoding <= 43; ++encoding) {
            for (const char* face : {"", "DejaVu Sans", "No Such Face"}) {
                LegacyFontNumbers n;
                n.pointSize = 14;
                n.family = family;
                n.style = 93;
                n.weight = 92;
                n.underlined = true;
                n.faceName = face;
                n.encoding = encoding;
                wxFont font;
                ASSERT_TRUE(n.ToFont(&font));
                // n is passed as the previous numbers and is also the expected result.
                EXPECT_EQ(LegacyFontNumbers::FromFont(font, &n), n)
                    << family << " " << encoding << " '" << face << "'";
            }
        }
    }
}

// The previous numbers keep family 71 and encoding 32 even though the platform reports the font
// differently, while the point size follows the font's new value, 21.
TEST(LegacyFontNumbers, RescaledFontKeepsItsFileNumbersWithTheNewSize) {
    LegacyFontNumbers n;
    n.family = 71;  // decorative: GTK reports it as default
    n.encoding = 32;
    wxFont font;
    ASSERT_TRUE(n.ToFont(&font));
    font.SetPointSize(21);
    LegacyFontNumbers expected = n;
    expected.pointSize = 21;
    EXPECT_EQ(LegacyFontNumbers::FromFont(font, &n), expected);
}

TEST(LegacyFontNumbers, FontChosenAtRunTimeIsWrittenAsItself) {
    const wxFont chosen(wxFontInfo(16).FaceName("DejaVu Serif").Italic().Bold().Underlined());
    LegacyFontNumbers previous;
    previous.family = 75;
    previous.faceName = "DejaVu Sans Mono";
    previous.encoding = 32;
    // Runs once with no previous numbers and once with ones whose family and face differ from the
    // chosen font.
    for (const LegacyFontNumbers* before : {static_cast<const LegacyFontNumbers*>(nullptr),
                                            static_cast<const LegacyFontNumbers*>(&previous)}) {
        // Size, style, weight, underline and face come from the font itself in both runs, so the
        // previous family 75 and its face do not leak into the result.
        const LegacyFontNumbers n = LegacyFontNumbers::FromFont(chosen, before);
        EXPECT_EQ(n.pointSize, 16);
        EXPECT_EQ(n.style, 93);
        EXPECT_EQ(n.weight, 92);
        EXPECT_TRUE(n.underlined);
        EXPECT_EQ(n.faceName, "DejaVu Serif");
        // The platform's own encoding is written as the default; choosing a
        // font here has no encoding to choose, so the file's one stays.
        EXPECT_EQ(n.encoding, before ? 32 : 0);
        // Saved and loaded again, it is the same font.
        wxFont reloaded;
        ASSERT_TRUE(n.ToFont(&reloaded));
        EXPECT_EQ(reloaded.GetFaceName(), chosen.GetFaceName());
        EXPECT_EQ(reloaded.GetPointSize(), chosen.GetPointSize());
        EXPECT_EQ(reloaded.GetStyle(), chosen.GetStyle());
        EXPECT_EQ(reloaded.GetWeight(), chosen.GetWeight());
        EXPECT_EQ(reloaded.GetUnderlined(), chosen.GetUnderlined());
    }
}

TEST(LegacyFontNumbers, SizeBeyondTheFileRangeIsWrittenAsTheNearestReadableOne) {
    wxFont font(wxFontInfo(10));
    // The size is set after construction so the font really holds 5000, and FromFont must clamp it
    // to kMaxPointSize.
    font.SetPointSize(5000);
    EXPECT_EQ(LegacyFontNumbers::FromFont(font).pointSize, LegacyFontNumbers::kMaxPointSize);
    // A null font yields the default numbers, and the previous numbers argument can be left out.
    EXPECT_EQ(LegacyFontNumbers::FromFont(wxNullFont), LegacyFontNumbers());
}

}  // namespace
