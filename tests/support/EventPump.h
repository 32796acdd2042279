#pragma once

// Letting the program's main loop run for a while between the steps of a
// test, so that paints, timers and the events a simulated user produced are
// handled before the test looks.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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

// Lets the program handle what is pending for `milliseconds`, 5 ms apart;
// with `runIdle` its idle handlers run too (wx destroys closed frames there).
// A wait for something that takes as long as it takes belongs in WaitUntil.
inline void Pump(int milliseconds = 80, bool runIdle = false) {
    YieldFor(milliseconds, 5, runIdle);
}

// Runs the main loop until `condition` holds, checking after every turn;
// false when it still does not after `timeoutMilliseconds`. The program
// keeps running while the test waits, however loaded the machine is, and a
// fast machine waits no longer than it has to.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000) {
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > timeoutMilliseconds) {
            return condition();
        }
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

// Counts the paints of one window while it lives, passing each on to the
// window's own handler.
class PaintCount {
public:
    explicit PaintCount(wxWindow& window) : window_(window) {
        window_.Bind(wxEVT_PAINT, &PaintCount::OnPaint, this);
    }
    ~PaintCount() { window_.Unbind(wxEVT_PAINT, &PaintCount::OnPaint, this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int Count() const { return count_; }

private:
    void OnPaint(wxPaintEvent& event) {
        ++count_;
        event.Skip();
    }
    wxWindow& window_;
    int count_ = 0;
};

// Refreshes `window` and waits until it has painted itself again; false
// when no paint came (a hidden window gets none).
inline bool Repainted(wxWindow& window, int timeoutMilliseconds = 5000) {
    const PaintCount paints(window);
    window.Refresh();
    return WaitUntil([&] { return paints.Count() > 0; }, timeoutMilliseconds);
}

// Refreshes every top-level window on the screen and waits until each has
// painted itself again: the screen then shows what the program draws now.
inline bool AllRepainted(int timeoutMilliseconds = 5000) {
    std::vector<std::unique_ptr<PaintCount>> paints;
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShownOnScreen()) {
            paints.push_back(std::make_unique<PaintCount>(*top));
            top->Refresh();
        }
    }
    return WaitUntil(
        [&] {
            return std::all_of(paints.begin(), paints.end(),
                               [](const std::unique_ptr<PaintCount>& p) { return p->Count() > 0; });
        },
        timeoutMilliseconds);
}

}  // namespace testsupport
