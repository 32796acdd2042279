#pragma once

// Letting the program's main loop run for a while between the steps of a
// test, so that paints, timers and the events a simulated user produced are
// handled before the test looks.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace testsupport {

// Yields to the main loop for `milliseconds` (at least once), sleeping
// `sleepMilliseconds` between turns so the X server gets its share. With
// `runIdle` the idle handlers run each turn as well, which is where wx
// destroys closed top-level windows.
inline void YieldFor(int milliseconds, int sleepMilliseconds, bool runIdle = false) {
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        wxTheApp->Yield(true);
        if (runIdle) {
            wxTheApp->ProcessIdle();
        }
        wxMilliSleep(sleepMilliseconds);
    } while (wxGetLocalTimeMillis() < end);
}

// Yields to the main loop, 5 ms apart, until `milliseconds` have passed
// (not at all when none are asked for).
inline void Settle(int milliseconds) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

}  // namespace testsupport
