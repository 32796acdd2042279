#pragma once

#include <wx/string.h>

namespace platform {

// The label file type as the desktop knows it.
constexpr char kLabelMimeType[] = "application/x-calvenor-label";
constexpr char kDesktopEntryName[] = "calvenor.desktop";

// The folder for the user's own desktop data: $XDG_DATA_HOME, or
// ~/.local/share when that is unset or not absolute.
wxString GetUserDataHome();

// The shared-mime-info package (extension .vlb, the magic "VKL3" after its
// 4-byte length) and the desktop entry (`Exec=<program> %f`, `MimeType=`) that
// make `programPath` the program for label files, as file texts.
wxString MakeMimePackage();
wxString MakeDesktopEntry(const wxString& programPath);

// Registers the label file type for the current user under `dataHome`: the
// MIME package in mime/packages/, the desktop entry in applications/. A file
// is written only when its content differs from what is there; after a change
// the MIME and desktop databases are refreshed with their tools, when those
// are installed. False when a file that needed writing could not be written.
bool RegisterLabelFileType(const wxString& dataHome, const wxString& programPath);

}  // namespace platform
