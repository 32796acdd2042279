// libFuzzer target: the label file reader, fed any bytes at all. A file may be
// refused, but nothing may crash, hang, leak or allocate beyond what its bytes
// can justify; a label that was read must draw, as the canvas and the printout
// draw it, and save again.

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/Label.h"
#include "engine/LabelEditor.h"
#include "platform/ErrorBox.h"
#include "platform/ToolkitStart.h"

namespace {

wxFrame* frame = nullptr;          // parent of the text objects' editors; lives for the run
LabelEditor* editor = nullptr;     // owns the objects read; lives for the run
wxBitmap* targetBitmap = nullptr;  // what the objects read are drawn into; lives for the run
wxMemoryDC* target = nullptr;      // draws into `targetBitmap`; lives for the run

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text objects are real text controls, so the GUI must be up (under Xvfb).
    platform::PrepareToolkitStart();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(*argc, *argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (is there a display? run under xvfb-run)\n");
        std::abort();
    }
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    wxTheApp->OnInit();
    platform::SetErrorBoxHandler([](const wxString&, const wxString&) {});
    frame = new wxFrame(nullptr, wxID_ANY, "fuzz", wxDefaultPosition, wxSize(640, 480));
    editor = new LabelEditor;
    editor->ResizeBackBuffer(wxSize(320, 240));
    targetBitmap = new wxBitmap(320, 240);
    target = new wxMemoryDC(*targetBitmap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wxMemoryInputStream in(data, size);
    {
        Label label;
        if (label.Load(in, *editor, frame)) {
            // The canvas's paint (previews, the selection's frame), then the
            // printout's (full pictures).
            redrawNeeded = true;
            editor->Draw(target, false);
            editor->Draw(target, true);
            wxMemoryOutputStream out;
            if (!label.Save(out, label.GetName(), wxSize(400, 300))) {
                std::fprintf(stderr, "a label that was read could not be written\n");
                std::abort();
            }
        }
        // The editor owns what was read; the label only listed it.
        label.GetObjects().clear();
    }
    editor->ClearLayer(2);
    commandHistory.Clear();
    selectedObject = nullptr;
    // Let the toolkit finish with the controls just destroyed.
    wxTheApp->ProcessPendingEvents();
    return 0;
}
