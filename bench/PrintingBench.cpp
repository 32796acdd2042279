// Printing as the user meets it, on the program's own frame: an A4 page of two
// CD labels (a 3000 x 2000 background and 10 texts each) printed at 600 and
// 1200 dpi into a PDF, applying a page layout with its print view, and the preview's
// first page.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/<dir>/bench/PrintingBench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <memory>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "bench/BenchRuns.h"
#include "bench/PdfPrint.h"
#include "bench/RunningProgram.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "workspace/LabelPrintout.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TopBarPanel.h"

namespace {

using bench::kA4Layout;
using bench::kCdType;
using bench::kProTemplate;
using bench::PeakMegabytes;
using bench::Program;
using bench::Settle;

// A CD label with a 3000 x 2000 background and 10 texts, its Print page set
// to the template's A4 layout.
PrintPanel& PreparePage() {
    static PrintPanel* page = nullptr;
    if (page != nullptr) {
        return *page;
    }
    BasicDocFrame& frame = Program();
    bench::NewPhotoLabel(frame);

    page = frame.GetPrintPage();
    const int typeId = ID_LABEL_TYPE_BASE + kCdType;
    page->FillLayoutList(typeId, kProTemplate);
    page->SetTemplate(typeId, kProTemplate);
    bench::ChooseLayout(*page, kA4Layout);
    Settle();
    return *page;
}

// The argument is the printer resolution: 600 dpi, and 1200 to show the
// memory a page needs stays bounded.
void BM_PrintTwoCdLabelsToPdf(benchmark::State& state) {
    PreparePage();
    const int kDpi = static_cast<int>(state.range(0));
    state.counters["peak_before_MB"] = PeakMegabytes();
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-print-bench");
    for (auto _ : state) {
        bench::PrintA4PageToPdf(wxGetApp().GetFrame(), pdf, kDpi);
    }
    state.counters["pdf_MB"] = wxFileName::GetSize(pdf).ToDouble() / (1024.0 * 1024.0);
    state.counters["pdf_images"] = bench::ImagesInPdf(pdf);
    wxRemoveFile(pdf);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintTwoCdLabelsToPdf)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_ApplyLayoutWithPrintView(benchmark::State& state) {
    PrintPanel& page = PreparePage();
    int index = 0;
    for (auto _ : state) {
        // Another entry each time, so the layout is applied anew.
        index = index == 0 ? kA4Layout : 0;
        bench::ChooseLayout(page, index);
        page.GetPrintView()->Update();
    }
}
BENCHMARK(BM_ApplyLayoutWithPrintView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20))
    ->Repetitions(bench::Repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_PreviewFirstPage(benchmark::State& state) {
    PrintPanel& page = PreparePage();
    for (auto _ : state) {
        // The preview frame as the Print page opens it, with its first page.
        wxPrintDialogData data(page.GetPrintData());
        auto* preview =
            new wxPrintPreview(new LabelPrintout(wxGetApp().GetFrame(), "bench"),
                               new LabelPrintout(wxGetApp().GetFrame(), "bench"), &data);
        preview->SetZoom(100);
        auto* frame = new wxPreviewFrame(preview, wxGetApp().GetFrame(), "bench");
        frame->Initialize();
        benchmark::DoNotOptimize(preview->RenderPage(1));
        state.PauseTiming();
        frame->Close(true);
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->Repetitions(bench::Repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace
