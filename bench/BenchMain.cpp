// Benchmark entry point: starts wxWidgets' GUI side once (run under xvfb-run),
// then runs the registered benchmarks.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <wx/toplevel.h>

#include <cstdio>
#include <vector>

#include "bench/BenchRuns.h"
#include "platform/ToolkitStart.h"

int main(int argc, char** argv) {
    // Benchmarks that set no time of their own measure for the flag's time;
    // a single run wants the shortest.
    std::vector<char*> args(argv, argv + argc);
    char shortest[] = "--benchmark_min_time=0.000000001";
    if (bench::RunOnce()) {
        args.insert(args.begin() + 1, shortest);
    }
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    platform::PrepareToolkitStart();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (is there a display? run under xvfb-run)\n");
        return 2;
    }
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    wxTheApp->OnInit();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // As in the program, the windows go before the application's exit: a
    // benchmark that started the program leaves its main frame, which asks
    // the document manager that OnExit drops.
    for (wxWindow* window : wxTopLevelWindows) {
        window->Destroy();
    }
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
