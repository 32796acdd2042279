#pragma once

// The program started once inside a benchmark process, as a user meets it:
// its windows reach the application object as the program's own, so that one
// takes the benchmark main's place. Run under xvfb-run.
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "workspace/PrintPanel.h"

namespace bench {

inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
    }
}

inline BasicDocFrame& Program() {
    static BasicDocFrame* frame = nullptr;
    if (frame == nullptr) {
        // The file-type registration writes here, not into the user's home.
        const wxString home = wxFileName::CreateTempFileName("calvenor-bench");
        wxRemoveFile(home);
        wxFileName::Mkdir(home);
        wxSetEnv("XDG_DATA_HOME", home);
        wxApp::SetInstance(new LabelApp);
        wxGetApp().OnInit();
        frame = wxGetApp().GetFrame();
        frame->SetSize(wxGetClientDisplayRect());
        frame->GetPrintPage()->Show();
        Settle();
    }
    return *frame;
}

}  // namespace bench
