// Benchmark entry point: starts wxWidgets' GUI side once (run under xvfb-run),
// then runs the registered benchmarks.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "platform/ToolkitStart.h"

int main(int argc, char** argv) {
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
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
