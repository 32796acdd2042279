#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// The program's string table: product texts, window and print titles and skin
// colours, looked up by number. Entries are copied into fixed buffers of
// `kStringBufferSize` characters, so a longer entry is cut to 39 characters.
namespace platform {

constexpr int kStringBufferSize = 40;

// Copies entry `id` into `buffer` (at most `size` - 1 characters and a
// terminating 0) and returns the number of characters copied; 0, with an
// empty buffer, for an entry that does not exist or has no value.
int LoadStringEntry(int id, wxChar* buffer, int size);

// The entry as a string, cut as a 40-character buffer would cut it; empty
// when the entry does not exist.
wxString LoadStringEntry(int id);

// A skin colour entry ("0208,0218,0228": red, green, blue as zero-padded
// decimal numbers read at offsets 0, 5 and 10, each up to its first
// non-digit). Missing or short entries give 0 for the channels they lack.
wxColour LoadSkinColour(int id);

// Reads a colour written in the skin colour form from `text`; never reads
// past the end of the text.
wxColour ParseSkinColour(const wxString& text);

}  // namespace platform
