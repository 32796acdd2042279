#pragma once

class wxWindow;
class wxRect;

namespace platform {

// Settings the toolkit reads once when it opens the display, and the
// character set the program converts file names and the command line with:
// call before the library converts its first name (before wxEntry). A
// setting the user made in the environment is kept.
void PrepareToolkitStart();

// Whether a window manager runs on the display: one answers for the windows'
// decorations, maximising and placing; without one a program does all of
// that itself. Call once the display is open.
bool HasWindowManager();

// Whether the display shows the shown top-level window `window` yet, where
// the program takes it to be. Under a window manager it appears only once the
// manager has framed and placed it, a moment after the program showed it;
// what is drawn before then is lost.
bool DisplayShows(const wxWindow& window);

// Where the display shows the top-level window `window` together with the
// window manager's frame around it (title bar and borders), in screen
// pixels: a program learns the size of those only from the display. Empty
// while the display does not show the window yet, or not yet at the size the
// program laid it out at.
wxRect ShownFrameRect(const wxWindow& window);

}  // namespace platform
