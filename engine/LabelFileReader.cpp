/*
 * Reads a label file's little-endian integers, bytes, length-prefixed strings, 80-bit reals and
 * raw blocks from a wxInputStream. Every read goes through ReadRaw, which sets the sticky `failed`
 * flag on a short read, so each later read returns false at once. `reachedEnd` records whether
 * that shortfall was the data running out rather than a read error. Sizes taken from the file are
 * checked against BytesLeft before anything is allocated, and ReadBlock falls back to chunked
 * growth when the stream cannot tell its length. Strings are decoded as strict UTF-8 and, failing
 * that, byte by byte as Windows-1252.
 */
#include "engine/LabelFileReader.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>

#include "engine/Ext80.h"

namespace {

// Without a known stream length a block grows as its bytes arrive, so a
// hostile count costs no more memory than the data really present.
constexpr std::size_t kChunkBytes = 1u << 20;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes Windows
// leaves undefined there map to the C1 controls of the same value, as Windows
// itself converts them.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool DecodeUtf8(const std::vector<unsigned char>& bytes, wxString* text) {
    wxString result;
    // One character per byte is an upper bound, since every code point takes at least one byte.
    result.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    // `text` is assigned only after the whole input decodes, so a failure leaves it for the
    // Windows-1252 fallback to overwrite.
    while (i < n) {
        const unsigned char lead = bytes[i];
        std::uint32_t cp;
        std::size_t more;
        std::uint32_t least;
        if (lead < 0x80) {
            result += wxUniChar(static_cast<unsigned int>(lead));
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F;
            more = 1;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F;
            more = 2;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07;
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        // Written as n - i - 1 so that i + more cannot overflow; i < n holds here, so nothing
        // wraps. A three-byte lead at the last index leaves 0 bytes, fewer than the 2 it needs.
        if (n - i - 1 < more) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // The lead's range alone still lets some bad forms through. E0 80 80 decodes to 0, which
        // is below the least value of 0x800 for three bytes. F4 90 80 80 gives 0x110000, which is
        // above U+10FFFF.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        result += wxUniChar(static_cast<unsigned int>(cp));
        i += more + 1;
    }
    *text = result;
    return true;
}

wxString DecodeCp1252(const std::vector<unsigned char>& bytes) {
    wxString result;
    result.reserve(bytes.size());
    for (const unsigned char b : bytes) {
        // Bytes outside 0x80..0x9F are the same code point in Latin-1 and Unicode and pass through
        // unchanged; b - 0x80 indexes 0..31 of the table.
        const char32_t cp = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char32_t{b};
        result += wxUniChar(static_cast<unsigned int>(cp));
    }
    return result;
}

}  // namespace

LabelFileReader::LabelFileReader(wxInputStream& in) : in(in) {}

