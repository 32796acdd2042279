// Saving and opening a full label: a 1594 x 1063 background, ten pictures (half
// of them with transparency) and ten texts. Saving goes to a real file as the
// document does it (temporary file, flushed to disk, renamed into place);
// opening reads that file back into the editor, form pictures included.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchRuns.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelEditor.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "platform/AtomicFileWriter.h"
#include "resources/ResourceBundle.h"

namespace {

wxImage Photo(int width, int height, int seed) {
    wxImage image(width, height);
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            *p++ = static_cast<unsigned char>(x * 3 + seed);
            *p++ = static_cast<unsigned char>(y * 5 + x);
            *p++ = static_cast<unsigned char>((x ^ y) + seed * 7);
        }
    }
    return image;
}

// The label, the editor that owns its objects and the window their text
// editors live in, built once for all benchmarks.
struct Scene {
    Scene() {
        wxXmlResource::Get()->InitAllHandlers();
        InitLabelTemplatesXrc();
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
        editor = std::make_unique<LabelEditor>();
        label.SetForm(4, *LblForm::FromResources("CDCASELBL_1"));
        const wxBitmap background(Photo(1594, 1063, 1));
        BackgroundObject carrier;
        carrier.SetPicture(&background);
        label.SetBackgroundPicture(carrier);
        for (int i = 0; i < 10; ++i) {
            wxImage photo = Photo(400, 300, i);
            if (i % 2 == 1) {
                photo.SetRGB(wxRect(0, 0, 100, 300), 1, 2, 3);
                photo.SetMaskColour(1, 2, 3);
            }
            auto* picture = new ImageObject(wxBitmap(photo));
            picture->centreX = 40.0 + i * 30;
            picture->centreY = 60.0 + i * 20;
            picture->BuildPreview(true);
            Place(picture);
            const wxString words = wxString::Format("Track %d ", i + 1) +
                                   wxString::FromUTF8("\xE2\x80\x93 caf\xC3\xA9");
            auto* text =
                new TextObject(words, frame, -1, wxPoint(200, 30 + i * 40), wxSize(300, 40));
            Place(text);
        }
        path = wxFileName::CreateTempFileName("labelbench");
        Save();
    }
    void Place(LabelObject* object) {
        object->id = label.AddObject(object);
        editor->AddObject(2, object, nullptr);
    }

    bool Save() {
        platform::AtomicFileWriter writer(path);
        return writer.IsOk() && label.Save(writer.GetStream(), "bench", wxSize(600, 400)) &&
               writer.Commit();
    }

    wxFrame* frame = nullptr;  // destroyed with the scene
    std::unique_ptr<LabelEditor> editor;
    Label label;
    wxString path;
};

// Made on first use and never destroyed: its windows and pictures must not
// outlive the toolkit, which the benchmark main shuts down before static
// destructors run. Only its file is removed at exit.
Scene& TheScene() {
    static Scene* const scene = [] {
        auto* made = new Scene;
        static const std::string path(made->path.fn_str());
        std::atexit([] { std::remove(path.c_str()); });
        return made;
    }();
    return *scene;
}

void BM_SaveLabelFile(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        if (!scene.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * wxFileName::GetSize(scene.path).GetValue());
}
BENCHMARK(BM_SaveLabelFile)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(2.0));

void BM_OpenLabelFile(benchmark::State& state) {
    Scene& scene = TheScene();
    Label opened;
    for (auto _ : state) {
        wxFileInputStream in(scene.path);
        if (!opened.Load(in, *scene.editor, scene.frame)) {
            state.SkipWithError("open failed");
            break;
        }
        commandHistory.Clear();
    }
    // The scene's own objects went with the first load.
    scene.label.GetObjects().clear();
    opened.GetObjects().clear();
}
BENCHMARK(BM_OpenLabelFile)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(2.0));

}  // namespace
