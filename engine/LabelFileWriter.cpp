/*
 * Writes label-file primitives to a wxOutputStream, passing every write through WriteBlock. A
 * short or failed write sets the sticky `failed` flag; after that WriteBlock writes nothing and
 * every call returns false. Strings are encoded by a local UTF-8 encoder that EncodedString also
 * exposes, so LabelFileLimits measures text by the same bytes that are saved.
 */
#include "engine/LabelFileWriter.h"

#include <wx/stream.h>

#include <limits>
#include <string>

#include "engine/Ext80.h"

namespace {

// wxString's own conversion gives an empty buffer for text it cannot convert,
// which would silently save an empty string; a code point that has no UTF-8
// form becomes U+FFFD instead.
std::string ToUtf8(const wxString& text) {
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar c : text) {
        std::uint32_t cp = c.GetValue();
        // Surrogates and values beyond U+10FFFF have no UTF-8 form and are written as U+FFFD, the
        // three bytes EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            bytes += static_cast<char>(cp);
        } else if (cp < 0x800) {
            bytes += static_cast<char>(0xC0 | (cp >> 6));
            bytes += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            bytes += static_cast<char>(0xE0 | (cp >> 12));
            bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (cp >> 18));
            bytes += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return bytes;
}

}  // namespace

LabelFileWriter::LabelFileWriter(wxOutputStream& out) : out(out) {}

bool LabelFileWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first, matching ReadInt32; -1 becomes FF FF FF FF.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(bits),
        static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16),
        static_cast<std::uint8_t>(bits >> 24),
    };
    return WriteBlock(bytes, sizeof bytes);
}

bool LabelFileWriter::WriteByte(std::uint8_t value) {
    return WriteBlock(&value, 1);
}

std::string LabelFileWriter::EncodedString(const wxString& text) {
    return ToUtf8(text);
}

bool LabelFileWriter::WriteString(const wxString& text, std::size_t maxBytes) {
    const std::string bytes = ToUtf8(text);
    // Both the caller's limit and the int32 length prefix bound the size. A refusal marks the
    // writer failed, so neither this string nor anything after it is written.
    if (bytes.size() > maxBytes ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        failed = true;
        return false;
    }
    return WriteInt32(static_cast<std::int32_t>(bytes.size())) &&
           WriteBlock(bytes.data(), bytes.size());
}

bool LabelFileWriter::WriteExt80(double value) {
    const Ext80::Bytes bytes = Ext80::Encode(value);
    return WriteBlock(bytes.data(), bytes.size());
}

bool LabelFileWriter::WriteBlock(const void* data, std::size_t count) {
    if (failed) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    out.Write(data, count);
    // A partial write fails too, and the flag stays set, because the file would be out of step
    // from here on.
    if (out.LastWrite() != count || !out.IsOk()) {
        failed = true;
    }
    return !failed;
}
