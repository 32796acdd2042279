#pragma once

// Waiting until the program has handled what a simulated user did. The
// simulator's pointer and key events travel through the X server and come
// back to the program some time later; instead of guessing how long, these
// watch for the event itself. An event seen here has been handled by the
// time WaitUntil checks again: the main loop turn that delivered it has
// returned.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <utility>

#include "tests/support/EventPump.h"
#include "tests/support/ServerView.h"

namespace testsupport {

// Notes every event of one type (and, with `which`, only those it accepts)
// that reaches a window of the program while it lives, and where on the
// screen the last pointer event of that type was.
class EventSeen : public wxEventFilter {
public:
    explicit EventSeen(wxEventType type, std::function<bool(wxEvent&)> which = nullptr)
        : type_(type), which_(std::move(which)) {
        wxEvtHandler::AddFilter(this);
    }
    ~EventSeen() override { wxEvtHandler::RemoveFilter(this); }
    EventSeen(const EventSeen&) = delete;
    EventSeen& operator=(const EventSeen&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == type_ && (!which_ || which_(event))) {
            ++count_;
            auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (mouse && window) {
                where_ = window->ClientToScreen(mouse->GetPosition());
            }
        }
        return Event_Skip;
    }

    int Count() const { return count_; }
    wxPoint Where() const { return where_; }

private:
    wxEventType type_;
    std::function<bool(wxEvent&)> which_;
    int count_ = 0;
    wxPoint where_{-1, -1};
};

// Does `act` (a simulated pointer or key action) and waits until the
// program has handled an event of `type` it produced; a failure, saying
// what the server had under the pointer, when none came.
inline testing::AssertionResult Handled(wxEventType type, const std::function<void()>& act,
                                        int timeoutMilliseconds = 5000) {
    EventSeen seen(type);
    act();
    if (WaitUntil([&] { return seen.Count() > 0; }, timeoutMilliseconds)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the program heard no such event within "
                                       << timeoutMilliseconds << " ms" << PointerReport();
}

// Moves the pointer to `to` (screen coordinates, over a window of the
// program) and waits until the program has handled the move. A pointer that
// is already there produces no event, and needs none. A failure says what
// the program heard instead and what the server had under the pointer.
inline testing::AssertionResult MovePointer(wxUIActionSimulator& sim, const wxPoint& to,
                                            int timeoutMilliseconds = 5000) {
    if (wxGetMousePosition() == to) {
        sim.MouseMove(to);
        return testing::AssertionSuccess();
    }
    EventSeen seen(wxEVT_MOTION);
    const auto heard = [&] { return seen.Count() > 0 && seen.Where() == to; };
    sim.MouseMove(to);
    if (WaitUntil(heard, timeoutMilliseconds / 2)) {
        return testing::AssertionSuccess();
    }
    // Seen under a loaded window manager, right after start-up: a move the
    // program never heard, though it heard the next one.
    sim.MouseMove(to + wxPoint(1, 0));
    sim.MouseMove(to);
    if (WaitUntil(heard, timeoutMilliseconds / 2)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "no move to " << to.x << "," << to.y << " heard within " << timeoutMilliseconds
           << " ms (" << seen.Count() << " moves, the last at " << seen.Where().x << ","
           << seen.Where().y << ")" << PointerReport();
}

// Types `key` with `modifiers` (as wxUIActionSimulator::Char does) and
// waits until the program has handled the key's release: by then it has
// handled the press and whatever the press started. The release is told
// from the modifiers' by its code, not matched to `key`: a letter comes back
// as its capital, a pad key by what Num Lock makes of it.
inline bool TypeKey(wxUIActionSimulator& sim, int key, int modifiers = wxMOD_NONE,
                    int timeoutMilliseconds = 5000) {
    EventSeen released(wxEVT_KEY_UP, [](wxEvent& event) {
        switch (static_cast<wxKeyEvent&>(event).GetKeyCode()) {
            case WXK_SHIFT:
            case WXK_CONTROL:
            case WXK_ALT:
            case WXK_WINDOWS_LEFT:
            case WXK_WINDOWS_RIGHT:
                return false;
            default:
                return true;
        }
    });
    sim.Char(key, modifiers);
    return WaitUntil([&] { return released.Count() > 0; }, timeoutMilliseconds);
}

// Moves the pointer to `to` and waits until the X server has it there, and,
// where the program has a window at `to`, that window's top level under it:
// a click goes where the server says, and a window manager shows a new
// window a moment after the program took it for shown. For a window that
// hears no motion (GTK's own lists and trees report none to the program),
// where MovePointer has nothing to watch for.
inline testing::AssertionResult PlacePointer(wxUIActionSimulator& sim, const wxPoint& to,
                                             int timeoutMilliseconds = 5000) {
    sim.MouseMove(to);
    if (!WaitUntil([&] { return wxGetMousePosition() == to; }, timeoutMilliseconds)) {
        return testing::AssertionFailure()
               << "the pointer did not reach " << to.x << "," << to.y << PointerReport();
    }
    wxWindow* target = wxFindWindowAtPoint(to);
    if (target != nullptr &&
        !WaitUntil([&] { return ServerHasPointerOver(*target); }, timeoutMilliseconds)) {
        const wxString title = wxGetTopLevelParent(target)->GetLabel();
        return testing::AssertionFailure()
               << "the program has \"" << title.utf8_string() << "\" at " << to.x << "," << to.y
               << ", the X server has another window there" << PointerReport();
    }
    return testing::AssertionSuccess();
}

// Moves the pointer to `at`, does `act` there (a click) and waits until the
// program has handled an event of `type` it produced.
inline testing::AssertionResult PointerActionHandled(wxEventType type, wxUIActionSimulator& sim,
                                                     const wxPoint& at,
                                                     const std::function<void()>& act,
                                                     int timeoutMilliseconds) {
    testing::AssertionResult placed = PlacePointer(sim, at, timeoutMilliseconds);
    if (!placed) {
        return placed;
    }
    return Handled(type, act, timeoutMilliseconds);
}

// Moves the pointer to `at` and clicks the left button there, waiting
// until the program has handled the release: by then it has handled the
// move and the press, and the click has done what it does (a button's
// command has run). Works on any window that hears the button.
inline testing::AssertionResult ClickPointer(wxUIActionSimulator& sim, const wxPoint& at,
                                             int timeoutMilliseconds = 5000) {
    return PointerActionHandled(
        wxEVT_LEFT_UP, sim, at, [&] { sim.MouseClick(); }, timeoutMilliseconds);
}

// The same with a double click, waiting for the double click itself.
inline testing::AssertionResult DoubleClickPointer(wxUIActionSimulator& sim, const wxPoint& at,
                                                   int timeoutMilliseconds = 5000) {
    return PointerActionHandled(
        wxEVT_LEFT_DCLICK, sim, at, [&] { sim.MouseDblClick(); }, timeoutMilliseconds);
}

// Gives `window` the keyboard and waits until the toolkit has it there: wx
// names a focus it has only asked for, the keys go where the toolkit's
// focus is once its window has the X server's.
inline bool Focused(wxWindow& window, int timeoutMilliseconds = 5000) {
    window.SetFocus();
    return WaitUntil([&] { return gtk_widget_has_focus(window.GetConnectWidget()) != FALSE; },
                     timeoutMilliseconds);
}

}  // namespace testsupport
