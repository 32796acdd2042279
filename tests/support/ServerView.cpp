/*
 * Reads the X server's own view of the program's windows so tests can compare it with what the
 * toolkit believes. Each public function turns a wx window into its GTK widget, then its
 * GdkWindow, then its X id, and gives up with false or an empty result when the backend is not X11
 * or the window is not viewable. QueryUnderPointer walks from the root down the chain of windows
 * holding the pointer; ServerHasPointerOver searches that chain, and PointerReport prints it with
 * Describe alongside the focus and stacking order.
 */
#include "tests/support/ServerView.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace testsupport {

namespace {

// One X window: its id, size and place on the screen, whether it is
// viewable, its name and class, and the widget of the program it belongs to.
std::string Describe(Display* display, Window window) {
    std::ostringstream out;
    // The id comes first so the line still names the window when every later query fails.
    out << "0x" << std::hex << window << std::dec;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        int x = 0;
        int y = 0;
        Window child = 0;
        // The coordinates are translated to the root, so the place printed is on the screen, not
        // within the parent.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        out << " " << attributes.width << "x" << attributes.height << " at " << x << "," << y
            << (attributes.map_state == IsViewable ? "" : " (not viewable)");
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        out << " \"" << name << "\"";
        XFree(name);
    }
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        out << " class " << (hint.res_class != nullptr ? hint.res_class : "?");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // GDK finds a GdkWindow only for X windows this process created, which is how the program's
    // own windows get marked.
    GdkWindow* ours = gdk_x11_window_lookup_for_display(gdk_display_get_default(), window);
    if (ours != nullptr) {
        gpointer data = nullptr;
        gdk_window_get_user_data(ours, &data);
        out << " [the program's"
            << (data != nullptr ? std::string(" ") + G_OBJECT_TYPE_NAME(data) : "") << "]";
    }
    return out.str();
}

// The windows under the pointer from the root down, and where the pointer is
// with the buttons and modifiers held.
struct UnderPointer {
    std::vector<Window> windows;
    int x = 0;
    int y = 0;
    unsigned int state = 0;
};

UnderPointer QueryUnderPointer(Display* display) {
    UnderPointer under;
    // XQueryPointer reports the child of `window` that holds the pointer, or 0 when there is none,
    // so each round goes one level deeper until it reaches the innermost window.
    for (Window window = DefaultRootWindow(display); window != 0;) {
        Window root = 0;
        Window child = 0;
        int windowX = 0;
        int windowY = 0;
        // Each level overwrites x, y and state with the same root-relative pointer position and
        // modifier mask, so the last successful call supplies them.
        if (XQueryPointer(display, window, &root, &child, &under.x, &under.y, &windowX, &windowY,
                          &under.state) == 0) {
            // A zero return means the pointer is on another screen; the chain so far is kept.
            break;
        }
        under.windows.push_back(window);
        window = child;
    }
    return under;
}

}  // namespace

bool LaidOutAsShown(const wxWindow& top) {
    GtkWidget* widget = top.GetHandle();
    GdkWindow* native = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (native == nullptr || !GDK_IS_X11_WINDOW(native)) {
        return false;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), &attributes) ==
            0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // Only the size is compared: a window manager may move the frame without the program relaying
    // anything, but a resize not yet allocated shows up here.
    return allocation.width == attributes.width && allocation.height == attributes.height;
}

bool ServerHasPointerOver(const wxWindow& window) {
    // The pointer chain holds X windows of top-levels, not of wx child windows, so the search uses
    // the top-level's id.
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    GtkWidget* widget = top != nullptr ? top->GetHandle() : nullptr;
    GdkWindow* native = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (native == nullptr || !GDK_IS_X11_WINDOW(native)) {
        return false;
    }
    const std::vector<Window> under = QueryUnderPointer(GDK_WINDOW_XDISPLAY(native)).windows;
    return std::find(under.begin(), under.end(), GDK_WINDOW_XID(native)) != under.end();
}

wxRect ServerFramedRect(const wxWindow& top) {
    GtkWidget* widget = top.GetHandle();
    GdkWindow* native = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (native == nullptr || !GDK_IS_X11_WINDOW(native)) {
        return wxRect();
    }
    Display* display = GDK_WINDOW_XDISPLAY(native);
    const Window root = DefaultRootWindow(display);
    // Up from the program's window to the child of the root that holds it.
    Window outer = GDK_WINDOW_XID(native);
    for (;;) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, outer, &rootReturn, &parent, &children, &count) == 0) {
            return wxRect();
        }
        if (children != nullptr) {
            XFree(children);
        }
        // A parent of 0 also ends the walk, so a tree query that reports no parent cannot loop
        // forever.
        if (parent == root || parent == 0) {
            break;
        }
        outer = parent;
    }
    XWindowAttributes attributes;
    // Once the parent is the root, x and y are already screen coordinates.
    if (XGetWindowAttributes(display, outer, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return wxRect();
    }
    const int border = attributes.border_width;
    // X reports width and height without the border; for example, 400 x 300 with a 1-pixel border
    // gives 402 x 302.
    return wxRect(attributes.x, attributes.y, attributes.width + 2 * border,
                  attributes.height + 2 * border);
}

std::string PointerReport() {
    GdkDisplay* gdk = gdk_display_get_default();
    if (gdk == nullptr || !GDK_IS_X11_DISPLAY(gdk)) {
        return "(no X display)";
    }
    Display* display = GDK_DISPLAY_XDISPLAY(gdk);
    const UnderPointer under = QueryUnderPointer(display);
    std::ostringstream out;
    out << "\nThe windows under the pointer, from the root down (pointer at " << under.x << ","
        << under.y << ", state 0x" << std::hex << under.state << std::dec << "):";
    for (const Window window : under.windows) {
        out << "\n  " << Describe(display, window);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Focus values 0 and 1 are X's None and PointerRoot rather than windows, so they are not
    // described.
    out << "\nThe keyboard focus: " << (focus > 1 ? Describe(display, focus) : "none");
    out << "\nThe viewable top-level windows, top first, with their children:";
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count) !=
        0) {
        // XQueryTree lists children from the bottom of the stack to the top, so counting down
        // prints the top window first.
        for (unsigned int i = count; i-- > 0;) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable) {
                continue;
            }
            out << "\n  " << Describe(display, children[i]);
            Window* inner = nullptr;
            unsigned int innerCount = 0;
            if (XQueryTree(display, children[i], &rootReturn, &parent, &inner, &innerCount) != 0) {
                // The inner children are not filtered by viewability, so unmapped frame parts also
                // appear, marked by Describe.
                for (unsigned int j = innerCount; j-- > 0;) {
                    out << "\n    " << Describe(display, inner[j]);
                }
                if (inner != nullptr) {
                    XFree(inner);
                }
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    out << "\nThe program's top-level windows as it takes them to be:";
    // This prints wx's own geometry, which may differ from the server lines above while a window
    // manager is still placing the window.
    for (const wxWindow* window : wxTopLevelWindows) {
        const wxRect rect = window->GetScreenRect();
        out << "\n  \"" << window->GetLabel().utf8_string() << "\" " << rect.width << "x"
            << rect.height << " at " << rect.x << "," << rect.y
            << (window->IsShown() ? "" : " (hidden)");
    }
    return out.str();
}

}  // namespace testsupport
