#pragma once

#include <wx/string.h>

#include <functional>

namespace platform {

// The one way the program tells the user about a failed file or picture: a
// message box with an OK button, an error icon and centred text, no parent.
void ShowErrorBox(const wxString& caption, const wxString& text);

// Who shows the box. Tests install a recorder so no modal dialog can block a
// run; an empty handler restores the message box. Returns the previous handler.
using ErrorBoxHandler = std::function<void(const wxString& caption, const wxString& text)>;
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

}  // namespace platform
