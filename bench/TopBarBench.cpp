// The top bar's switches in the running program with a CD label shown: a
// sub-mode switch (latch moved, text strip rebuilt, galleries switched, the
// top bar and the Edit page painted) and a mode switch between Edit and Print
// (the frame's switch, painted).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "bench/BenchRuns.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LblForm.h"
#include "engine/ResourceBitmapLoader.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/TopBarPanel.h"

namespace {

// The form of CD template 1, made as the Labels page makes it.
void ShowCdLabel(LabelDoc& document, LabelWindow& canvas) {
    const wxBitmap maskPicture = LoadResourceBitmap("IDR_CDLBLMSK01");
    const wxBitmap region = LoadResourceBitmap("IDR_CDLBLRGN01");
    wxBitmap mask(maskPicture.GetWidth(), maskPicture.GetHeight(), 1);
    {
        wxMemoryDC from;
        from.SelectObjectAsSource(maskPicture);
        wxMemoryDC to(mask);
        to.Blit(0, 0, maskPicture.GetWidth(), maskPicture.GetHeight(), &from, 0, 0, wxCOPY);
    }
    document.GetLabel().SetForm(1, LblForm("CDLBL_1", maskPicture.GetSize(), mask, region));
    canvas.SetupCanvas(true);
    canvas.ResetInsertPosition();
}

void SelectMode(BasicDocFrame& frame, int mode) {
    wxCommandEvent click(wxEVT_BUTTON, mode);
    frame.GetTopBar()->GetEventHandler()->ProcessEvent(click);
}

// The program's application object, which takes the main frame down before
// the document manager, as the program's own shutdown does.
class BenchApp : public LabelApp {
public:
    int OnExit() override {
        delete GetFrame();
        return LabelApp::OnExit();
    }
};

// The program, started once: the benchmarks' entry point made a plain
// application object, and the windows reach the program's own one.
BasicDocFrame& Program() {
    static BasicDocFrame* frame = [] {
        wxApp::SetInstance(new BenchApp);
        wxGetApp().OnInit();
        BasicDocFrame* made = wxGetApp().GetFrame();
        made->SetSize(1024, 768);
        wxGetApp().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW);
        auto* document = static_cast<LabelDoc*>(wxGetApp().GetDocManager()->GetCurrentDocument());
        ShowCdLabel(*document, *made->GetLabelWindow());
        // Nothing to save at the end of the run.
        document->Modify(false);
        SelectMode(*made, ID_MODE_EDIT);
        made->GetTopBar()->EnableTextInsertion(false);
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
        }
        return made;
    }();
    return *frame;
}

void BM_SubModeSwitch(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    TopBarPanel& bar = *frame.GetTopBar();
    EditPanel& editPage = *frame.GetEditPage();
    const int cycle[] = {ID_TOOL_IMAGE, ID_TOOL_TEXT, ID_TOOL_BACKGROUND};
    size_t step = 0;
    for (auto _ : state) {
        bar.PressSubModeButton(cycle[step++ % 3]);
        bar.Refresh();
        bar.Update();
        editPage.Update();
    }
    bar.PressSubModeButton(ID_TOOL_BACKGROUND);
}
BENCHMARK(BM_SubModeSwitch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

void BM_ModeSwitchWithLabel(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    const int cycle[] = {ID_MODE_PRINT, ID_MODE_EDIT};
    size_t step = 0;
    for (auto _ : state) {
        SelectMode(frame, cycle[step++ % 2]);
        frame.Update();
    }
    SelectMode(frame, ID_MODE_EDIT);
}
BENCHMARK(BM_ModeSwitchWithLabel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly();

}  // namespace
