/*
 * Routes each message box through one replaceable handler kept in a function-local static; while
 * that handler is empty, the toolkit's own parentless box answers instead.
 */
#include "platform/MessageBox.h"

#include <wx/msgdlg.h>

#include <utility>

namespace platform {

namespace {
MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style) {
    if (const MessageBoxHandler& handler = CurrentHandler()) {
        return handler(text, caption, style);
    }
    return wxMessageBox(text, caption, style, nullptr);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // Hands back the old handler, so a caller can put it back later.
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace platform
