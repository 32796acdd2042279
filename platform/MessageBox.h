#pragma once

#include <wx/string.h>

#include <functional>

namespace platform {

// A message box with the toolkit's styles (wxYES_NO, wxOK, wxICON_..., wxCENTRE)
// and no parent; returns wxYES, wxNO, wxOK or wxCANCEL as wxMessageBox does.
int ShowMessageBox(const wxString& text, const wxString& caption, long style);

// Who answers the box. Tests install their own answer so no modal dialog can
// block a run; an empty handler restores the real box. Returns the previous one.
using MessageBoxHandler =
    std::function<int(const wxString& text, const wxString& caption, long style)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
