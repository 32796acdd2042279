// From a label file to what the user waits for, in one process of the
// program: the label painted on the canvas, and an A4 PDF of two CD labels at
// 600 dpi. The label: CD/DVD template 2, a 3000 x 2000 photograph-like
// background and 10 texts, saved by the program itself.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/<dir>/bench/LabelFileToPdfBench
// With CALVENOR_BENCH_LABEL set, the label file is kept there: written when
// missing, used as it is otherwise (the scripts beside this one use it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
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
using bench::PeakMegabytes;
using bench::Program;
using bench::Settle;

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
    for (auto _ : state) {
        Open(frame);
        state.PauseTiming();
        CloseDocuments();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenLabelToCanvasPainted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

// Open, Print page with the A4 layout of two CD labels, the page printed at
// the argument's dpi into a PDF. Run it alone for the process's peak.
void BM_LabelFileToA4Pdf(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    const wxString& label = LabelFile();
    const int dpi = static_cast<int>(state.range(0));
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-open-print-bench");
    const double peakBefore = PeakMegabytes();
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
    state.counters["pdf_MB"] = wxFileName::GetSize(pdf).ToDouble() / (1024.0 * 1024.0);
    state.counters["pdf_images"] = bench::ImagesInPdf(pdf);
    state.counters["peak_before_MB"] = peakBefore;
    state.counters["peak_MB"] = PeakMegabytes();
    wxRemoveFile(pdf);
}
BENCHMARK(BM_LabelFileToA4Pdf)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(3))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

}  // namespace
