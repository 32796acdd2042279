#pragma once

namespace platform {

// Settings the toolkit reads once when it opens the display: call before the
// application object initialises it. A setting the user made in the
// environment is kept.
void PrepareToolkitStart();

}  // namespace platform
