/*
 * Reads the running program's path from the /proc/self/exe link and takes its folder from that
 * path.
 */
#include "platform/ProgramPath.h"

#include <wx/filename.h>

#include <unistd.h>
#include <climits>

namespace platform {

wxString GetProgramPath() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the length goes to the wxString constructor.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A result that fills the buffer may have been cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) {
        return wxString();
    }
    return wxString(buffer, *wxConvFileName, static_cast<size_t>(length));
}

wxString GetProgramFolder() {
    const wxString path = GetProgramPath();
    if (path.empty()) {
        return wxString();
    }
    return wxFileName(path).GetPath();
}

}  // namespace platform
