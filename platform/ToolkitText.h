#pragma once

#include <wx/string.h>

namespace platform {

// What a text shows in place of a character the toolkit cannot hold: U+FFFD,
// the replacement character. Visible, so the user sees that something was
// there and can delete it, and the words on either side stay apart.
constexpr wxUniChar::value_type kStandInCharacter = 0xFFFD;

// `text` as the toolkit can show it: every NUL, lone surrogate half and value
// past U+10FFFF becomes kStandInCharacter. GTK refuses a whole text holding one
// of them (a text control keeps nothing, a window title or a font name is cut
// at a NUL), so texts from outside the program, such as a label file written by
// another tool, pass through here before they reach a control, a title or a
// font. Other control characters and noncharacters are shown as they are.
wxString ShowableText(const wxString& text);

// True when ShowableText would change nothing.
bool IsShowableText(const wxString& text);

}  // namespace platform
