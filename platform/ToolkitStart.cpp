#include "platform/ToolkitStart.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/window.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool CharacterSetIsAscii() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset == nullptr || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 ||
           std::strcmp(codeset, "ASCII") == 0;
}

// The library converts text to and from the C library's character set (a
// stream's file name, std::string, the command line), which stays plain ASCII
// unless the program asks for the user's: "mön été label.vlb" then became an
// empty name, which could be saved but never opened. With no setting at all
// (or plain "C") the program takes UTF-8, as GLib and the file dialog do.
void UseEnvironmentCharacterSet() {
    std::setlocale(LC_CTYPE, "");
    if (CharacterSetIsAscii()) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

}  // namespace

void PrepareToolkitStart() {
    // Everything is drawn with cairo, so OpenGL is never used; yet GDK loads
    // the GL driver when it opens an X display, only to choose its visuals.
    // With a software driver (a virtual display, a remote desktop) that alone
    // cost nearly a fifth of a second of every start.
    setenv("GDK_GL", "disable", 0);
    // GTK's overlay scroll bars show only under the pointer, so a list that
    // holds more than it shows looks complete: the program's lists keep theirs.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    UseEnvironmentCharacterSet();
}

bool HasWindowManager() {
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gdk_screen_get_default();
    if (screen != nullptr && GDK_IS_X11_SCREEN(screen)) {
        // The name of the manager that set the root window's
        // _NET_SUPPORTING_WM_CHECK; "unknown" without one.
        const char* name = gdk_x11_screen_get_window_manager_name(screen);
        return name != nullptr && std::strcmp(name, "unknown") != 0;
    }
#endif
    // Other display systems always have a compositor doing the manager's work.
    return true;
}

bool DisplayShows(const wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* native = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (native == nullptr || (gdk_window_get_state(native) & GDK_WINDOW_STATE_WITHDRAWN) != 0) {
        return false;
    }
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(native)) {
        // A manager maps the window inside its frame first and the frame
        // after: only once both are mapped does the server keep what is
        // drawn. GDK takes the window for shown at the first of the two.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native),
                                 &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            return false;
        }
        // A manager frames a window where it first stands, then moves the
        // frame: until the move reaches the program, it takes the frame's
        // first place for the window's. The server knows where the frame is.
        int x = 0;
        int y = 0;
        gdk_window_get_root_origin(native, &x, &y);
        return window.GetPosition() == wxPoint(x, y);
    }
#endif
    // Elsewhere a compositor keeps what a mapped window draws, and a program
    // is not told where its windows stand.
    return true;
}

wxRect ShownFrameRect(const wxWindow& window) {
    if (!DisplayShows(window)) {
        return wxRect();
    }
    GtkWidget* widget = window.GetHandle();
    GdkWindow* native = gtk_widget_get_window(widget);
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(native)) {
        // A size the program asked for reaches the server a moment later.
        XWindowAttributes attributes;
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        if (XGetWindowAttributes(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native),
                                 &attributes) == 0 ||
            attributes.width != allocation.width || attributes.height != allocation.height) {
            return wxRect();
        }
    }
#endif
    GdkRectangle frame;
    gdk_window_get_frame_extents(native, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

}  // namespace platform
