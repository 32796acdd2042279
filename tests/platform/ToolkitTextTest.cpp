/*
 * Checks that ShowableText swaps only NUL, lone surrogate halves and values past 0x10FFFF for
 * kStandInCharacter, keeping other controls and noncharacters, and that IsShowableText agrees with
 * it.
 */
#include "platform/ToolkitText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Built one value at a time, so rows can hold NUL, surrogate halves and out-of-range values as
// plain numbers.
wxString Chars(const std::vector<wxUniChar::value_type>& values) {
    wxString text;
    for (const wxUniChar::value_type v : values) {
        text += wxUniChar(v);
    }
    return text;
}

TEST(ToolkitText, RefusedCharactersBecomeTheStandInAndTheRestStays) {
    constexpr wxUniChar::value_type S = platform::kStandInCharacter;
    struct Case {
        const char* what;
        std::vector<wxUniChar::value_type> in, out;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"NUL between words", {'A', 0, 'B'}, {'A', S, 'B'}},
        {"NUL at both ends, twice", {0, 'A', 0, 0}, {S, 'A', S, S}},
        {"lone surrogate halves", {0xD800, 'x', 0xDFFF}, {S, 'x', S}},
        {"past the last code point", {0x110000, 0x7FFFFFFF}, {S, S}},
        // GTK shows these: they stay as they are.
        {"other controls",
         {1, '\t', '\n', '\r', 0x1F, 0x7F, 0x85},
         {1, '\t', '\n', '\r', 0x1F, 0x7F, 0x85}},
        {"noncharacters and the edges",
         {0xFDD0, 0xFFFE, 0xFFFF, 0xD7FF, 0xE000, 0x10FFFF},
         {0xFDD0, 0xFFFE, 0xFFFF, 0xD7FF, 0xE000, 0x10FFFF}},
        {"the stand-in itself", {S}, {S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString in = Chars(c.in);
        EXPECT_EQ(platform::ShowableText(in), Chars(c.out));
        // Expected true exactly when a row's input and output match: "other controls" gives true,
        // "NUL between words" false.
        EXPECT_EQ(platform::IsShowableText(in), c.in == c.out);
    }
}

}  // namespace
