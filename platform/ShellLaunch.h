#pragma once

#include <wx/string.h>

namespace platform {

// How a hand-over to the desktop's default application went. The values
// are those the program's messages are keyed by.
enum class ShellResult {
    kStarted = 33,
    kFileNotFound = 2,    // the file does not exist in the folder
    kPathNotFound = 3,    // the folder does not exist
    kNoAssociation = 31,  // nothing on this desktop opens files or addresses
    kFailed = 0,          // the opener could not be started
};

// Opens `fileName` from `folder` with the desktop's default application
// (`xdg-open`, found on PATH) and returns at once, without waiting for it.
// The file is passed as one argument of an argument vector: no shell ever
// reads it.
ShellResult OpenFileInFolder(const wxString& folder, const wxString& fileName);

// Opens a web address with the desktop's default browser, the same way.
ShellResult OpenAddress(const wxString& address);

// The full path of an executable `program` on PATH; empty when there is none.
wxString FindProgramOnPath(const wxString& program);

}  // namespace platform
