#pragma once

#include <wx/string.h>

namespace platform {

// Full path of the running program file, from the kernel's own record
// (/proc/self/exe), so it holds whatever the working directory or argv[0]
// say; empty when it cannot be read.
wxString GetProgramPath();

// The folder holding the running program, without a trailing separator;
// empty when the program path is unknown. The working directory is left as
// the user's shell set it, so a relative path on the command line keeps its
// meaning.
wxString GetProgramFolder();

}  // namespace platform
