/*
 * Routes the Print page's messages to the installed handler, kept in a function-local static, or
 * else to a parentless wxMessageBox; setting a handler returns the one it replaced.
 */
#include "workspace/PrintMessageBox.h"

#include <wx/msgdlg.h>

#include <utility>

namespace {

PrintMessageHandler& Handler() {
    static PrintMessageHandler handler;
    return handler;
}

}  // namespace

void ShowPrintMessage(const wxString& text, const wxString& caption, long style) {
    if (Handler()) {
        Handler()(text, caption, style);
        return;
    }
    wxMessageBox(text, caption, style, nullptr);
}

PrintMessageHandler SetPrintMessageHandler(PrintMessageHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
