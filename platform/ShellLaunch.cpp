#include "platform/ShellLaunch.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <unistd.h>

namespace platform {

namespace {

const char kOpener[] = "xdg-open";

ShellResult Launch(const wxString& target) {
    const wxString opener = FindProgramOnPath(kOpener);
    if (opener.empty()) {
        return ShellResult::kNoAssociation;
    }
    const wxScopedCharBuffer program = opener.fn_str();
    const wxScopedCharBuffer argument = target.fn_str();
    const char* const arguments[] = {program.data(), argument.data(), nullptr};
    // Asynchronous: the desktop's application may run for hours.
    const long pid = wxExecute(arguments, wxEXEC_ASYNC);
    return pid > 0 ? ShellResult::kStarted : ShellResult::kFailed;
}

}  // namespace

wxString FindProgramOnPath(const wxString& program) {
    wxString path;
    if (!wxGetEnv("PATH", &path)) {
        return wxString();
    }
    wxStringTokenizer folders(path, ":", wxTOKEN_STRTOK);
    while (folders.HasMoreTokens()) {
        const wxString candidate = wxFileName(folders.GetNextToken(), program).GetFullPath();
        if (access(candidate.fn_str(), X_OK) == 0 && wxFileName::FileExists(candidate)) {
            return candidate;
        }
    }
    return wxString();
}

ShellResult OpenFileInFolder(const wxString& folder, const wxString& fileName) {
    if (folder.empty() || !wxFileName::DirExists(folder)) {
        return ShellResult::kPathNotFound;
    }
    const wxString file = wxFileName(folder, fileName).GetFullPath();
    if (!wxFileName::FileExists(file)) {
        return ShellResult::kFileNotFound;
    }
    return Launch(file);
}

ShellResult OpenAddress(const wxString& address) {
    return Launch(address);
}

}  // namespace platform
