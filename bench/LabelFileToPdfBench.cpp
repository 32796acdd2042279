// From a label file to what the user waits for, in one process of the
// program: the label painted on the canvas, and an A4 PDF of two CD labels at
// 600 dpi. The label: CD/DVD template 2, a 3000 x 2000 photograph-like
// background and 10 texts, saved by the program itself.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/<dir>/bench/LabelFileToPdfBench
// With CALVENOR_BENCH_LABEL set, the label file is kept there: written when
// missing, used as it is otherwise (the scripts beside this one use it).
// Memory, per benchmark: `startup_peak_MB` is the peak the process reached
// before the benchmark began (the start-up's, or an earlier benchmark's),
// `resident_before_MB` what it held then, and `peak_MB` the peak from then on,
// which is what opening and printing need on top of a started program.
#include <benchmark/benchmark.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchRuns.h"
#include "bench/PdfPrint.h"
#include "bench/RunningProgram.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TopBarPanel.h"

namespace {

using bench::kA4Layout;
using bench::Program;
using bench::Settle;

// Restarts the peak when made; Report, called before the benchmark measures
// its result, gives the peak of the work alone.
struct PeakOfBenchmark {
    explicit PeakOfBenchmark(benchmark::State& state) : state(state) {
        state.counters["startup_peak_MB"] = bench::PeakMegabytesSinceRestart();
        state.counters["resident_before_MB"] = bench::ResidentMegabytes();
        bench::RestartPeak();
    }
    void Report() { state.counters["peak_MB"] = bench::PeakMegabytesSinceRestart(); }
    benchmark::State& state;
};

void CloseDocuments() {
    wxGetApp().GetDocManager()->CloseDocuments(true);
    Settle();
}

// The label file, written once by the program as a user would save it.
const wxString& LabelFile() {
    static const wxString path = [] {
        const char* kept = std::getenv("CALVENOR_BENCH_LABEL");
        wxString file = kept != nullptr ? wxString::FromUTF8(kept)
                                        : wxFileName::CreateTempFileName("calvenor-open-bench");
        if (kept == nullptr) {
            static const std::string name(file.fn_str());
            std::atexit([] { std::remove(name.c_str()); });
        } else if (wxFileExists(file)) {
            // Made by an earlier run: this process then holds only what
            // opening and printing it takes.
            return file;
        }
        LabelDoc* document = &bench::NewPhotoLabel(Program());
        if (!document->OnSaveDocument(file)) {
            std::fprintf(stderr, "cannot write the label file %s\n",
                         static_cast<const char*>(file.utf8_str()));
            std::exit(1);
        }
        document->Modify(false);
        CloseDocuments();
        return file;
    }();
    return path;
}

void Open(BasicDocFrame& frame) {
    frame.OpenNewDocumentFrom(LabelFile());
    LabelWindow* canvas = frame.GetLabelWindow();
    canvas->Refresh();
    canvas->Update();
}

// Opening as the command line does (a new document through the document
// framework) until the canvas has painted the label.
void BM_OpenLabelToCanvasPainted(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    LabelFile();
    PeakOfBenchmark peak(state);
    for (auto _ : state) {
        Open(frame);
        state.PauseTiming();
        CloseDocuments();
        state.ResumeTiming();
    }
    peak.Report();
}
BENCHMARK(BM_OpenLabelToCanvasPainted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

// Open, Print page with the A4 layout of two CD labels, the page printed at
// the argument's dpi into a PDF.
void BM_LabelFileToA4Pdf(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    const wxString& label = LabelFile();
    const int dpi = static_cast<int>(state.range(0));
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-open-print-bench");
    PeakOfBenchmark peak(state);
    for (auto _ : state) {
        frame.OpenNewDocumentFrom(label);
        wxCommandEvent print(wxEVT_BUTTON, ID_MODE_PRINT);
        frame.ProcessWindowEvent(print);
        PrintPanel* page = frame.GetPrintPage();
        bench::ChooseLayout(*page, kA4Layout);
        page->GetPrintView()->Update();
        bench::PrintA4PageToPdf(&frame, pdf, dpi);
        state.PauseTiming();
        CloseDocuments();
        state.ResumeTiming();
    }
    peak.Report();
    state.counters["pdf_MB"] = wxFileName::GetSize(pdf).ToDouble() / (1024.0 * 1024.0);
    state.counters["pdf_images"] = bench::ImagesInPdf(pdf);
    wxRemoveFile(pdf);
}
BENCHMARK(BM_LabelFileToA4Pdf)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(3))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

}  // namespace
