#pragma once

// The tests' own print queue (scripts/print-queue), which ctest starts for
// the tests that print: CUPS_SERVER leads the program to it, and
// CALVENOR_PRINT_QUEUE names the folder where its printer writes each job as
// a PDF, under a name of its own given only once the file is whole.
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/string.h>
#include <wx/utils.h>

#include "tests/support/EventPump.h"

namespace testsupport {

// The folder the queue's PDFs land in; empty when no queue was started for
// this run (the test program started by hand, say).
inline wxString PrintQueueFolder() {
    wxString folder;
    wxGetEnv("CALVENOR_PRINT_QUEUE", &folder);
    return folder;
}

// Whether the queue's scheduler answers.
inline bool PrintQueueAnswers() {
    wxArrayString status;
    return wxExecute("lpstat -r", status, wxEXEC_SYNC) == 0 && !status.empty() &&
           status[0].Contains("scheduler is running");
}

// The PDFs the queue has written into `folder` so far.
inline wxArrayString QueuedPdfs(const wxString& folder) {
    wxArrayString files;
    if (wxDirExists(folder)) {
        wxDir::GetAllFiles(folder, &files, "*.pdf");
    }
    return files;
}

// The first PDF in `folder` not in `before`, once the queue has written it
// (the program keeps running meanwhile, as GTK sends the job from its main
// loop); empty when none comes within a minute, however busy the machine.
inline wxString NextQueuedPdf(const wxString& folder, const wxArrayString& before) {
    wxString found;
    WaitUntil(
        [&] {
            for (const wxString& file : QueuedPdfs(folder)) {
                if (before.Index(file) == wxNOT_FOUND) {
                    found = file;
                    return true;
                }
            }
            return false;
        },
        60000);
    return found;
}

}  // namespace testsupport
