#pragma once

#include <wx/cursor.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/string.h>

namespace platform {

// The program's built-in cursors by their resource names ("IDC_CURSORCWROT",
// "IDC_CURSORWE", "IDC_CURSORNS", "IDC_CURSORNWSE", "IDC_CURSORSWNE",
// "IDC_CURSORMOVE"), each 32 x 32 with its own hot spot. An unknown name gives
// an invalid cursor.
wxCursor LoadCursorResource(const wxString& name);

// The picture behind a cursor: 32 x 32, black and white with a mask, its hot spot
// in the options wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y (GTK cannot report a
// cursor's hot spot back). An unknown name gives an invalid image.
wxImage LoadCursorImage(const wxString& name);

// The application icon ("IDI_VKICON48") at 16, 32 and 48 pixels.
wxIconBundle LoadIconResource(const wxString& name);

}  // namespace platform
