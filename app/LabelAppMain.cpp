// The program's entry point; kept out of the app library so tests can
// start their own application object.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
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

// A check that fails inside the library (a damaged picture file can trip
// one) is written to the error output, in every build: its dialog would stop
// the program until somebody clicked it, and a user can do nothing with it.
// The choice is the program's, made here: tests start the application object
// with a handler of their own, which fails the test.
void LogAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    std::fprintf(
        stderr, "%s:%d: %s: check failed: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
        static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
        static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

int main(int argc, char** argv) {
    wxSetAssertHandler(LogAssertion);
    wxDISABLE_DEBUG_LOGGING_IN_RELEASE_BUILD();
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
