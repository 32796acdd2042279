// Test entry point for the windows of the program: the application object is
// the program's own LabelApp, so every window reaches the frame, the document
// manager and the application directory as it does in the program. The
// program itself (frame, pages, resources) is started once, on first use, by
// StartProgram (tests/support/ProgramFixture.h); tests that only need a parent window
// never start it.
//
// The program is started as the user meets it, with three differences that
// keep a run from touching the user's files or waiting for a person: the
// desktop data (file-type registration) goes to a temporary folder, message
// boxes are answered by handlers that print them, and modal dialogs of the
// library (save prompts, file dialogs) are answered without showing.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBox.h"
#include "platform/ToolkitStart.h"
#include "tests/support/EventPump.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ServerView.h"
#include "tests/support/ToolkitAnimations.h"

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

// Answers the library's own modal dialogs: a message box (the save prompt) with
// No, a file dialog with Cancel. Tests that expect a dialog register a hook of
// their own, which is asked first.
class AnsweringDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (dialog->IsKindOf(wxCLASSINFO(wxMessageDialog))) {
            std::fprintf(stderr, "dialog answered No: %s\n",
                         static_cast<const char*>(dialog->GetTitle().utf8_str()));
            return wxID_NO;
        }
        if (dialog->IsKindOf(wxCLASSINFO(wxFileDialog))) {
            return wxID_CANCEL;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// A folder of its own for the desktop data of this run, removed at the end.
std::string MakeTemporaryDataHome() {
    char pattern[] = "/tmp/calvenor-tests-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
    return folder;
}

}  // namespace

BasicDocFrame& StartProgram() {
    if (!programStarted) {
        programStarted = true;
        wxGetApp().OnInit();
        if (BasicDocFrame* frame = wxGetApp().GetFrame()) {
            // The tests start from the frame as the user first sees it: under
            // a window manager it is framed, placed, maximised and laid out in
            // steps after the program shows it, and a button found before the
            // last of them may no longer be where the test points. The
            // manager may report the maximise while the frame still stands
            // where it will restore to: a pointer event then comes for a
            // place the frame has since left. Maximised, it covers the work
            // area (more of the screen, where the screen is smaller than the
            // frame's smallest size).
            const bool managed = platform::HasWindowManager();
            if (!testsupport::WaitUntil([&] {
                    return testsupport::LaidOutAsShown(*frame) &&
                           (!managed ||
                            (frame->IsMaximized() && testsupport::ServerFramedRect(*frame).Contains(
                                                         wxGetClientDisplayRect())));
                })) {
                std::fprintf(stderr, "the main frame did not settle on the screen\n");
            }
        }
    }
    BasicDocFrame* frame = wxGetApp().GetFrame();
    if (frame == nullptr) {
        std::fprintf(stderr, "the program did not build its main frame\n");
        std::abort();
    }
    return *frame;
}

bool ProgramStarted() {
    return programStarted;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string dataHome = MakeTemporaryDataHome();
    wxApp::SetInstance(new LabelApp);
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
    platform::SetMessageBoxHandler([](const wxString& text, const wxString& caption, long style) {
        std::fprintf(stderr, "message box: %s: %s\n", static_cast<const char*>(caption.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
        return (style & wxYES_NO) != 0 ? wxNO : wxOK;
    });
    AnsweringDialogHook dialogHook;
    dialogHook.Register();
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    if (programStarted && wxGetApp().GetFrame() != nullptr) {
        // Destroyed at once, so its documents and windows go before the library.
        delete wxGetApp().GetFrame();
    }
    wxTheApp->OnExit();
    dialogHook.Unregister();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
    return result;
}
