#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LabelFileLimits.h"

class wxOutputStream;

// Writes the primitives of the label file: 32-bit little-endian integers,
// bytes, strings (32-bit byte count, then UTF-8 bytes, no terminator) and real
// numbers as 80-bit extended values stored big-endian. Every call reports
// whether all of its bytes reached the stream; after a failure later writes do
// nothing and report failure too.
class LabelFileWriter {
public:
    explicit LabelFileWriter(wxOutputStream& out);

    bool WriteInt32(std::int32_t value);
    bool WriteByte(std::uint8_t value);
    // Refuses (fails) a string longer than `maxBytes`, which the reader would
    // refuse too.
    bool WriteString(const wxString& text, std::size_t maxBytes = LabelFileLimits::kMaxTextBytes);
    bool WriteExt80(double value);
    bool WriteBlock(const void* data, std::size_t count);

    bool Failed() const { return failed; }

    // The bytes a string is written as: UTF-8, with U+FFFD for a code point
    // that has no UTF-8 form.
    static std::string EncodedString(const wxString& text);

private:
    wxOutputStream& out;
    bool failed = false;
};
