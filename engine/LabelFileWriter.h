#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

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
    bool WriteString(const wxString& text);
    bool WriteExt80(double value);
    bool WriteBlock(const void* data, std::size_t count);

    bool Failed() const { return failed; }

private:
    wxOutputStream& out;
    bool failed = false;
};
