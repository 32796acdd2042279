#pragma once

class wxWindow;

namespace platform {

// Has the toolkit look at once at the tooltip under the pointer, as if the
// pointer had just moved: a tooltip shown whose window has no tooltip any
// more is taken down, and a tooltip just given to the window under a resting
// pointer comes up after the usual delay. A window that changes its tooltip
// by where the pointer is in it calls this, since the toolkit otherwise asks
// only on the pointer's next move.
void RequeryToolTip(wxWindow& window);

}  // namespace platform
