#include "app/RegisterFileType.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include "platform/CommandLineNames.h"
#include "platform/FileTypeRegistration.h"
#include "platform/ProgramPath.h"

wxString DocumentPathFromArgument(const wxString& argument) {
    if (argument.empty()) {
        return wxString();
    }
    // Only a regular file (or a link to one) is a document: opening a folder,
    // a FIFO or a device would fail at best and block at worst.
    struct stat info {};
    if (stat(argument.fn_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return wxString();
    }
    wxFileName name(argument);
    name.MakeAbsolute();
    return name.GetFullPath();
}

bool RegisterFileType(const wxArrayString& arguments, wxString& documentPath) {
    platform::RegisterLabelFileType(platform::GetUserDataHome(), platform::GetProgramPath());
    if (arguments.size() < 2) {
        return false;
    }
    const wxString path = DocumentPathFromArgument(arguments[1]);
    if (path.empty()) {
        return false;
    }
    documentPath = path;
    return true;
}

bool RegisterFileType(wxString& documentPath) {
    wxArrayString arguments;
    if (wxTheApp != nullptr) {
        arguments = platform::CommandLineFileNames(wxTheApp->argv.GetArguments());
    }
    return RegisterFileType(arguments, documentPath);
}
