// A circular text far larger than its label, as a fuzzed file made one: radius
// 1, 1638 points, 4,400 characters of which 1,200 are not ASCII, each drawn
// at its own angle. One canvas redraw's time, and the peak memory the redraws
// add.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <fstream>
#include <string>

#include "bench/BenchRuns.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelEditor.h"
#include "engine/LabelFileLimits.h"
#include "engine/TextObject.h"
#include "platform/DrawingSurface.h"

namespace {

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::string(field).size());
        }
    }
    return 0;
}

void BM_RedrawHugeCircularText(benchmark::State& state) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
    platform::DrawingSurface surface;
    surface.CreateBackBuffer(wxSize(800, 600));
    drawingDC = &surface;
    // As a damaged file decodes: letters and stand-ins for every byte value.
    wxString text;
    for (int i = 0; i < 4400; ++i) {
        text += wxUniChar(static_cast<unsigned>(i % 7 < 2 ? 0x80 + (i * 37) % 128 : 'a' + i % 26));
    }
    TextObject object(text, frame, 1, wxPoint(400, 300), wxSize(300, 200));
    object.mode = TextObject::kCircular;
    object.font = wxFontInfo(1638);
    // The canvas draws the label enlarged when the window is larger than it.
    baseTransform = platform::WorldTransform::FromFloats(
        static_cast<float>(state.range(0)) / 4, 0, 0, static_cast<float>(state.range(0)) / 4, 0, 0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");
    for (auto _ : state) {
        object.radius = 1;
        object.Draw(false);
        surface.ResetWorldTransform();
    }
    state.counters["peak_added_MB"] = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024.0;
    drawingDC = nullptr;
    baseTransform = platform::WorldTransform::Identity();
    frame->Destroy();
}
// The label drawn at a quarter, at its own size, at twice it, and as printed
// at 1200 dpi.
// The same text through the editor, as the canvas and the file fuzzer draw
// it: into the editor's back buffer, then onto a bitmap.
void BM_EditorDrawsHugeCircularText(benchmark::State& state) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
    {
        LabelEditor editor;
        editor.ResizeBackBuffer(wxSize(320, 240));
        wxBitmap targetBitmap(320, 240);
        wxMemoryDC target(targetBitmap);
        wxString text;
        for (int i = 0; i < 4400; ++i) {
            text +=
                wxUniChar(static_cast<unsigned>(i % 7 < 2 ? 0x80 + (i * 37) % 128 : 'a' + i % 26));
        }
        auto* object = new TextObject(text, frame, 1, wxPoint(200, 150), wxSize(300, 200));
        object->mode = TextObject::kCircular;
        object->font = wxFontInfo(1638).Family(wxFONTFAMILY_SWISS);
        object->radius = 1;
        editor.AddObject(2, object, nullptr);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKiB("VmRSS:");
        for (auto _ : state) {
            redrawNeeded = true;
            editor.Draw(&target, false);
            editor.Draw(&target, true);
        }
        state.counters["peak_added_MB"] =
            static_cast<double>(StatusKiB("VmHWM:") - before) / 1024.0;
    }
    frame->Destroy();
}
BENCHMARK(BM_EditorDrawsHugeCircularText)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_RedrawHugeCircularText)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Colour emoji are pictures in their font, with no outlines, and CJK letters
// have many strokes: each such text at the largest point size a label file
// holds, drawn as one screen redraw would, at the same four scales. Either
// in the small box with radius 1 of a damaged file, where the characters lie
// outside the box, or in a box large enough for the circle, where they cover
// the window many times over.
enum EmojiCase { kHundredDiscs, kTenDiscs, kMixedOnArc, kMixedStraight };
enum EmojiBox { kDamagedFileBox, kFittedBox };

wxString EmojiCaseText(int which) {
    const wxString disc = wxString::FromUTF8("\U0001F4BF");
    wxString text;
    if (which == kHundredDiscs || which == kTenDiscs) {
        for (int i = 0; i < (which == kHundredDiscs ? 100 : 10); ++i) {
            text += disc;
        }
        return text;
    }
    // Five thousand characters: Han letters, and every third one an emoji of
    // the faces, animals and objects blocks, so that hundreds of different
    // glyphs of both kinds show.
    for (int i = 0; i < 5000; ++i) {
        const unsigned c = i % 3 == 2 ? 0x1F300 + (i * 7) % 0x150 : 0x4E00 + (i * 131) % 0x4000;
        text += wxUniChar(c);
    }
    return text;
}

void BM_RedrawHugeEmojiAndCjk(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const bool fitted = state.range(1) == kFittedBox;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
    {
        platform::DrawingSurface surface;
        surface.CreateBackBuffer(wxSize(800, 600));
        drawingDC = &surface;
        const wxString text = EmojiCaseText(which);
        if (LabelFileLimits::TextBytes(text) > LabelFileLimits::kMaxTextBytes) {
            state.SkipWithError("the text would not fit in a label file");
        }
        const wxSize box = fitted ? wxSize(6000, 6000) : wxSize(300, 200);
        TextObject object(text, frame, 1, wxPoint(400, 300), box);
        object.mode = which == kMixedStraight ? TextObject::kHorizontal : TextObject::kCircular;
        object.font = wxFontInfo(LegacyFontNumbers::kMaxPointSize).Family(wxFONTFAMILY_SWISS);
        const int radius = fitted ? 3000 : 1;
        const float scale = static_cast<float>(state.range(2)) / 4;
        baseTransform = platform::WorldTransform::FromFloats(scale, 0, 0, scale, 0, 0);
        bench::RestartPeak();
        const double before = bench::ResidentMegabytes();
        for (auto _ : state) {
            object.radius = radius;
            surface.Clear(*wxWHITE);
            object.Draw(false);
            surface.ResetWorldTransform();
        }
        state.counters["peak_added_MB"] = bench::PeakMegabytesSinceRestart() - before;
        state.counters["kept_MB"] = bench::ResidentMegabytes() - before;
        drawingDC = nullptr;
        baseTransform = platform::WorldTransform::Identity();
    }
    frame->Destroy();
}
BENCHMARK(BM_RedrawHugeEmojiAndCjk)
    ->ArgNames({"text", "box", "scale"})
    ->ArgsProduct({{kHundredDiscs, kTenDiscs, kMixedOnArc, kMixedStraight},
                   {kDamagedFileBox, kFittedBox},
                   {1, 4, 8, 50}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(3));

}  // namespace
