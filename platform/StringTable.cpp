#include "platform/StringTable.h"

#include <wx/crt.h>

#include <algorithm>
#include <map>

namespace platform {

namespace {

// Entries 4 and 5 (the maker's web site) are deliberately absent: without them
// the Help menu has no web item and the web command does nothing.
const std::map<int, const wxChar*>& Entries() {
    static const std::map<int, const wxChar*> entries = {
        {1, wxT("Exit from Calvenor")}, {2, wxT("&About Calvenor...")},
        {3, wxT("About Calvenor")},     {6, wxT("Calvenor V2.5\n(c) 2026")},
        {7, wxT("About Calvenor")},     {8, wxT("Calvenor V2.5")},
        {9, wxT("Calvenor document")},  {10, wxT("Calvenor Print Preview")},
        {11, wxT("0208,0218,0228")},  // frame and main panel
        {13, wxT("0206,0217,0228")},  // template dialog: layout icons, background
        {14, wxT("0000,0000,0000")},  // template dialog: layout icons, text
        {15, wxT("0239,0247,0253")},  // template dialog: template list, background
        {16, wxT("0000,0000,0000")},  // template dialog: template list, text
        {18, wxT("0032,0056,0096")},  // template dialog: caption text
        {19, wxT("0206,0217,0228")},  // text strip: radius spin, background
        {20, wxT("0000,0000,0000")},  // text strip: radius spin, foreground
        {21, wxT("0206,0217,0228")},  // Edit page: side panel
        {23, wxT("0133,0133,0133")},  // Edit page: status bar
        {25, wxT("0240,0246,0253")},  // Edit page: thumbnail list, background
        {26, wxT("0000,0000,0000")},  // Edit page: thumbnail list, text
        {27, wxT("0248,0252,0255")},  // Edit page: theme list, background
        {28, wxT("0000,0000,0000")},  // Edit page: theme list, text
        {29, wxT("0206,0217,0228")},  // Print page: left column
        {31, wxT("0206,0217,0228")},  // Print page: texts, background
        {32, wxT("0000,0000,0000")},  // Print page: texts, foreground
        {33, wxT("0248,0252,0255")},  // Print page: layout list, background
        {34, wxT("0000,0000,0000")},  // Print page: layout list, foreground
        {35, wxT("0240,0246,0253")},  // print view: label outlines, fill
        {36, wxT("0080,0080,0080")},  // print view: label outlines, pen
    };
    return entries;
}

// The decimal number at `offset`, up to its first non-digit or the end, kept
// as an 8-bit channel keeps it: its low eight bits, however long the number.
unsigned char ChannelAt(const wxString& text, size_t offset) {
    unsigned value = 0;
    for (size_t i = offset; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9') {
            break;
        }
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
    }
    return static_cast<unsigned char>(value);
}

}  // namespace

int LoadStringEntry(int id, wxChar* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = 0;
    const auto found = Entries().find(id);
    if (found == Entries().end()) {
        return 0;
    }
    const int length = std::min(static_cast<int>(wxStrlen(found->second)), size - 1);
    std::copy(found->second, found->second + length, buffer);
    buffer[length] = 0;
    return length;
}

wxString LoadStringEntry(int id) {
    wxChar buffer[kStringBufferSize];
    const int length = LoadStringEntry(id, buffer, kStringBufferSize);
    return wxString(buffer, static_cast<size_t>(length));
}

wxColour ParseSkinColour(const wxString& text) {
    return wxColour(ChannelAt(text, 0), ChannelAt(text, 5), ChannelAt(text, 10));
}

wxColour LoadSkinColour(int id) {
    return ParseSkinColour(LoadStringEntry(id));
}

}  // namespace platform
