#pragma once

#include <wx/string.h>

#include <cstddef>

class Label;

// What one label file may hold. The reader refuses a file holding more, so
// the writer refuses to write more and the editor to make more: a label that
// saves opens again.
namespace LabelFileLimits {

// Bytes of one string (a text object's text, a font name) in UTF-8.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
// Bytes of the label's name, which is the file name it was saved under.
constexpr std::size_t kMaxNameBytes = 4096;
constexpr int kMaxObjects = 1000;
// Pixels of one side of a picture.
constexpr int kMaxPictureSide = 32767;

// Bytes `text` takes in the file.
std::size_t TextBytes(const wxString& text);

// The messages shown when the editor refuses to go past a limit.
wxString TextTooLongMessage();
wxString TooManyObjectsMessage();
// The editor's checks: true, after telling the user why, when the change
// would take the label past a limit; the caller then changes nothing.
bool RefuseAnotherObject(const Label& label);
bool RefuseText(const wxString& text);

// Why `label` cannot be saved as a file that opens again (its first part past
// a limit) under the name `title`, or empty when it can.
wxString FindPastLimit(const Label& label, const wxString& title);

}  // namespace LabelFileLimits
