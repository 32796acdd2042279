/*
 * Checks the platform string table: fixed texts looked up by number, truncation and termination in
 * the buffer-copying overload, parsing of skin colours written as comma-separated digit fields,
 * and the colours loaded for given ids.
 */
#include <gtest/gtest.h>

#include "platform/StringTable.h"

namespace {

TEST(StringTable, HoldsTheProductTextsAndLeavesTheWebSiteOut) {
    EXPECT_EQ(platform::LoadStringEntry(1), "Exit from Calvenor");
    EXPECT_EQ(platform::LoadStringEntry(8), "Calvenor V2.5");
    EXPECT_EQ(platform::LoadStringEntry(9), "Calvenor document");
    EXPECT_EQ(platform::LoadStringEntry(10), "Calvenor Print Preview");
    EXPECT_EQ(platform::LoadStringEntry(11), "0208,0218,0228");
    // Unknown and negative ids, and ids 4 and 5 inside the filled range, give an empty string
    // rather than failing.
    for (int id : {4, 5, 0, 12, 17, 22, 24, 30, 37, -1}) {
        EXPECT_TRUE(platform::LoadStringEntry(id).empty()) << id;
    }
    for (int id = 1; id <= 10; ++id) {
        if (id != 4 && id != 5) {
            EXPECT_FALSE(platform::LoadStringEntry(id).empty()) << id;
        }
    }
}

TEST(StringTable, CopiesAtMostOneCharacterLessThanTheBuffer) {
    wxChar buffer[40];
    std::fill(std::begin(buffer), std::end(buffer), wxT('#'));
    // Like a C copy, the overload returns the characters copied without the terminator and writes
    // at most size minus one of them. That gives 13 into 40, 5 into 6 ("Calve"), and 0 into 1 with
    // only the terminator written. A zero size, a null buffer or an empty entry copies nothing.
    const int copied = platform::LoadStringEntry(8, buffer, 40);
    EXPECT_EQ(copied, 13);
    EXPECT_EQ(wxString(buffer), "Calvenor V2.5");

    wxChar small[6];
    std::fill(std::begin(small), std::end(small), wxT('#'));
    EXPECT_EQ(platform::LoadStringEntry(8, small, 6), 5);
    EXPECT_EQ(wxString(small), "Calve");
    EXPECT_EQ(platform::LoadStringEntry(8, small, 1), 0);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(platform::LoadStringEntry(8, small, 0), 0);
    EXPECT_EQ(platform::LoadStringEntry(8, nullptr, 40), 0);
    EXPECT_EQ(platform::LoadStringEntry(4, buffer, 40), 0);
    EXPECT_EQ(buffer[0], 0);
}

// Red, green and blue start at characters 0, 5 and 10. Each stops at its first non-digit or the
// end, reads as 0 when absent, and keeps only its low 8 bits.
TEST(StringTable, ReadsSkinColoursWithoutReadingPastTheirText) {
    const struct {
        const char* text;
        wxColour colour;
    } cases[] = {
        {"0208,0218,0228", wxColour(208, 218, 228)},
        {"0000,0000,0000", wxColour(0, 0, 0)},
        {"0255,0255,0255", wxColour(255, 255, 255)},
        {"0208,0218", wxColour(208, 218, 0)},  // the blue offset lies past the end
        {"0208", wxColour(208, 0, 0)},
        {"", wxColour(0, 0, 0)},
        {"12x4,0007,0009", wxColour(12, 7, 9)},  // each number ends at its first non-digit
        {"0300,0256,1000", wxColour(300 % 256, 0, 1000 % 256)},  // kept as 8-bit channels
        // The offsets are fixed: all three read inside the long number, and
        // 10^n - 1 (n >= 8) leaves 255 in eight bits, as the whole number would.
        {"99999999999999999999,0001,0002", wxColour(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::ParseSkinColour(c.text), c.colour);
    }
}

TEST(StringTable, GivesTheSkinColoursThePagesAsk) {
    const struct {
        int id;
        wxColour colour;
    } colours[] = {
        {11, {208, 218, 228}}, {13, {206, 217, 228}}, {14, {0, 0, 0}},       {15, {239, 247, 253}},
        {16, {0, 0, 0}},       {19, {206, 217, 228}}, {20, {0, 0, 0}},       {21, {206, 217, 228}},
        {23, {133, 133, 133}}, {25, {240, 246, 253}}, {26, {0, 0, 0}},       {27, {248, 252, 255}},
        {28, {0, 0, 0}},       {29, {206, 217, 228}}, {31, {206, 217, 228}}, {32, {0, 0, 0}},
        {33, {248, 252, 255}}, {34, {0, 0, 0}},       {35, {240, 246, 253}}, {36, {80, 80, 80}},
    };
    // Ids 12, 17, 22, 24 and 30 are absent here; the first test expects their entries to be empty.
    for (const auto& c : colours) {
        EXPECT_EQ(platform::LoadSkinColour(c.id), c.colour) << c.id;
    }
}

}  // namespace
