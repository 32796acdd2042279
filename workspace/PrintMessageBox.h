#pragma once

#include <wx/string.h>

#include <functional>

// The Print page's messages about a preview or a print that could not be
// made: a message box with the given caption, text and style, no parent.
// Tests install a recorder so a failed print never waits on a modal box.
void ShowPrintMessage(const wxString& text, const wxString& caption, long style);

// Who shows the message; an empty handler restores the message box. Returns
// the previous handler.
using PrintMessageHandler =
    std::function<void(const wxString& text, const wxString& caption, long style)>;
PrintMessageHandler SetPrintMessageHandler(PrintMessageHandler handler);
