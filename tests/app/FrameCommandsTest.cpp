#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LblForm.h"
#include "platform/ShellLaunch.h"
#include "tests/app/FrameTestSupport.h"
#include "workspace/EditPanel.h"
#include "workspace/PrintPanel.h"

namespace {

using frametest::BoxRecorder;
using frametest::ProgramTest;
using frametest::Pump;
using frametest::SendCommand;
using frametest::TemporaryFolder;
using frametest::WaitUntil;
using frametest::WriteLabelFile;

// Whether a desktop opener started by this process has not been collected
// yet (running, or ended and not yet waited for).
bool OpenerRunning() {
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid;
        std::string name;
        std::string state;
        std::string parent;
        if (stat >> pid >> name >> state >> parent && parent == self && name == "(xdg-open)") {
            return true;
        }
    }
    return false;
}

// Answers the library's save prompt and file dialog as a user would.
class DialogAnswers : public wxModalDialogHook {
public:
    DialogAnswers(int savePrompt, const wxString& chosenFile)
        : savePrompt(savePrompt), chosenFile(chosenFile) {
        Register();
    }
    ~DialogAnswers() override { Unregister(); }
    int prompts = 0;
    int fileDialogs = 0;

protected:
    int Enter(wxDialog* dialog) override {
        if (dialog->IsKindOf(wxCLASSINFO(wxMessageDialog))) {
            ++prompts;
            return savePrompt;
        }
        if (dialog->IsKindOf(wxCLASSINFO(wxFileDialog))) {
            auto* files = static_cast<wxFileDialog*>(dialog);
            ++fileDialogs;
            if (chosenFile.empty()) {
                return wxID_CANCEL;
            }
            files->SetPath(chosenFile);
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    int savePrompt;
    wxString chosenFile;
};

// PATH pointing at a folder whose only program is a stand-in for xdg-open
// that writes its arguments, one a line, into a file and ends with
// `exitStatus`.
class FakeDesktopOpener {
public:
    explicit FakeDesktopOpener(bool present, int exitStatus = 0) {
        wxGetEnv("PATH", &oldPath);
        if (present) {
            std::ofstream script(std::string(folder.File("xdg-open").utf8_str()));
            script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                   << folder.File("opened").utf8_str() << ".tmp'\n/bin/mv '"
                   << folder.File("opened").utf8_str() << ".tmp' '"
                   << folder.File("opened").utf8_str() << "'\nexit " << exitStatus << "\n";
            script.close();
            chmod(folder.File("xdg-open").utf8_str(), 0755);
        }
        wxSetEnv("PATH", folder.path);
    }
    ~FakeDesktopOpener() { wxSetEnv("PATH", oldPath); }

    // The arguments the opener was started with, waiting up to two seconds.
    wxArrayString Arguments() {
        WaitUntil([this] { return wxFileName::FileExists(folder.File("opened")); }, 2000);
        wxArrayString lines;
        wxTextFile file(folder.File("opened"));
        if (file.Exists() && file.Open()) {
            for (size_t i = 0; i < file.GetLineCount(); ++i) {
                lines.push_back(file[i]);
            }
        }
        return lines;
    }
    bool Started() { return wxFileName::FileExists(folder.File("opened")); }

private:
    TemporaryFolder folder;
    wxString oldPath;
};

class FrameCommands : public ProgramTest {};

TEST_F(FrameCommands, ExitAnsweredNoKeepsTheProgramAsItWas) {
    LabelDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    BoxRecorder boxes(wxNO);
    SendCommand(frame, wxEVT_MENU, wxID_EXIT);
    // The questions are asked within the command; the turn is for anything
    // it queued, since the frame must still be there after it.
    Pump(20);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Exit confirmation");
    EXPECT_EQ(boxes.boxes[0].text, "Do you really want to quit the program?");
    EXPECT_EQ(boxes.boxes[0].style, wxYES_NO | wxCENTRE);
    EXPECT_EQ(wxGetApp().GetFrame(), frame);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(FrameCommands, ExitAnsweredYesWithUnsavedChangesKeepsTheFrameWhenTheSaveIsCancelled) {
    LabelDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    BoxRecorder boxes(wxYES);
    DialogAnswers answers(wxID_CANCEL, wxString());
    SendCommand(frame, wxEVT_MENU, wxID_EXIT);
    // The questions are asked within the command; the turn is for anything
    // it queued, since the frame must still be there after it.
    Pump(20);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(answers.prompts, 1);  // the library asked to save the label
    EXPECT_EQ(wxGetApp().GetFrame(), frame);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
}

// Closing the program's own frame would end the run, so a second program
// in the same process is closed instead.
TEST_F(FrameCommands, ExitAnsweredYesClosesTheFrameAfterTheSavePrompt) {
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        {
            frametest::SecondProgramScope scope;
            LabelApp second;
            second.OnInit();
            BasicDocFrame* closing = second.GetFrame();
            ASSERT_NE(closing, nullptr);
            wxDocument* document = second.GetDocManager()->CreateDocument(wxString(), wxDOC_NEW);
            ASSERT_NE(document, nullptr);
            document->Modify(modified);
            BoxRecorder boxes(wxYES);
            DialogAnswers answers(wxID_NO, wxString());
            SendCommand(closing, wxEVT_MENU, wxID_EXIT);
            WaitUntil([&] { return second.GetFrame() == nullptr; }, 3000);
            EXPECT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(answers.prompts, modified ? 1 : 0);
            EXPECT_EQ(second.GetFrame(), nullptr);
            EXPECT_TRUE(second.GetDocManager()->GetDocuments().IsEmpty());
            second.OnExit();
            EXPECT_EQ(second.GetDocManager(), nullptr);
        }
    }
}

TEST_F(FrameCommands, AboutShowsTheProductAndItsYear) {
    BoxRecorder boxes;
    SendCommand(frame, wxEVT_MENU, ID_ABOUT);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "About Calvenor");
    EXPECT_EQ(boxes.boxes[0].text, "Calvenor V2.5\n(c) 2026");
    EXPECT_EQ(boxes.boxes[0].style, wxOK | wxICON_INFORMATION | wxCENTRE);
}

TEST_F(FrameCommands, HelpOpensHelpBesideTheProgramOrSaysWhatIsMissing) {
    const wxString help = wxGetApp().GetAppDirectory() + "/Help.htm";
    ASSERT_FALSE(wxGetApp().GetAppDirectory().empty());
    const bool shipped = wxFileName::FileExists(help);
    {
        // Without the file: the opener is not started.
        if (shipped) {
            ASSERT_TRUE(wxRenameFile(help, help + ".away"));
        }
        FakeDesktopOpener opener(true);
        BoxRecorder boxes;
        SendCommand(frame, wxEVT_MENU, ID_HELP);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error: File not found");
        EXPECT_EQ(boxes.boxes[0].text,
                  "Help file [Help.htm] not found in the application directory");
        EXPECT_EQ(boxes.boxes[0].style, wxOK | wxICON_ERROR | wxCENTRE);
        // Nothing may be started: a span of time, no condition to wait for.
        Pump(100);
        EXPECT_FALSE(opener.Started());
    }
    if (!shipped) {
        std::ofstream(std::string(help.utf8_str())) << "<html><body>Help</body></html>\n";
    } else {
        ASSERT_TRUE(wxRenameFile(help + ".away", help));
    }
    {
        // With the file: handed to the desktop's opener as one argument.
        FakeDesktopOpener opener(true);
        BoxRecorder boxes;
        SendCommand(frame, wxEVT_MENU, ID_HELP);
        EXPECT_TRUE(boxes.boxes.empty());
        const wxArrayString arguments = opener.Arguments();
        ASSERT_EQ(arguments.size(), 1u);
        EXPECT_EQ(arguments[0], help);
    }
    {
        // No opener on this desktop.
        FakeDesktopOpener opener(false);
        BoxRecorder boxes;
        SendCommand(frame, wxEVT_MENU, ID_HELP);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error: File extension not associated");
        EXPECT_EQ(boxes.boxes[0].text,
                  "There is not an application currently associated\nto the help file "
                  "extension (.htm)");
    }
    if (!shipped) {
        wxRemoveFile(help);
    }
}

// The opener says only when it ends whether it could open the guide
// (xdg-open: 3 no tool for the type, 4 the tool failed). The command returns
// before that, and the failure is reported once the opener has ended.
TEST_F(FrameCommands, HelpReportsAnOpenerThatCouldNotOpenTheGuide) {
    const wxString help = wxGetApp().GetAppDirectory() + "/Help.htm";
    const bool shipped = wxFileName::FileExists(help);
    if (!shipped) {
        std::ofstream(std::string(help.utf8_str())) << "<html><body>Help</body></html>\n";
    }
    const struct {
        int exitStatus;
        bool reported;
    } cases[] = {{0, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        FakeDesktopOpener opener(true, c.exitStatus);
        BoxRecorder boxes;
        SendCommand(frame, wxEVT_MENU, ID_HELP);
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(opener.Arguments().size(), 1u);
        // Once the program has collected the ended opener, its report (if
        // any) is on its way through the event queue, which the wait runs.
        ASSERT_TRUE(WaitUntil([] { return !OpenerRunning(); }, 3000)) << "the opener did not end";
        if (!c.reported) {
            EXPECT_TRUE(boxes.boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error: File extension not associated");
        EXPECT_EQ(boxes.boxes[0].text,
                  "There is not an application currently associated\nto the help file "
                  "extension (.htm)");
        EXPECT_EQ(boxes.boxes[0].style, wxOK | wxICON_ERROR | wxCENTRE);
    }
    if (!shipped) {
        wxRemoveFile(help);
    }
}

TEST_F(FrameCommands, OpeningPassesNamesWithBlanksAndQuotesAsOneArgument) {
    TemporaryFolder folder;
    const wxString name = "it's a \"help\"; $(echo no).htm";
    std::ofstream(std::string(folder.File(name).utf8_str())) << "x";
    FakeDesktopOpener opener(true);
    EXPECT_EQ(platform::OpenFileInFolder(folder.path, name), platform::ShellResult::kStarted);
    const wxArrayString arguments = opener.Arguments();
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(arguments[0], folder.File(name));
    EXPECT_EQ(platform::OpenFileInFolder(folder.path + "/missing", name),
              platform::ShellResult::kPathNotFound);
    EXPECT_EQ(platform::OpenFileInFolder(wxString(), name), platform::ShellResult::kPathNotFound);
}

TEST_F(FrameCommands, TheWebCommandDoesNothingWithoutAWebSite) {
    FakeDesktopOpener opener(true);
    BoxRecorder boxes;
    SendCommand(frame, wxEVT_MENU, ID_WEB_SITE);
    // Nothing may happen: a span of time, no condition to wait for.
    Pump(100);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(opener.Started());
}

TEST_F(FrameCommands, OpenLoadsALabelIntoTheCanvasAndTheEditPage) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    BoxRecorder boxes;
    frame->OpenLabel(folder.File("a.vlb"));
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    wxDocument* document = manager->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetFilename(), folder.File("a.vlb"));
    EXPECT_EQ(frame->GetLabelWindow()->GetView(), document->GetFirstView());
    EXPECT_EQ(currentMode, ID_MODE_EDIT);
    EXPECT_FALSE(frame->IsDocumentOpened());
    EXPECT_FALSE(frame->IsDocumentOpenFailed());
    EXPECT_TRUE(frame->IsPrintPending());
    EXPECT_EQ(frame->GetTitle(), "Calvenor V2.5 : Sample");
    EXPECT_TRUE(boxes.boxes.empty());
    // The Print page was prepared for the label at the size it is shown at.
    EXPECT_EQ(frame->GetPrintPage()->GetSize(), frame->GetCurrentPage()->GetSize());
}

TEST_F(FrameCommands, AFailedOpenLeavesTheDocumentsAsTheyWere) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    ASSERT_TRUE(WriteLabelFile(folder.File("damaged.vlb"), 1, "CDLBL_1", 10));
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older);
        Reset();
        wxDocument* before = nullptr;
        if (older) {
            frame->OpenLabel(folder.File("a.vlb"));
            before = manager->GetCurrentDocument();
            ASSERT_NE(before, nullptr);
        }
        // A flag left from an earlier open does not pass for this one.
        frame->SetDocumentOpened(true);
        for (const wxString& path :
             {folder.File("damaged.vlb"), folder.File("missing.vlb"), folder.path}) {
            SCOPED_TRACE(path);
            BoxRecorder boxes;
            frame->OpenLabel(path);
            EXPECT_EQ(manager->GetDocuments().GetCount(), older ? 1u : 0u);
            EXPECT_EQ(manager->GetCurrentDocument(), before);
            EXPECT_EQ(frame->GetLabelWindow()->GetView(),
                      before != nullptr ? before->GetFirstView() : nullptr);
            EXPECT_FALSE(frame->IsDocumentOpenFailed());
        }
    }
}

TEST_F(FrameCommands, ACancelledOpenKeepsUnsavedChangesUnsaved) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    frame->OpenLabel(folder.File("a.vlb"));
    wxDocument* document = manager->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    DialogAnswers answers(wxID_NO, wxString());  // don't save; then cancel the file dialog
    SendCommand(frame, wxEVT_MENU, ID_OPEN_LABEL);
    EXPECT_EQ(answers.prompts, 1);
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_EQ(manager->GetCurrentDocument(), document);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(FrameCommands, ACancelledSavePromptOpensNothing) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    ASSERT_TRUE(WriteLabelFile(folder.File("b.vlb")));
    frame->OpenLabel(folder.File("a.vlb"));
    wxDocument* document = manager->GetCurrentDocument();
    document->Modify(true);
    DialogAnswers answers(wxID_CANCEL, folder.File("b.vlb"));
    SendCommand(frame, wxEVT_MENU, ID_OPEN_LABEL);
    EXPECT_EQ(answers.fileDialogs, 0);
    EXPECT_EQ(manager->GetCurrentDocument(), document);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(FrameCommands, ReopeningTheOpenFileShowsItAsSaved) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    frame->OpenLabel(folder.File("a.vlb"));
    wxDocument* first = manager->GetCurrentDocument();
    ASSERT_NE(first, nullptr);
    first->Modify(true);
    DialogAnswers answers(wxID_NO, wxString());
    frame->OpenLabel(folder.File("a.vlb"));
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    wxDocument* shown = manager->GetCurrentDocument();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetFilename(), folder.File("a.vlb"));
    EXPECT_FALSE(shown->IsModified());
    EXPECT_EQ(frame->GetLabelWindow()->GetView(), shown->GetFirstView());
    EXPECT_EQ(currentMode, ID_MODE_EDIT);
}

// The file on disk was damaged since it was opened: reading it again fails,
// and the label the user had must stay, still bound to the canvas and still
// saveable, with the program's own message for the failed open.
TEST_F(FrameCommands, ReopeningTheOpenFileWhenItCanNoLongerBeReadKeepsIt) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("a.vlb")));
    frame->OpenLabel(folder.File("a.vlb"));
    wxDocument* first = manager->GetCurrentDocument();
    ASSERT_NE(first, nullptr);
    const wxString title = frame->GetTitle();
    first->Modify(true);
    std::ofstream(std::string(folder.File("a.vlb").utf8_str()), std::ios::binary) << "junk";
    BoxRecorder boxes;
    DialogAnswers answers(wxID_NO, wxString());
    frame->OpenLabel(folder.File("a.vlb"));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().caption, "File error");
    EXPECT_EQ(boxes.boxes.back().text, "Sorry, could not open this file.");
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager->GetCurrentDocument(), first);
    EXPECT_EQ(first->GetFilename(), folder.File("a.vlb"));
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(frame->GetLabelWindow()->GetView(), first->GetFirstView());
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_NE(static_cast<LabelDoc*>(first)->GetLabel().GetForm(), nullptr);
    EXPECT_TRUE(frame->IsCommandEnabled(wxID_SAVE));
    EXPECT_TRUE(frame->IsCommandEnabled(wxID_SAVEAS));
}

}  // namespace
