#include "platform/CursorResources.h"

namespace platform {

// Stand-ins from the toolkit's stock cursors until the drawn ones are built in.
wxCursor LoadCursorResource(const wxString& name) {
    if (name == "IDC_CURSORCWROT")
        return wxCursor(wxCURSOR_HAND);
    if (name == "IDC_CURSORWE")
        return wxCursor(wxCURSOR_SIZEWE);
    if (name == "IDC_CURSORNS")
        return wxCursor(wxCURSOR_SIZENS);
    if (name == "IDC_CURSORNWSE")
        return wxCursor(wxCURSOR_SIZENWSE);
    if (name == "IDC_CURSORSWNE")
        return wxCursor(wxCURSOR_SIZENESW);
    if (name == "IDC_CURSORMOVE")
        return wxCursor(wxCURSOR_SIZING);
    return wxCursor();
}

wxIconBundle LoadIconResource(const wxString&) {
    return wxIconBundle();
}

}  // namespace platform
