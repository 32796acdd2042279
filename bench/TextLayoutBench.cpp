// Layout and drawing of text objects: a circular text of 200 characters, a
// paragraph that wraps into 10 lines, and a label of 20 texts in one font or
// in five, each drawn into a back buffer the way the editor rebuilds it.
#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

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

void BM_TwentyTextsRebuild(benchmark::State& state) {
    // Every text draws on the one shared surface in its own font, as in the
    // editor's full rebuild: with five fonts the surface changes font at every
    // text, which must cost no more than a label in one font.
    Scene scene;
    // One size, so the five fonts cover about as many pixels as the one.
    const wxFont fonts[] = {
        wxFontInfo(12).FaceName("DejaVu Sans"),
        wxFontInfo(12).FaceName("DejaVu Serif"),
        wxFontInfo(12).FaceName("DejaVu Sans Mono"),
        wxFontInfo(12).FaceName("DejaVu Sans").Bold(),
        wxFontInfo(12).FaceName("DejaVu Serif").Italic(),
    };
    const int fontCount = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<TextObject>> texts;
    for (int i = 0; i < 20; ++i) {
        const bool circular = i % 2 == 0;
        const wxString words =
            wxString::Format("Track %d: side %c of the disc", i + 1, 'A' + i % 2);
        auto object = std::make_unique<TextObject>(
            words, scene.frame, i + 1, wxPoint(60 + (i % 4) * 140, 60 + (i / 4) * 110),
            wxSize(circular ? 120 : 200, circular ? 120 : 60));
        object->font = fonts[i % fontCount];
        if (circular) {
            object->mode = TextObject::kCircular;
            object->radius = 50;
        }
        object->Draw(false);  // first measurement of the characters
        texts.push_back(std::move(object));
    }
    for (auto _ : state) {
        for (const auto& object : texts) {
            object->Draw(false);
            scene.surface.ResetWorldTransform();
        }
    }
}
BENCHMARK(BM_TwentyTextsRebuild)->ArgName("fonts")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
