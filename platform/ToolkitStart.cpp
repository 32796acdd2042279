#include "platform/ToolkitStart.h"

#include <cstdlib>

namespace platform {

void PrepareToolkitStart() {
    // Everything is drawn with cairo, so OpenGL is never used; yet GDK loads
    // the GL driver when it opens an X display, only to choose its visuals.
    // With a software driver (a virtual display, a remote desktop) that alone
    // cost nearly a fifth of a second of every start.
    setenv("GDK_GL", "disable", 0);
    // GTK's overlay scroll bars show only under the pointer, so a list that
    // holds more than it shows looks complete: the program's lists keep theirs.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

}  // namespace platform
