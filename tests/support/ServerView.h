#pragma once

// The program's windows as the X server has them, which is what a user and
// a simulated click meet, and which a window manager changes a moment after
// the program's own idea of them.
#include <wx/gdicmn.h>

#include <string>

class wxWindow;

namespace testsupport {

// For the message of a test whose simulated click or move the program never
// heard: the windows under the pointer from the root down, which of them are
// the program's, where the keyboard focus is and how the top-level windows
// are stacked. A click that went to a window manager's frame, to a window
// stacked over the program's or to a place the program's window has left
// shows there.
std::string PointerReport();

// Whether the server shows the top-level window `top` and the program has
// laid it out at the size the server gives it: under a window manager a
// frame is framed, maximised and sized in steps after the program shows it.
bool LaidOutAsShown(const wxWindow& top);

// Whether the X server has the top-level window of `window` under the
// pointer, so that a click there goes to it: not the window manager's frame,
// nor a window stacked over it, nor the one below while the manager has yet
// to show it.
bool ServerHasPointerOver(const wxWindow& window);

// Where the X server shows the top-level window `top` with whatever a window
// manager framed it in (title bar, borders): the outermost window holding it
// below the root, in screen pixels. Empty while the server does not show it.
wxRect ServerFramedRect(const wxWindow& top);

}  // namespace testsupport
