#pragma once

// What the main frame's tests share: the running program in a known state
// (Labels mode, no documents, nothing selected) before and after each test,
// and recorders for the boxes and events the frame produces.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <glib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelDoc.h"
#include "engine/LabelDocumentHost.h"
#include "engine/LabelView.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBox.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ProgramFixture.h"
#include "workspace/LabelWindow.h"

namespace frametest {

// One turn of the main loop's sources. It iterates GLib's context itself
// rather than through wxYield: once the main frame is gone, wx's yield
// removes an idle source that GLib has already dropped, and that critical
// would end the test.
inline void Turn() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(2);
}

// Runs the main loop's sources for a while.
inline void Pump(int milliseconds = 30) {
    const wxMilliClock_t end = wxGetLocalTimeMillis() + milliseconds;
    do {
        Turn();
    } while (wxGetLocalTimeMillis() < end);
}

// Runs the main loop's sources until `condition` holds; false when it still
// does not after `timeoutMilliseconds`.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000) {
    const wxMilliClock_t end = wxGetLocalTimeMillis() + timeoutMilliseconds;
    while (!condition()) {
        if (wxGetLocalTimeMillis() > end) {
            return condition();
        }
        Turn();
    }
    return true;
}

inline void SendCommand(wxWindow* target, wxEventType type, int id) {
    wxCommandEvent event(type, id);
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
}

// What the frame's update-UI rule says for `id`; ids without a rule count as enabled.
inline bool RuleEnables(BasicDocFrame& frame, int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

// Counts the events of one type and id that reach `window`; consumes them
// unless told to pass them on.
class EventCounter {
public:
    EventCounter(wxWindow* window, wxEventType type, int id, bool consume = true)
        : window(window), type(type), id(id), consume(consume) {
        window->Bind(type, &EventCounter::OnEvent, this, id);
    }
    ~EventCounter() { window->Unbind(type, &EventCounter::OnEvent, this, id); }
    int count = 0;

private:
    void OnEvent(wxEvent& event) {
        ++count;
        event.Skip(!consume);
    }
    wxWindow* window;
    wxEventType type;
    int id;
    bool consume;
};

// A label file with no objects: a label of `type` with the form `formName`.
// With `cutAfter` > 0 only that many bytes are written, which no label is.
inline bool WriteLabelFile(const wxString& path, int type = 1,
                           const std::string& formName = "CDLBL_1", size_t cutAfter = 0) {
    std::string bytes;
    const auto int32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto text = [&](const std::string& t) {
        int32(static_cast<std::uint32_t>(t.size()));
        bytes += t;
    };
    text("VKL3");
    int32(static_cast<std::uint32_t>(type));
    text("Sample");
    text(formName);
    int32(0);  // no background picture
    int32(0);  // no objects
    if (cutAfter > 0 && cutAfter < bytes.size()) {
        bytes.resize(cutAfter);
    }
    std::FILE* file = std::fopen(path.utf8_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A folder of its own for one test, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char pattern[] = "/tmp/calvenor-frame-XXXXXX";
        if (const char* made = mkdtemp(pattern)) {
            path = wxString::FromUTF8(made);
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(std::string(path.utf8_str()), ignored);
    }
    wxString File(const wxString& name) const { return path + "/" + name; }
    wxString path;
};

// A second program in the test process: constructing a LabelApp makes it the
// library's application object, and its frame registers itself as the
// document host. Declared before the second LabelApp, this puts the test
// program's own back when the scope ends, however it ends.
class SecondProgramScope {
public:
    SecondProgramScope() : instance(wxApp::GetInstance()), host(LabelDocumentHost::Get()) {}
    ~SecondProgramScope() {
        wxApp::SetInstance(instance);
        LabelDocumentHost::Set(host);
        if (wxGetApp().GetFrame() != nullptr) {
            wxGetApp().SetTopWindow(wxGetApp().GetFrame());
        }
    }

private:
    wxAppConsole* instance;
    LabelDocumentHost* host;
};

struct Box {
    wxString caption;
    wxString text;
    long style = 0;
};

// Records the message boxes and error boxes shown while it lives; message
// boxes asking Yes or No get `answer`.
class BoxRecorder {
public:
    explicit BoxRecorder(int answer = wxNO) {
        previousMessage = platform::SetMessageBoxHandler(
            [this, answer](const wxString& text, const wxString& caption, long style) {
                boxes.push_back({caption, text, style});
                return (style & wxYES_NO) != 0 ? answer : wxOK;
            });
        previousError =
            platform::SetErrorBoxHandler([this](const wxString& caption, const wxString& text) {
                boxes.push_back({caption, text, wxOK | wxICON_ERROR | wxCENTRE});
            });
    }
    ~BoxRecorder() {
        platform::SetMessageBoxHandler(previousMessage);
        platform::SetErrorBoxHandler(previousError);
    }
    std::vector<Box> boxes;

private:
    platform::MessageBoxHandler previousMessage;
    platform::ErrorBoxHandler previousError;
};

// The running program, put back into its start-up state around each test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = &StartProgram();
        manager = frame->GetDocumentManager();
        Reset();
    }
    void TearDown() override { Reset(); }

    // A new, empty document bound to the canvas, as the Labels page makes one.
    LabelDoc* NewDocument() {
        return wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
    }

    void SwitchMode(int mode) { SendCommand(frame, wxEVT_BUTTON, mode); }

    void Reset() {
        selectedObject = nullptr;
        if (currentMode != ID_MODE_LABELS) {
            if (manager->GetDocuments().IsEmpty()) {
                NewDocument();
            }
            SwitchMode(ID_MODE_LABELS);
        }
        for (wxList::compatibility_iterator node = manager->GetDocuments().GetFirst(); node;
             node = node->GetNext()) {
            static_cast<wxDocument*>(node->GetData())->Modify(false);
        }
        manager->CloseDocuments(true);
        commandHistory.Clear();
        frame->SetPrintPending(false);
        frame->SetDocumentOpened(false);
        frame->SetDocumentOpenFailed(false);
        Pump(5);
    }

    BasicDocFrame* frame = nullptr;
    wxDocManager* manager = nullptr;
};

// Whether a text's editor is open: shown over the object while editing; a
// closed one is hidden or parked far off the window.
inline bool EditorOpen(const wxTextCtrl* editor) {
    return editor->IsShownOnScreen() && editor->GetPosition().x >= 0;
}

// Where the centre of `text` is on the screen, on `canvas`.
inline wxPoint OnScreen(LabelWindow& canvas, const TextObject& text) {
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    return canvas.ClientToScreen(
        wxPoint(static_cast<int>(text.centreX) + ox, static_cast<int>(text.centreY) + oy));
}

// Opens the editor of `text` on `canvas` with a double-click on it, as the
// user does, and waits until it shows and has the keyboard; null when not.
inline wxTextCtrl* DoubleClickToEdit(wxUIActionSimulator& simulator, LabelWindow& canvas,
                                     const TextObject& text) {
    if (!testsupport::MovePointer(simulator, OnScreen(canvas, text))) {
        return nullptr;
    }
    simulator.MouseDblClick();
    wxTextCtrl* editor = text.GetTextCtrl();
    const bool open =
        WaitUntil([editor] { return EditorOpen(editor) && wxWindow::FindFocus() == editor; });
    return open ? editor : nullptr;
}

}  // namespace frametest
