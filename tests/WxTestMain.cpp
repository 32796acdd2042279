// Test entry point for everything that needs wxWidgets' GUI side: starts the
// library once for the whole run, as the program does, and routes log messages
// and error boxes to stderr so an expected failure never opens a modal dialog.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "platform/ErrorBox.h"
#include "platform/ToolkitStart.h"
#include "tests/support/ToolkitAnimations.h"

namespace {

class StderrLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override {
        std::fprintf(stderr, "wx: %s\n", static_cast<const char*>(msg.utf8_str()));
    }
};

// A failed wx assertion would open a modal dialog and hang a headless run:
// make it a test failure instead.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
        << "wx assertion failed in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::PrepareToolkitStart();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (is there a display? run under xvfb-run)\n");
        return 2;
    }
    testsupport::TurnOffToolkitAnimations();
    delete wxLog::SetActiveTarget(new StderrLog);
    wxSetAssertHandler(FailOnAssert);
    platform::SetErrorBoxHandler([](const wxString& caption, const wxString& text) {
        std::fprintf(stderr, "error box: %s: %s\n", static_cast<const char*>(caption.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
    });
    wxInitAllImageHandlers();
    wxTheApp->OnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
