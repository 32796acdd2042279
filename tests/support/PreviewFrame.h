#pragma once

// The print preview's frame, which the program makes and wx destroys (when
// the program is idle after it closed); the tests find it among the
// top-level windows.
#include <wx/print.h>
#include <wx/toplevel.h>

namespace testsupport {

// The open preview frame, or null when there is none.
inline wxPreviewFrame* OpenPreviewFrame() {
    for (wxWindow* top : wxTopLevelWindows) {
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(top)) {
            return preview;
        }
    }
    return nullptr;
}

}  // namespace testsupport
