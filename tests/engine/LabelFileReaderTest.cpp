/*
 * Tests for LabelFileReader, which checks that integers are read little-endian, that strings and
 * 80-bit extended values written by LabelFileWriter read back equal, that string bytes which are
 * not valid UTF-8 decode as Windows-1252, that string lengths and block sizes the data or limits
 * cannot hold are refused, and that peeking leaves the position alone. LittleEndian and Concat
 * build raw input bytes. MemoryFile gives the reader a stream of known length, and PipeInputStream
 * gives it one of unknown length that records its largest read request. Several tests check that
 * after one failure every later read also fails.
 */
#include "engine/LabelFileReader.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/LabelFileWriter.h"
#include "support/PipeInputStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Casting to unsigned first keeps the shifts well-defined for negative values, e.g. -2 becomes
// 0xFFFFFFFE and yields FE FF FF FF, lowest byte first.
Bytes LittleEndian(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

// Takes a by value so it can append to a temporary and return it.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads from a memory stream over `bytes` (which knows its length).
struct MemoryFile {
    // data is declared before in, so it is constructed first and in is built over an
    // already-filled buffer; swapping the two members would hand the stream an empty vector's
    // pointer.
    explicit MemoryFile(const Bytes& bytes) : data(bytes), in(data.data(), data.size()) {}
    Bytes data;
    wxMemoryInputStream in;
};

TEST(LabelFileReader, ReadsIntegersLittleEndian) {
    // Low byte first, 78 56 34 12 gives 0x12345678 and FE FF FF FF gives -2; the last byte is read
    // alone, and BytesLeft then reaches exactly 0.
    MemoryFile file({0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xAB});
    LabelFileReader reader(file.in);
    std::int32_t a = 0, b = 0;
    std::uint8_t c = 0;
    EXPECT_TRUE(reader.ReadInt32(&a));
    EXPECT_TRUE(reader.ReadInt32(&b));
    EXPECT_TRUE(reader.ReadByte(&c));
    EXPECT_EQ(a, 0x12345678);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0xAB);
    EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(LabelFileReader, ReadsWhatTheWriterWrote) {
    // Covers the empty string, non-ASCII text given as UTF-8, and a string built with an explicit
    // length of 3.
    const wxString texts[] = {
        "", "Write text here...",
        wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                           "e \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC "
                           "\xF0\x9D\x84\x9E couldn\xC2\xB4t"),
        wxString("a\0b", 3),  // an embedded NUL survives too
    };
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    for (const wxString& t : texts) {
        writer.WriteString(t);
    }
    writer.WriteExt80(-2.5);
    // HUGE_VAL is infinity on IEEE platforms, so this checks that a non-finite value survives the
    // 80-bit format.
    writer.WriteExt80(HUGE_VAL);
    writer.WriteInt32(-7);
    // Stops here so the reads below never run on output the writer failed to produce.
    ASSERT_FALSE(writer.Failed());

    Bytes bytes(out.GetLength());
    // The reader sees exactly the writer's bytes, in the order they were written.
    out.CopyTo(bytes.data(), bytes.size());
    MemoryFile file(bytes);
    LabelFileReader reader(file.in);
    for (const wxString& t : texts) {
        wxString read;
        EXPECT_TRUE(reader.ReadString(&read));
        EXPECT_EQ(read, t);
    }
    double x = 0, y = 0;
    std::int32_t n = 0;
    EXPECT_TRUE(reader.ReadExt80(&x));
    EXPECT_TRUE(reader.ReadExt80(&y));
    EXPECT_TRUE(reader.ReadInt32(&n));
    EXPECT_EQ(x, -2.5);
    EXPECT_EQ(y, HUGE_VAL);
    EXPECT_EQ(n, -7);
    EXPECT_FALSE(reader.Failed());
}

