#pragma once

#include <wx/string.h>

#include <functional>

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

// How a started opener ended: kStarted when it opened the target,
// kNoAssociation when nothing on the desktop could (no handler for the type,
// or the handler failed), kFileNotFound when the target was gone, kFailed
// otherwise. Called later from the event loop, never from inside the call
// that started the opener.
using ShellOutcome = std::function<void(ShellResult)>;

// Opens `fileName` from `folder` with the desktop's default application
// (`xdg-open`, found on PATH) and returns at once, without waiting for it;
// when the result is kStarted and `outcome` is set, it hears how the opener
// ended. The file is passed as one argument of an argument vector: no shell
// ever reads it.
ShellResult OpenFileInFolder(const wxString& folder, const wxString& fileName,
                             ShellOutcome outcome = {});

// Opens a web address with the desktop's default browser, the same way.
ShellResult OpenAddress(const wxString& address, ShellOutcome outcome = {});

// What an opener's exit status says, by the codes of `xdg-open`: 0 opened,
// 2 the file does not exist, 3 no tool for the type, 4 the tool failed.
ShellResult ResultOfOpenerExit(int status);

// The full path of an executable `program` on PATH; empty when there is none.
wxString FindProgramOnPath(const wxString& program);

}  // namespace platform
