// The program's entry point; kept out of the app library so tests can
// start their own application object.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/strconv.h>

#include <string>
#include <vector>

#include "app/LabelApp.h"
#include "platform/ToolkitStart.h"

namespace {

wxAppConsole* CreateLabelApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Calvenor");
    return new LabelApp;
}

wxAppInitializer labelAppInitializer(CreateLabelApp);

}  // namespace

int main(int argc, char** argv) {
    wxDISABLE_DEBUG_SUPPORT();
    // The character set is chosen before the library reads the command line.
    // Each argument is converted as a file name is, so it names the same
    // file even when its bytes are no text in that set (the library's own
    // conversion would drop it).
    platform::PrepareToolkitStart();
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.emplace_back(wxString(argv[i], *wxConvFileName).ToStdWstring());
    }
    std::vector<wchar_t*> pointers;
    for (std::wstring& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return wxEntry(argc, pointers.data());
}
