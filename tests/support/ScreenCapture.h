#pragma once

// Reading what the Xvfb display shows. The X server's own copy of the root
// window is taken with ImageMagick's import: a screen device context of the
// toolkit cannot read the screen back reliably under GTK 3.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "tests/support/EventPump.h"

namespace testsupport {

// What the X screen shows in `area` (screen coordinates; the whole screen
// when empty). With `keepAs` the picture is also kept in that file.
inline wxImage Screenshot(const wxRect& area = wxRect(), const wxString& keepAs = wxString()) {
    const wxString path = keepAs.empty() ? wxFileName::CreateTempFileName("shot") + ".png" : keepAs;
    wxString command = "/usr/bin/import -window root";
    if (!area.IsEmpty()) {
        command += wxString::Format(" -crop %dx%d+%d+%d", area.width, area.height, area.x, area.y);
    }
    command += " \"" + path + "\"";
    wxImage image;
    if (std::system(command.utf8_str()) == 0) {
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    if (keepAs.empty()) {
        wxRemoveFile(path);
        wxRemoveFile(path.BeforeLast('.'));  // CreateTempFileName's own empty file
    }
    return image;
}

// What the X screen shows over a window's client area.
inline wxImage Screenshot(const wxWindow& window, const wxString& keepAs = wxString()) {
    return Screenshot(wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()), keepAs);
}

// What the X screen shows over a window's client area once `shows` holds for
// the picture (the program painting meanwhile), or after
// `timeoutMilliseconds` whatever it shows then, for the test to report.
inline wxImage ScreenshotWhen(const wxWindow& window,
                              const std::function<bool(const wxImage&)>& shows,
                              int timeoutMilliseconds = 5000) {
    wxImage shot;
    WaitUntil(
        [&] {
            shot = Screenshot(window);
            return shot.IsOk() && shows(shot);
        },
        timeoutMilliseconds);
    return shot;
}

// The centre of a window's area on the screen, where a simulated click lands.
inline wxPoint ScreenCentre(const wxWindow& window) {
    const wxRect r = window.GetScreenRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// The colour of the screen at `at` (screen coordinates); an invalid colour
// when the display could not be read.
inline wxColour ScreenPixel(const wxPoint& at) {
    const wxString path = wxFileName::CreateTempFileName("pixel") + ".png";
    const wxString command =
        wxString::Format("/usr/bin/import -window root -crop 1x1+%d+%d %s", at.x, at.y, path);
    wxColour colour;
    wxImage image;
    if (std::system(command.utf8_str()) == 0 && image.LoadFile(path, wxBITMAP_TYPE_PNG)) {
        colour.Set(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.'));  // CreateTempFileName's own empty file
    return colour;
}

// Whether two colours differ by at most `tolerance` in each channel; the
// failure names both in CSS syntax.
inline ::testing::AssertionResult NearColour(const wxColour& a, const wxColour& b, int tolerance) {
    if (std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
        std::abs(a.Blue() - b.Blue()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << a.GetAsString(wxC2S_CSS_SYNTAX)
                                         << ", expected " << b.GetAsString(wxC2S_CSS_SYNTAX);
}

// Whether the screen at `at` shows `expected` (each channel within
// `tolerance`), or comes to within `timeoutMilliseconds` while the program
// paints; the failure names the colour last seen.
inline ::testing::AssertionResult ScreenShows(const wxPoint& at, const wxColour& expected,
                                              int tolerance, int timeoutMilliseconds = 5000) {
    wxColour seen;
    const auto shows = [&] {
        seen = ScreenPixel(at);
        return seen.IsOk() && NearColour(seen, expected, tolerance);
    };
    if (WaitUntil(shows, timeoutMilliseconds)) {
        return ::testing::AssertionSuccess();
    }
    if (!seen.IsOk()) {
        return ::testing::AssertionFailure() << "the screen could not be read";
    }
    return NearColour(seen, expected, tolerance);
}

// Whether GTK shows a tooltip anywhere on the screen.
inline bool TooltipShown() {
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node != nullptr; node = node->next) {
        GtkWidget* window = GTK_WIDGET(node->data);
        if (gtk_widget_get_visible(window) &&
            std::strstr(G_OBJECT_TYPE_NAME(window), "Tooltip") != nullptr) {
            shown = true;
        }
    }
    g_list_free(windows);
    return shown;
}

// Saves what the X screen shows of `window` when CALVENOR_SCREENSHOT_DIR names
// a folder, for a person to look at.
inline void SaveShot(const wxWindow& window, const wxString& name) {
    wxString dir;
    if (!wxGetEnv("CALVENOR_SCREENSHOT_DIR", &dir)) {
        return;
    }
    const wxRect r = window.GetScreenRect();
    const std::string crop =
        wxString::Format("%dx%d+%d+%d", r.width, r.height, r.x, r.y).utf8_string();
    const std::string file = (dir + "/" + name + ".png").utf8_string();
    const char* argv[] = {"/usr/bin/import", "-window",    "root", "-crop",
                          crop.c_str(),      file.c_str(), nullptr};
    // The program's windows stay enabled meanwhile: disabling them would take
    // the keyboard from the window that has it.
    wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE);
}

}  // namespace testsupport