TEST(LabelFileReader, DecodesBytesThatAreNotUtf8AsWindows1252) {
    struct Case {
        Bytes bytes;
        const char* utf8;
    };
    const Case cases[] = {
        // The acute accent of the load error message.
        {{'c', 'o', 'u', 'l', 'd', 'n', 0xB4, 't'}, "couldn\xC2\xB4t"},
        {{'c', 'a', 'f', 0xE9}, "caf\xC3\xA9"},
        // The range where Windows-1252 differs from Latin-1, and an undefined byte.
        {{0x80, 0x8A, 0x9F, 0x81}, "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\x81"},
        // Malformed UTF-8: overlong, surrogate, beyond U+10FFFF, truncated.
        {{0xC0, 0xAF}, "\xC3\x80\xC2\xAF"},
        {{0xED, 0xA0, 0x80}, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {{0xF4, 0x90, 0x80, 0x80}, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {{'x', 0xE2, 0x82}, "x\xC3\xA2\xE2\x80\x9A"},
    };
    for (const Case& c : cases) {
        // The length prefix is always the exact byte count, so only the decoding is under test.
        MemoryFile file(Concat(LittleEndian(static_cast<std::int32_t>(c.bytes.size())), c.bytes));
        LabelFileReader reader(file.in);
        wxString text;
        EXPECT_TRUE(reader.ReadString(&text));
        EXPECT_EQ(text, wxString::FromUTF8(c.utf8));
    }
}

TEST(LabelFileReader, RejectsStringLengthsTheDataCannotHold) {
    struct Case {
        const char* what;
        std::int32_t length;
        std::size_t maxBytes;
        bool reachedEnd;
    };
    // reachedEnd is true only where the length is positive but more than the data holds; negative
    // lengths and lengths above maxBytes are refused without reaching the end. The 2 GB case, with
    // no caller limit, shows the check against the data is separate from the limit.
    const Case cases[] = {
        {"longer than the data", 5, LabelFileReader::kMaxStringBytes, true},
        {"2 GB", 0x7FFFFFFF, SIZE_MAX, true},
        {"negative", -1, LabelFileReader::kMaxStringBytes, false},
        {"most negative", INT32_MIN, LabelFileReader::kMaxStringBytes, false},
        {"above the caller's limit", 3, 2, false},
    };
    for (const Case& c : cases) {
        MemoryFile file(Concat(LittleEndian(c.length), {'a', 'b', 'c'}));
        LabelFileReader reader(file.in);
        // Preset so the test can show that a refused string leaves the output as it was.
        wxString text = "untouched";
        EXPECT_FALSE(reader.ReadString(&text, c.maxBytes)) << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
        EXPECT_TRUE(reader.Failed()) << c.what;
        EXPECT_EQ(reader.ReachedEnd(), c.reachedEnd) << c.what;
        // The failure sticks even though bytes remain.
        std::uint8_t b = 0;
        EXPECT_FALSE(reader.ReadByte(&b)) << c.what;
    }
}

TEST(LabelFileReader, BlockBeyondTheDataFailsWithoutReading) {
    // The stream's length is known, so a 6-byte request on 5 bytes is refused up front: TellI
    // stays 0 and block keeps its 9, yet ReachedEnd is still set.
    MemoryFile file({1, 2, 3, 4, 5});
    LabelFileReader reader(file.in);
    std::vector<unsigned char> block = {9};
    EXPECT_FALSE(reader.ReadBlock(&block, 6));
    EXPECT_EQ(block, std::vector<unsigned char>{9});
    EXPECT_TRUE(reader.ReachedEnd());
    EXPECT_EQ(file.in.TellI(), 0);
}

TEST(LabelFileReader, ReadsBlocksOfExactlyTheRemainingBytes) {
    MemoryFile file({1, 2, 3, 4, 5});
    LabelFileReader reader(file.in);
    std::vector<unsigned char> empty, block;
    // A zero-length block succeeds and leaves its vector empty; the 5-byte block consumes
    // everything, so only the following ReadByte fails.
    EXPECT_TRUE(reader.ReadBlock(&empty, 0));
    EXPECT_TRUE(reader.ReadBlock(&block, 5));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(block, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(reader.Failed());
    std::uint8_t b = 0;
    EXPECT_FALSE(reader.ReadByte(&b));
    EXPECT_TRUE(reader.ReachedEnd());
}

TEST(LabelFileReader, StreamOfUnknownLengthIsReadInBoundedChunks) {
    // Three and a half megabytes arrive intact across chunk boundaries.
    Bytes big(3 * (1u << 20) + 12345);
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<std::uint8_t>(i * 7);
    }
    {
        PipeInputStream pipe(big);
        LabelFileReader reader(pipe);
        // SIZE_MAX here means the stream's remaining length is unknown.
        EXPECT_EQ(reader.BytesLeft(), SIZE_MAX);
        std::vector<unsigned char> block;
        EXPECT_TRUE(reader.ReadBlock(&block, big.size()));
        EXPECT_TRUE(std::equal(block.begin(), block.end(), big.begin(), big.end()));
        EXPECT_LE(pipe.largestRequest, std::size_t{1} << 20);
    }
    // A huge count over a few bytes fails at the end of the data, having asked
    // for no more than one chunk at a time.
    {
        // The count 0x40000000 is 1 GiB with only 3 bytes behind it; since the length is unknown,
        // the reader must read in chunks until the data ends, and block stays empty on failure.
        PipeInputStream pipe(Concat(LittleEndian(0x40000000), {1, 2, 3}));
        LabelFileReader reader(pipe);
        std::int32_t count = 0;
        ASSERT_TRUE(reader.ReadInt32(&count));
        std::vector<unsigned char> block;
        EXPECT_FALSE(reader.ReadBlock(&block, static_cast<std::size_t>(count)));
        EXPECT_TRUE(block.empty());
        EXPECT_TRUE(reader.ReachedEnd());
        EXPECT_LE(pipe.largestRequest, std::size_t{1} << 20);
    }
    // Beyond the ceiling: refused before reading anything.
    {
        PipeInputStream pipe({1, 2, 3});
        LabelFileReader reader(pipe);
        std::vector<unsigned char> block;
        // A size above kMaxBlockBytes is refused before any read, so the pipe records no request
        // at all.
        EXPECT_FALSE(reader.ReadBlock(&block, LabelFileReader::kMaxBlockBytes + 1));
        EXPECT_EQ(pipe.largestRequest, 0u);
    }
}

// A look ahead finds the value where it lies and leaves the reader where it
// was; where the data has no such value, or the stream cannot go there, it
// finds nothing and the reader reads on as before.
TEST(LabelFileReader, PeeksAheadWithoutMoving) {
    // The 8 bytes are 1, 2, 3, then -7 over four bytes, then 9, so PeekInt32(3) finds -7.
    MemoryFile file(Concat(Concat({1, 2, 3}, LittleEndian(-7)), {9}));
    LabelFileReader reader(file.in);
    std::int32_t v = 0;
    EXPECT_TRUE(reader.PeekInt32(3, &v));
    EXPECT_EQ(v, -7);
    EXPECT_EQ(file.in.TellI(), 0);
    std::uint8_t b = 0;
    ASSERT_TRUE(reader.ReadByte(&b));
    EXPECT_EQ(b, 1);
    // After one byte the position is 1; ahead 4 needs offsets 5 to 8 but the last is 7, so it
    // fails, as do 6 and the extreme SIZE_MAX, without setting Failed or moving.
    for (const std::size_t ahead : {std::size_t{4}, std::size_t{6}, SIZE_MAX}) {
        SCOPED_TRACE(ahead);
        v = 42;
        EXPECT_FALSE(reader.PeekInt32(ahead, &v));
        EXPECT_EQ(v, 42);
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(file.in.TellI(), 1);
    }
    ASSERT_TRUE(reader.ReadByte(&b));
    EXPECT_EQ(b, 2);

    // The pipe cannot seek, so the peek finds nothing and the next read still gets the first
    // value, 5.
    PipeInputStream pipe(Concat(LittleEndian(5), LittleEndian(6)));
    LabelFileReader fromPipe(pipe);
    EXPECT_FALSE(fromPipe.PeekInt32(4, &v));
    ASSERT_TRUE(fromPipe.ReadInt32(&v));
    EXPECT_EQ(v, 5);
}

TEST(LabelFileReader, TruncatedValueFailsAtTheEndAndLeavesItUntouched) {
    // Three bytes where an 80-bit value needs ten, so the read fails at the end and v keeps 42.
    MemoryFile file({0x3F, 0xFF, 0x80});
    LabelFileReader reader(file.in);
    double v = 42;
    EXPECT_FALSE(reader.ReadExt80(&v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(reader.ReachedEnd());
}

}  // namespace
