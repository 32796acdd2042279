#include "platform/ShellLaunch.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <unistd.h>

namespace platform {

namespace {

const char kOpener[] = "xdg-open";

// Hears the opener's end and hands its result to the outcome from the event
// loop. wx deletes nothing it was given: the process deletes itself once it
// has ended.
class OpenerProcess : public wxProcess {
public:
    explicit OpenerProcess(ShellOutcome outcome) : outcome(std::move(outcome)) {}

    void OnTerminate(int, int status) override {
        if (outcome && wxTheApp != nullptr) {
            // Not from inside the child-exit notification: a message box
            // shown there would run its loop inside it.
            wxTheApp->CallAfter([outcome = std::move(outcome),
                                 result = ResultOfOpenerExit(status)] { outcome(result); });
        }
        delete this;
    }

private:
    ShellOutcome outcome;
};

ShellResult Launch(const wxString& target, ShellOutcome outcome) {
    const wxString opener = FindProgramOnPath(kOpener);
    if (opener.empty()) {
        return ShellResult::kNoAssociation;
    }
    const wxScopedCharBuffer program = opener.fn_str();
    const wxScopedCharBuffer argument = target.fn_str();
    const char* const arguments[] = {program.data(), argument.data(), nullptr};
    // Asynchronous: the desktop's application may run for hours.
    auto* process = outcome ? new OpenerProcess(std::move(outcome)) : nullptr;
    const long pid = wxExecute(arguments, wxEXEC_ASYNC, process);
    if (pid <= 0) {
        // wx never reports the end of a process it could not start.
        delete process;
        return ShellResult::kFailed;
    }
    return ShellResult::kStarted;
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

ShellResult ResultOfOpenerExit(int status) {
    switch (status) {
        case 0:
            return ShellResult::kStarted;
        case 2:
            return ShellResult::kFileNotFound;
        case 3:
        case 4:
            return ShellResult::kNoAssociation;
        default:
            return ShellResult::kFailed;
    }
}

ShellResult OpenFileInFolder(const wxString& folder, const wxString& fileName,
                             ShellOutcome outcome) {
    if (folder.empty() || !wxFileName::DirExists(folder)) {
        return ShellResult::kPathNotFound;
    }
    const wxString file = wxFileName(folder, fileName).GetFullPath();
    if (!wxFileName::FileExists(file)) {
        return ShellResult::kFileNotFound;
    }
    return Launch(file, std::move(outcome));
}

ShellResult OpenAddress(const wxString& address, ShellOutcome outcome) {
    return Launch(address, std::move(outcome));
}

}  // namespace platform
