#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

// What a picture file chosen for the label holds, read from its header before
// anything is decoded, so that a picture too large to hold is refused before
// its pixels are allocated.
enum class PictureFileVerdict {
    kAccepted,
    kUnknownType,  // the extension is none of the picture types
    kUnreadable,   // missing, not of the type its extension says, or cut short
    kTooLarge,     // more pixels than the label can hold
};

// The largest picture taken from a file. A label prints at most about 12 cm
// at 1200 dpi, some 5700 pixels; a larger picture only costs the decode more
// time and memory than the label can use (kept within about 5 s and 1 GB).
// Pixels count as the decoder costs them (see CheckPictureFile).
constexpr int kMaxPictureSide = 6000;
constexpr long long kMaxPicturePixels = 36000000LL;

// The verdict on the file at `path`; `size` (may be null) receives the
// picture's size when the header could be read. Too large is what the decoder
// would allocate for past the limits: every side of every frame of a GIF and
// every directory of a TIFF, and the pixels of each GIF frame added up; a
// 16-bit or interlaced PNG's pixels and a progressive JPEG's cost more.
PictureFileVerdict CheckPictureFile(const wxString& path, wxSize* size);

// What the user is told when a picture is refused as too large: the limits.
wxString PictureTooLargeMessage();
