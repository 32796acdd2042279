#pragma once

#include <wx/arrstr.h>

#include <string>
#include <vector>

namespace platform {

// The command line's arguments are bytes, and a file name's bytes need not be
// text. The library needs text to start with, yet its conversion of file
// names changes once GTK has started (bytes that are no UTF-8 get code points
// of their own only then), so text made before the start names another file
// after it. The bytes are kept from the start and turned into text again once
// the conversion is the one every other file name goes through.

// Keeps the arguments' bytes; returns them as text for the library's start.
// Called once, before wxEntry.
std::vector<std::wstring> KeepCommandLine(int argc, const char* const* argv);

// `arguments` as the library holds them after its start (GTK takes out the
// options that are its own), each that was kept made again from its bytes
// with the conversion of file names in force now.
wxArrayString CommandLineFileNames(const wxArrayString& arguments);

}  // namespace platform
