/*
 * Checks the encodings LabelFileWriter puts on a wxMemoryOutputStream: 32-bit integers
 * little-endian, single bytes as they are, strings as a byte count followed by UTF-8, and reals as
 * big-endian 80-bit extended numbers. On a stream that fills up, the first short write sets
 * Failed(), and every later write returns false without adding a byte.
 */
#include "engine/LabelFileWriter.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Written(const wxMemoryOutputStream& out) {
    std::vector<std::uint8_t> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A stream with room for `capacity` bytes, like a full disk.
class FullOutputStream : public wxOutputStream {
public:
    explicit FullOutputStream(std::size_t capacity) : capacity(capacity) {}
    std::vector<std::uint8_t> bytes;

protected:
    // Keeps the bytes it accepts so tests can count them; capacity - bytes.size() cannot wrap,
    // because bytes never grows past capacity.
    size_t OnSysWrite(const void* buffer, size_t size) override {
        const std::size_t n = std::min(size, capacity - bytes.size());
        const auto* p = static_cast<const std::uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + n);
        if (n < size) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
        }
        return n;
    }

private:
    std::size_t capacity;
};

TEST(LabelFileWriter, WritesIntegersLittleEndianAndBytesAsIs) {
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    EXPECT_TRUE(writer.WriteInt32(0x12345678));
    // -2 comes out in two's complement: FE FF FF FF.
    EXPECT_TRUE(writer.WriteInt32(-2));
    EXPECT_TRUE(writer.WriteByte(0xAB));
    EXPECT_EQ(Written(out),
              (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xAB}));
}

TEST(LabelFileWriter, WritesStringsAsCountThenUtf8WithoutTerminator) {
    struct Case {
        wxString text;
        std::vector<std::uint8_t> bytes;
    };
    // The count is of UTF-8 bytes, not characters: the third case holds three characters, written
    // as 9 bytes.
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"VKL3", {4, 0, 0, 0, 'V', 'K', 'L', '3'}},
        // ü is two bytes, € three, the G clef four.
        {wxString::FromUTF8("\xC3\xBC\xE2\x82\xAC\xF0\x9D\x84\x9E"),
         {9, 0, 0, 0, 0xC3, 0xBC, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E}},
    };
    for (const Case& c : cases) {
        wxMemoryOutputStream out;
        LabelFileWriter writer(out);
        EXPECT_TRUE(writer.WriteString(c.text));
        EXPECT_EQ(Written(out), c.bytes) << c.text;
    }
}

TEST(LabelFileWriter, WritesRealNumbersAsBigEndianExtended) {
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    EXPECT_TRUE(writer.WriteExt80(150.0));
    // 150 = 1.171875 * 2^7, so the exponent is 16383 + 7 = 16390 = 0x4006; the significand, with
    // its explicit leading 1, is binary 1.001011, whose first byte is 0x96.
    EXPECT_EQ(Written(out), (std::vector<std::uint8_t>{0x40, 0x06, 0x96, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LabelFileWriter, ShortWriteFailsAndLaterWritesFailWithoutWriting) {
    // After the first integer takes 4 of the 6 bytes, only 2 are left, fewer than the 7 the string
    // needs for its count and its three bytes.
    FullOutputStream out(6);
    LabelFileWriter writer(out);
    EXPECT_TRUE(writer.WriteInt32(1));
    EXPECT_FALSE(writer.Failed());
    EXPECT_FALSE(writer.WriteString("abc"));  // count fits, text does not
    EXPECT_TRUE(writer.Failed());
    // The size is taken after the failure; the writes that follow, a zero-length block among them,
    // must add nothing to it.
    const std::size_t before = out.bytes.size();
    EXPECT_FALSE(writer.WriteByte(7));
    EXPECT_FALSE(writer.WriteInt32(7));
    EXPECT_FALSE(writer.WriteExt80(1.0));
    EXPECT_FALSE(writer.WriteBlock("", 0));
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(out.bytes.size(), before);
}

TEST(LabelFileWriter, BlockThatDoesNotFitFails) {
    FullOutputStream out(100);
    LabelFileWriter writer(out);
    // 300 bytes against room for 100, so the block comes up short.
    const std::vector<std::uint8_t> pixels(300, 0x7F);
    EXPECT_FALSE(writer.WriteBlock(pixels.data(), pixels.size()));
    EXPECT_TRUE(writer.Failed());
}

}  // namespace
