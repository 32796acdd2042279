// Test entry point for the windows of the program: the application object is
// the program's own LabelApp, so every window reaches the frame, the document
// manager and the application directory as it does in the program. The
// program itself (frame, pages, resources) is started once, on first use, by
// StartProgram (tests/ProgramFixture.h); tests that only need a parent window
// never start it.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ErrorBox.h"
#include "shell/BasicDocFrame.h"
#include "shell/LabelApp.h"
#include "tests/ProgramFixture.h"

namespace {

bool programStarted = false;

class StderrLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override {
        std::fprintf(stderr, "wx: %s\n", static_cast<const char*>(msg.utf8_str()));
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
        << "wx assertion failed in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

}  // namespace

BasicDocFrame& StartProgram() {
    if (!programStarted) {
        programStarted = true;
        wxGetApp().OnInit();
    }
    BasicDocFrame* frame = wxGetApp().GetFrame();
    if (frame == nullptr) {
        std::fprintf(stderr, "the program did not build its main frame\n");
        std::abort();
    }
    return *frame;
}

bool ProgramStarted() { return programStarted; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new LabelApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (is there a display? run under xvfb-run)\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new StderrLog);
    wxSetAssertHandler(FailOnAssert);
    platform::SetErrorBoxHandler([](const wxString& caption, const wxString& text) {
        std::fprintf(stderr, "error box: %s: %s\n", static_cast<const char*>(caption.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
    });
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    if (programStarted && wxGetApp().GetFrame() != nullptr) {
        // Destroyed at once, so its documents and windows go before the library.
        delete wxGetApp().GetFrame();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
