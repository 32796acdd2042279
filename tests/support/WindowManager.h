#pragma once

// A window manager on the test's display, for tests that also look at their
// windows as a desktop shows them.
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <cstdlib>
#include <cstring>

#include "platform/ToolkitStart.h"
#include "tests/support/EventPump.h"

// From gdk/gdkx.h, whose X11 macros (None, ...) break the test framework's names.
extern "C" const char* gdk_x11_screen_get_window_manager_name(GdkScreen* screen);

namespace testsupport {

// A small window manager on the test's display for as long as it lives, or
// the one already there (a display of the window manager's pool). Its
// openbox ends with the test program, should that end first: left behind,
// it would manage the windows of whichever test takes the display next.
class WindowManager {
public:
    WindowManager() {
        if (Running()) {
            return;
        }
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) {
                _exit(1);  // the test program ended before the signal was asked for
            }
            char program[] = "/usr/bin/openbox";
            char option[] = "--sm-disable";
            char* argv[] = {program, option, nullptr};
            execv(program, argv);
            _exit(127);
        }
        testsupport::WaitUntil(Running, 5000);
    }
    ~WindowManager() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            testsupport::WaitUntil([] { return !Running(); }, 3000);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Whether a window manager manages the test's display.
    static bool Running() {
        const char* name = gdk_x11_screen_get_window_manager_name(gdk_screen_get_default());
        return name != nullptr && std::strcmp(name, "unknown") != 0;
    }

private:
    pid_t pid = 0;
};

// Waits until the display shows `dialog` centred on the screen, as the
// program shows its dialogs. Under a window manager that is a moment after
// the program took the dialog for shown: only then does a click land on it,
// and the manager may first frame it elsewhere. False when it does not
// within the time.
inline bool ShownCentred(const wxWindow& dialog, int timeoutMilliseconds = 5000) {
    return WaitUntil(
        [&] {
            const wxRect screen = wxGetClientDisplayRect();
            const wxRect rect = dialog.GetScreenRect();
            return platform::DisplayShows(dialog) &&
                   std::abs(rect.x + rect.width / 2 - (screen.x + screen.width / 2)) <= 30 &&
                   std::abs(rect.y + rect.height / 2 - (screen.y + screen.height / 2)) <= 30;
        },
        timeoutMilliseconds);
}

}  // namespace testsupport
