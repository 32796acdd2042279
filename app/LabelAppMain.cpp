// The program's entry point; kept out of the app library so tests can
// start their own application object.
#include <wx/app.h>
#include <wx/init.h>

#include <string>
#include <vector>

#include "app/LabelApp.h"
#include "platform/CommandLineNames.h"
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
    platform::PrepareToolkitStart();
    std::vector<std::wstring> arguments = platform::KeepCommandLine(argc, argv);
    std::vector<wchar_t*> pointers;
    for (std::wstring& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return wxEntry(argc, pointers.data());
}
