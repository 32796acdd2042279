// The program's entry point; kept out of the shell library so tests can
// start their own application object.
#include <wx/app.h>

#include "shell/LabelApp.h"

namespace {

wxAppConsole* CreateLabelApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Calvenor");
    return new LabelApp;
}

wxAppInitializer labelAppInitializer(CreateLabelApp);

}  // namespace

wxIMPLEMENT_WXWIN_MAIN
