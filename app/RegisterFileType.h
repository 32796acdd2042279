#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Registers the label file type for the current user (the desktop's MIME
// database and a desktop entry naming this program) and looks at the
// command line: when `arguments[1]` names a regular file, stores its absolute
// path in `documentPath` and returns true. Anything else there (nothing, a
// folder, a FIFO, a device, a missing path) returns false and leaves
// `documentPath` unchanged. A registration that cannot be written is silent
// and does not stop the document from opening.
bool RegisterFileType(const wxArrayString& arguments, wxString& documentPath);

// The same with the program's own command line, its names made again from
// the bytes the program was started with.
bool RegisterFileType(wxString& documentPath);

// The command-line part alone: the absolute path of a regular file named by
// `argument`, or empty.
wxString DocumentPathFromArgument(const wxString& argument);
