#pragma once

// What the tool strips' tests share: a recorder for the clicks and spin
// steps reaching a window, and a stand-in for a picture object on the label.
#include <wx/event.h>
#include <wx/spinbutt.h>
#include <wx/window.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/LabelObject.h"

namespace tooltest {

// Records the clicks and spin steps that reach a window's handlers, in
// order, and the position each spin step reports. Pushed in front of the
// window's own handlers; `pass` lets the window handle them too.
class EventRecorder : public wxEvtHandler {
public:
    explicit EventRecorder(bool pass) : passOn(pass) {
        Bind(wxEVT_BUTTON, &EventRecorder::OnEvent, this);
        Bind(wxEVT_SPIN_UP, &EventRecorder::OnEvent, this);
        Bind(wxEVT_SPIN_DOWN, &EventRecorder::OnEvent, this);
    }
    void OnEvent(wxEvent& event) {
        events.emplace_back(event.GetEventType(), event.GetId());
        if (event.GetEventType() != wxEVT_BUTTON) {
            positions.push_back(static_cast<wxSpinEvent&>(event).GetPosition());
        }
        if (onEvent) {
            onEvent(event);
        }
        event.Skip(passOn);
    }
    int Count(int id, wxEventType type = wxEVT_BUTTON) const {
        int n = 0;
        for (const auto& [t, i] : events) {
            n += (t == type && i == id) ? 1 : 0;
        }
        return n;
    }
    std::vector<std::pair<wxEventType, int>> events;
    std::vector<int> positions;
    // Called for each recorded event before it goes on.
    std::function<void(wxEvent&)> onEvent;

private:
    bool passOn;
};

// A recorder in front of a window's handlers for the life of the object.
class ScopedRecorder {
public:
    ScopedRecorder(wxWindow& target, bool pass) : window(target), recorder(pass) {
        window.PushEventHandler(&recorder);
    }
    ~ScopedRecorder() { window.RemoveEventHandler(&recorder); }
    EventRecorder* operator->() { return &recorder; }
    EventRecorder& operator*() { return recorder; }

private:
    wxWindow& window;
    EventRecorder recorder;
};

// A picture object as far as the tools care: any object that is not a text.
class PictureStandIn : public LabelObject {
public:
    int GetType() const override { return 2; }
    void Draw(bool) override {}
    LabelObject* Clone() const override { return new PictureStandIn; }
};

}  // namespace tooltest
