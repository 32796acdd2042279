#include "platform/ToolkitText.h"

#include <algorithm>

namespace platform {

namespace {

bool IsRefused(wxUniChar::value_type c) {
    return c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

}  // namespace

bool IsShowableText(const wxString& text) {
    return std::none_of(text.begin(), text.end(),
                        [](const wxUniChar& c) { return IsRefused(c.GetValue()); });
}

wxString ShowableText(const wxString& text) {
    if (IsShowableText(text)) {
        return text;
    }
    wxString shown;
    // Each character maps to exactly one character, so the result has the same length as the
    // input.
    shown.reserve(text.length());
    for (const wxUniChar& c : text) {
        shown += IsRefused(c.GetValue()) ? wxUniChar(kStandInCharacter) : c;
    }
    return shown;
}

}  // namespace platform
