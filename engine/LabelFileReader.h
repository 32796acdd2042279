#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/LabelFileLimits.h"

class wxInputStream;

// Reads the primitives of the label file, distrusting every size it finds: a
// count or length is checked against the bytes left in the stream (when the
// stream knows its length) and against a sane ceiling before anything is
// allocated. A failed read leaves the value untouched and the reader failed;
// later reads fail at once.
class LabelFileReader {
public:
    explicit LabelFileReader(wxInputStream& in);

    bool ReadInt32(std::int32_t* value);
    bool ReadByte(std::uint8_t* value);
    // Strings are UTF-8 when their bytes are valid UTF-8, else Windows-1252
    // (files written on Windows). A negative length or one longer than
    // `maxBytes`: failure.
    bool ReadString(wxString* text, std::size_t maxBytes = kMaxStringBytes);
    // Any finite value, or infinity with its sign.
    bool ReadExt80(double* value);
    // Exactly `count` bytes; a count beyond what is left fails before allocating.
    // When the stream cannot tell its length, counts above kMaxBlockBytes fail
    // and the block is read in bounded chunks, growing only as bytes arrive.
    bool ReadBlock(std::vector<unsigned char>* data, std::size_t count);

    // Exactly `count` bytes into `buffer`, which the caller has made room for.
    // Only for a count that HasBytesLeft allows; otherwise use ReadBlock.
    bool ReadBytes(void* buffer, std::size_t count);

    // The int32 `ahead` bytes past the read position, left unread: the stream
    // goes there and comes back. False, with the reader as it was, when the
    // stream cannot tell its length or seek, or does not hold those bytes.
    bool PeekInt32(std::size_t ahead, std::int32_t* value);

    // Bytes still unread, or SIZE_MAX when the stream cannot tell.
    std::size_t BytesLeft() const;
    // The stream tells its length and holds at least `count` more bytes: room
    // for them may be made before reading, as no damaged length can ask for
    // more than the file has.
    bool HasBytesLeft(std::size_t count) const {
        const std::size_t left = BytesLeft();
        return !failed && left != SIZE_MAX && count <= left;
    }
    // The stream ended before the last read finished.
    bool ReachedEnd() const { return reachedEnd; }
    bool Failed() const { return failed; }

    static constexpr std::size_t kMaxStringBytes = LabelFileLimits::kMaxTextBytes;
    // The largest block read from a stream that cannot tell its length.
    static constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;

private:
    bool ReadRaw(void* buffer, std::size_t count);

    wxInputStream& in;
    bool failed = false;
    bool reachedEnd = false;
};