bool LabelFileReader::ReadInt32(std::int32_t* value) {
    std::uint8_t bytes[4];
    if (!ReadRaw(bytes, sizeof bytes)) {
        return false;
    }
    // The first byte is the lowest. The cast to int32 keeps the bit pattern, so FF FF FF FF comes
    // back as -1.
    const std::uint32_t bits = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                               (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    *value = static_cast<std::int32_t>(bits);
    return true;
}

bool LabelFileReader::ReadByte(std::uint8_t* value) {
    std::uint8_t byte;
    if (!ReadRaw(&byte, 1)) {
        return false;
    }
    *value = byte;
    return true;
}

bool LabelFileReader::ReadString(wxString* text, std::size_t maxBytes) {
    std::int32_t length = 0;
    if (!ReadInt32(&length)) {
        return false;
    }
    // A negative length is refused before the size_t cast, where it would become a huge count; the
    // failure is sticky like a short read.
    if (length < 0 || static_cast<std::size_t>(length) > maxBytes) {
        failed = true;
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!ReadBlock(&bytes, static_cast<std::size_t>(length))) {
        return false;
    }
    // Any invalid UTF-8 sequence switches the whole string to Windows-1252, which accepts every
    // byte, so a string that was read in full always decodes.
    if (!DecodeUtf8(bytes, text)) {
        *text = DecodeCp1252(bytes);
    }
    return true;
}

bool LabelFileReader::ReadExt80(double* value) {
    Ext80::Bytes bytes;
    if (!ReadRaw(bytes.data(), bytes.size())) {
        return false;
    }
    *value = Ext80::Decode(bytes);
    return true;
}

bool LabelFileReader::ReadBlock(std::vector<unsigned char>* data, std::size_t count) {
    if (failed) {
        return false;
    }
    // With a known length, the single allocation can never exceed what the stream still holds.
    const std::size_t left = BytesLeft();
    if (left != SIZE_MAX) {
        if (count > left) {
            // The stream would end inside the block: fail as a short read
            // would, without allocating for bytes that are not there.
            failed = true;
            reachedEnd = true;
            return false;
        }
        std::vector<unsigned char> bytes(count);
        if (!ReadRaw(bytes.data(), count)) {
            return false;
        }
        *data = std::move(bytes);
        return true;
    }
    // Without a length, kMaxBlockBytes caps the count, and a short read stops growth at the chunk
    // where the data ran out. A 1 GiB count over 10 real bytes therefore allocates only one 1 MiB
    // chunk before failing.
    if (count > kMaxBlockBytes) {
        failed = true;
        return false;
    }
    std::vector<unsigned char> bytes;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t chunk = std::min(kChunkBytes, count - done);
        bytes.resize(done + chunk);
        if (!ReadRaw(bytes.data() + done, chunk)) {
            return false;
        }
        done += chunk;
    }
    *data = std::move(bytes);
    return true;
}

bool LabelFileReader::ReadBytes(void* buffer, std::size_t count) {
    return ReadRaw(buffer, count);
}

bool LabelFileReader::PeekInt32(std::size_t ahead, std::int32_t* value) {
    const std::size_t left = BytesLeft();
    // The tests are written as ahead > left and left - ahead < 4 so that no sum can overflow; all
    // four bytes must lie inside the stream.
    if (failed || !in.IsSeekable() || left == SIZE_MAX || ahead > left || left - ahead < 4) {
        return false;
    }
    const wxFileOffset at = in.TellI();
    if (in.SeekI(at + static_cast<wxFileOffset>(ahead)) == wxInvalidOffset) {
        return false;
    }
    std::uint8_t bytes[4];
    in.Read(bytes, sizeof bytes);
    // The read is judged only after seeking back, so the position is restored even when the read
    // fell short. A short peek does not mark the reader failed.
    const bool read = in.LastRead() == sizeof bytes;
    if (in.SeekI(at) == wxInvalidOffset) {
        // Lost its place: nothing after this can be read in step.
        failed = true;
        return false;
    }
    if (!read) {
        return false;
    }
    const std::uint32_t bits = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                               (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    *value = static_cast<std::int32_t>(bits);
    return true;
}

std::size_t LabelFileReader::BytesLeft() const {
    const wxFileOffset length = in.GetLength();
    const wxFileOffset at = in.TellI();
    if (length == wxInvalidOffset || at == wxInvalidOffset) {
        return SIZE_MAX;
    }
    if (at >= length) {
        return 0;
    }
    const auto left = static_cast<std::uint64_t>(length - at);
    // SIZE_MAX is reserved for an unknown length, so a remainder that large reports one less.
    return left >= SIZE_MAX ? SIZE_MAX - 1 : static_cast<std::size_t>(left);
}

bool LabelFileReader::ReadRaw(void* buffer, std::size_t count) {
    if (failed) {
        return false;
    }
    // A zero-byte read never touches the stream, so an empty string or block cannot record a
    // failure.
    if (count == 0) {
        return true;
    }
    in.Read(buffer, count);
    if (in.LastRead() != count) {
        failed = true;
        // Memory streams stop short at their end without reporting EOF; only a
        // read error is something other than the end of the data.
        reachedEnd = in.GetLastError() != wxSTREAM_READ_ERROR;
        return false;
    }
    return true;
}
