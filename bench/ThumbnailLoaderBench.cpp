// The gallery thumbnails: the GUI thread showing a theme it has to load
// itself, the worker's whole fill, and how long the locks the GUI thread may
// wait on are held (a theme's lock for the whole theme, the resource lock for
// one decode, the hand-over lock for one exchange).
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/CommandIds.h"
#include "engine/ResourceBitmapLoader.h"
#include "resources/ResourceBundle.h"
#include "workspace/EditPanel.h"
#include "workspace/GalleryCatalogue.h"
#include "workspace/GalleryThumbnails.h"
#include "workspace/ThumbnailLoader.h"

namespace {

void RegisterResources() {
    static bool done = false;
    if (!done) {
        done = true;
        InitResourcesXrc();
        InitGalleriesXrc();
    }
}

// The Edit page opening the CD backgrounds before the worker has woken: it
// decodes "ARCHITECTURE", makes the bitmaps and lists the thumbnails itself.
void BM_GuiThreadShowsAThemeItLoads(benchmark::State& state) {
    RegisterResources();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new EditPanel(nullptr, frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 700));
        page->FillThemeList(ID_LABEL_TYPE_FIRST);
        state.ResumeTiming();
        page->SelectBackgroundGallery(ID_LABEL_TYPE_FIRST);
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
    frame->Destroy();
}
BENCHMARK(BM_GuiThreadShowsAThemeItLoads)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start to finish of the worker without its start wait: every theme decoded
// and handed over, the running record cleared.
void BM_WorkerWholeFill(benchmark::State& state) {
    RegisterResources();
    for (auto _ : state) {
        GalleryThumbnails thumbnails;
        ThumbnailLoader loader(thumbnails, 0);
        loader.Start();
        while (thumbnails.IsLoaderRunning()) {
            std::this_thread::yield();
        }
        state.PauseTiming();
        loader.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkerWholeFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// A theme's lock is held for the whole load of the theme: the longest wait
// the GUI thread can meet when it opens a theme the worker is loading.
void BM_ThemeLockHeld(benchmark::State& state) {
    RegisterResources();
    const auto gallery = static_cast<GalleryKind>(state.range(0));
    const int theme = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto thumbnails = std::make_unique<GalleryThumbnails>();
        state.ResumeTiming();
        thumbnails->LoadTheme(gallery, theme, nullptr);
        state.PauseTiming();
        thumbnails.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThemeLockHeld)
    ->Args({kCDBackgroundGallery, 1})
    ->Args({kCaseBackgroundGallery, 1})
    ->Args({kClipartGallery, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The resource lock is held for one decode; the GUI thread needs it for any
// picture it loads from the resources meanwhile.
void BM_ResourceLockHeldForOneThumbnail(benchmark::State& state) {
    RegisterResources();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadResourceImage("IDR_SML_CD_ARC_IMG01"));
    }
}
BENCHMARK(BM_ResourceLockHeldForOneThumbnail)->Unit(benchmark::kMicrosecond);

// The hand-over lock is held for one exchange of a theme's picture list.
void BM_HandOverLockHeld(benchmark::State& state) {
    GalleryThumbnails thumbnails;
    for (auto _ : state) {
        benchmark::DoNotOptimize(thumbnails.TakeThumbnails(kCDBackgroundGallery, 1));
    }
}
BENCHMARK(BM_HandOverLockHeld)->Unit(benchmark::kNanosecond);

}  // namespace
