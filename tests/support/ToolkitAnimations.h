#pragma once

// GTK's own animations (a button fading into its hover colour, a spinner)
// are turned off for the tests, as a user may turn them off in the desktop's
// settings. Two reasons:
// - a screenshot taken mid-transition shows colours between two states, so
//   what a test sees would depend on how busy the machine is;
// - when a transition between two lengths of different units is interrupted
//   by the next state change, GTK's CSS code sums the in-between values and
//   overwrites a term of the sum without releasing it (24 bytes each time).
//   LeakSanitizer then reports that against whichever test was running,
//   depending only on the timing of pointer moves inside GTK's own dialogs.
//   With no transitions that code is never reached, and every other leak is
//   still reported.

#include <gtk/gtk.h>

namespace testsupport {

// Call after the toolkit has opened the display (after wxEntryStart).
inline void TurnOffToolkitAnimations() {
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
}

}  // namespace testsupport
