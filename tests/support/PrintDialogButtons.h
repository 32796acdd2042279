#pragma once

// Answers GTK's printer dialog the way a user does, by clicking one of its
// buttons with the pointer. The dialog runs its own loop, so tests call this
// from a timer; it clicks only once the dialog has filled itself and the
// button is on screen and can be pressed, and only once per call.

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstring>
#include <string>

namespace testsupport {

// Whether the printer dialog has filled itself: it shows a printer and has
// read that printer's details (paper sizes, options), which it asks the
// print queue for after it opens and fills its pages from as they arrive. A
// button pressed before that closes the dialog under the answers still on
// their way (GTK then reports a critical about a list that is gone).
inline bool PrintDialogFilled(GtkWidget* dialog) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    return printer != nullptr && gtk_printer_has_details(printer);
}

// The printer dialog's button for `response` (GTK_RESPONSE_CANCEL, say) when
// the dialog is shown and filled, and the button can be clicked; otherwise
// null.
inline GtkWidget* ShownPrintDialogButton(int response) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (std::strcmp(G_OBJECT_TYPE_NAME(window), "GtkPrintUnixDialog") != 0 ||
            !gtk_widget_get_mapped(window) || !PrintDialogFilled(window)) {
            continue;
        }
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), response);
        if (button != nullptr && gtk_widget_get_mapped(button) && gtk_widget_is_sensitive(button)) {
            found = button;
        }
    }
    g_list_free(windows);
    return found;
}

// Clicks the printer dialog's button for `response`; false while there is
// none to click. The click comes from xdotool, a process of its own, so it
// reaches the X server like the user's and the dialog's loop handles it
// without a nested one here (a nested loop inside the dialog's made GTK leak
// what it was building).
inline bool ClickPrintDialogButton(int response) {
    GtkWidget* button = ShownPrintDialogButton(response);
    if (button == nullptr) {
        return false;
    }
    GtkAllocation area;
    gtk_widget_get_allocation(button, &area);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
    // Without a window of its own the button's allocation is relative to the
    // window it draws in.
    if (!gtk_widget_get_has_window(button)) {
        x += area.x;
        y += area.y;
    }
    const std::string atX = std::to_string(x + area.width / 2);
    const std::string atY = std::to_string(y + area.height / 2);
    const char* argv[] = {"xdotool",   "mousemove", "--sync", atX.c_str(),
                          atY.c_str(), "click",     "1",      nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

// Presses the printer dialog's button for `response` while it lives, from a
// timer that fires inside the dialog's own loop: once the dialog has filled
// itself, and again each `retryMilliseconds` while a click was not taken.
class PrintDialogAnswer {
public:
    explicit PrintDialogAnswer(int response, int retryMilliseconds = 1000) {
        timer_.Bind(wxEVT_TIMER, [this, response, retryMilliseconds](wxTimerEvent&) {
            if ((clicks_ == 0 || sinceClick_.Time() > retryMilliseconds) &&
                ClickPrintDialogButton(response)) {
                ++clicks_;
                sinceClick_.Start();
            }
        });
        timer_.Start(200);
    }
    PrintDialogAnswer(const PrintDialogAnswer&) = delete;
    PrintDialogAnswer& operator=(const PrintDialogAnswer&) = delete;

    // How many times the button was clicked.
    int Clicks() const { return clicks_; }

private:
    wxTimer timer_;
    wxStopWatch sinceClick_;
    int clicks_ = 0;
};

}  // namespace testsupport
