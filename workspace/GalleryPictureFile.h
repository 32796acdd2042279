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

// A picture may have at most this many pixels, and each side at most what the
// label file can store.
constexpr long long kMaxPicturePixels = 100000000LL;
constexpr int kMaxPictureSide = 32767;

// The verdict on the file at `path`; `size` (may be null) receives the
// picture's size when the header could be read.
PictureFileVerdict CheckPictureFile(const wxString& path, wxSize* size);

// What the user is told when a picture is refused as too large: the limits.
wxString PictureTooLargeMessage();
