// Start-up of the program: from LabelApp::OnInit (document manager, resource
// bundle, splash, main frame with all pages, accelerators, file-type
// registration) to the frame shown and its first idle event. Also the parts,
// to say where the time goes. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/splash.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "bench/BenchRuns.h"
#include "engine/LabelDocumentHost.h"
#include "platform/FileTypeRegistration.h"
#include "platform/ProgramPath.h"
#include "widgets/BasicSplashScreen.h"

namespace {

// The desktop data of the runs goes to a folder of its own, empty at the
// first start (the first start registers the file type, the later ones find
// it registered), removed when the process ends.
const std::string& DataHome() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/calvenor-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        setenv("XDG_DATA_HOME", made, 1);
        return std::string(made);
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(folder, ignored);
               }) == 0;
    }();
    (void)removedAtExit;
    return folder;
}

// One start of the program; returns the seconds from OnInit to the first
// idle event of the shown frame (and in `initSeconds` those OnInit took
// itself). The program is taken down afterwards.
double StartOnce(double* initSeconds = nullptr) {
    DataHome();
    wxAppConsole* const instance = wxApp::GetInstance();
    LabelDocumentHost* const host = LabelDocumentHost::Get();
    double seconds = 0;
    {
        LabelApp app;  // becomes the library's application object
        const auto start = std::chrono::steady_clock::now();
        app.OnInit();
        if (initSeconds != nullptr) {
            *initSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        BasicDocFrame* frame = app.GetFrame();
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        bool idle = false;
        frame->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
            if (!idle) {
                idle = true;
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                loop.ScheduleExit();
            }
            event.Skip();
        });
        loop.Run();
        delete frame;
        app.OnExit();
    }
    wxApp::SetInstance(instance);
    LabelDocumentHost::Set(host);
    return seconds;
}

// The first start in the process also registers the embedded resources.
void BM_FirstStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(StartOnce());
    }
}
BENCHMARK(BM_FirstStartUp)
    ->Iterations(bench::Iterations(1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    double init = 0;
    for (auto _ : state) {
        double seconds = 0;
        state.SetIterationTime(StartOnce(&seconds));
        init += seconds;
    }
    state.counters["OnInit_ms"] =
        benchmark::Counter(init * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUp)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(7))
    ->UseManualTime()
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->Unit(benchmark::kMillisecond);

// Parts of the start, each on its own.
void BM_MainFrameWithPages(benchmark::State& state) {
    wxDocManager manager;
    LabelDocumentHost* const host = LabelDocumentHost::Get();
    for (auto _ : state) {
        auto* frame = new BasicDocFrame(&manager, nullptr, wxID_ANY, "Calvenor V2.5");
        state.PauseTiming();
        delete frame;
        state.ResumeTiming();
    }
    LabelDocumentHost::Set(host);
}
BENCHMARK(BM_MainFrameWithPages)->Unit(benchmark::kMillisecond);

void BM_SplashScreen(benchmark::State& state) {
    const wxBitmap picture = wxXmlResource::Get()->LoadBitmap("IDR_SPLASHIMG");
    for (auto _ : state) {
        auto* splash = new BasicSplashScreen(
            picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, wxID_ANY,
            wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
        state.PauseTiming();
        delete splash;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplashScreen)->Unit(benchmark::kMillisecond);

// A start after the first: everything is registered already, nothing is written.
void BM_FileTypeRegistrationUnchanged(benchmark::State& state) {
    const wxString home = wxString::FromUTF8(DataHome());
    const wxString program = platform::GetProgramPath();
    platform::RegisterLabelFileType(home, program);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::RegisterLabelFileType(home, program));
    }
}
BENCHMARK(BM_FileTypeRegistrationUnchanged)->Unit(benchmark::kMicrosecond);

// The first start on a machine: both files written and both databases rebuilt.
void BM_FileTypeRegistrationFirst(benchmark::State& state) {
    const wxString program = platform::GetProgramPath();
    int run = 0;
    for (auto _ : state) {
        const std::string home = DataHome() + "/first-" + std::to_string(run++);
        benchmark::DoNotOptimize(
            platform::RegisterLabelFileType(wxString::FromUTF8(home), program));
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileTypeRegistrationFirst)
    ->Iterations(bench::Iterations(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace
