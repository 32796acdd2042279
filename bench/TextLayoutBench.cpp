// Layout and drawing of text objects: a circular text of 200 characters and a
// paragraph that wraps into 10 lines, each drawn into a back buffer the way
// the editor rebuilds it.
#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <memory>

#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"
#include "platform/DrawingSurface.h"

namespace {

struct Scene {
    Scene() {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 800));
        surface.CreateBackBuffer(wxSize(600, 600));
        drawingDC = &surface;
    }
    ~Scene() {
        drawingDC = nullptr;
        frame->Destroy();
    }
    wxFrame* frame;  // owns the text controls' parent; destroyed by wx
    platform::DrawingSurface surface;
};

wxString Repeat(const wxString& piece, size_t length) {
    wxString text;
    while (text.length() < length) {
        text += piece;
    }
    return text.Left(length);
}

void BM_CircularText200(benchmark::State& state) {
    Scene scene;
    // Four lines of 50 characters round a circle.
    wxString text;
    for (int line = 0; line < 4; ++line) {
        text += Repeat("Calvenor disc label ", 50) + (line < 3 ? "\n" : "");
    }
    TextObject object(text, scene.frame, 1, wxPoint(300, 300), wxSize(500, 500));
    object.font = wxFontInfo(12).FaceName("DejaVu Sans");
    object.mode = TextObject::kCircular;
    object.radius = 150;
    object.Draw(false);  // first measurement of the characters
    for (auto _ : state) {
        object.Layout();
        object.radius = 150;
        object.Draw(false);
        scene.surface.ResetWorldTransform();
    }
}
BENCHMARK(BM_CircularText200)->Unit(benchmark::kMillisecond);

void BM_WrappedParagraph10Lines(benchmark::State& state) {
    Scene scene;
    const wxString text = Repeat("the quick brown fox jumps over the lazy dog ", 330);
    TextObject object(text, scene.frame, 1, wxPoint(300, 300), wxSize(300, 400));
    object.font = wxFontInfo(12).FaceName("DejaVu Sans");
    object.Draw(false);
    int lines = 0;
    while (!object.GetLine(lines).empty()) {
        ++lines;
    }
    state.counters["lines"] = lines;
    bool wider = false;
    for (auto _ : state) {
        // A different width each time, so every iteration wraps anew.
        wider = !wider;
        object.width = wider ? 301 : 300;
        object.Layout();
        object.Draw(false);
        scene.surface.ResetWorldTransform();
    }
}
BENCHMARK(BM_WrappedParagraph10Lines)->Unit(benchmark::kMillisecond);

}  // namespace
