/*
 * Sends error messages to an installed handler, or to a wxWidgets message box while that handler
 * is empty.
 */
#include "platform/ErrorBox.h"

#include <wx/msgdlg.h>

#include <utility>

namespace platform {

namespace {
ErrorBoxHandler& CurrentHandler() {
    static ErrorBoxHandler handler;
    return handler;
}
}  // namespace

void ShowErrorBox(const wxString& caption, const wxString& text) {
    if (const ErrorBoxHandler& handler = CurrentHandler()) {
        handler(caption, text);
        return;
    }
    wxMessageBox(text, caption, wxOK | wxCENTRE | wxICON_ERROR, nullptr);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    // Installs the new handler and returns the old one, so a caller can put it back later.
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace platform
