// The Labels page on the running program: opening a label type's template
// dialog, and creating a new label up to the painted Edit page.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/modalhook.h>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "bench/BenchRuns.h"
#include "engine/CommandIds.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/LabelsPanel.h"
#include "workspace/TemplateDialog.h"

namespace {

// The program's own application object in place of the benchmark main's, so
// that the pages reach the frame and the document manager as in the program.
// Its frame goes before the document manager at the end.
class BenchLabelApp : public LabelApp {
public:
    int OnExit() override {
        delete GetFrame();
        return LabelApp::OnExit();
    }
};

BasicDocFrame& Program() {
    static BasicDocFrame* frame = [] {
        auto* app = new BenchLabelApp;
        wxApp::SetInstance(app);
        app->OnInit();
        return app->GetFrame();
    }();
    return *frame;
}

// Ends the template dialog with `result` as soon as it has painted itself.
class DialogCloser : public wxModalDialogHook {
public:
    explicit DialogCloser(int closeWith) : result(closeWith) { Register(); }

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* templates = dynamic_cast<TemplateDialog*>(dialog)) {
            templates->CallAfter([this, templates] {
                templates->Update();
                templates->EndModal(result);
            });
            return wxID_NONE;
        }
        // No document is ever modified here; any other box is answered "No".
        return wxID_NO;
    }

private:
    int result;
};

void PressLabelType(BasicDocFrame& frame, int labelTypeId) {
    wxCommandEvent click(wxEVT_BUTTON, labelTypeId);
    click.SetEventObject(frame.GetLabelsPage()->GetLabelTypeButton(labelTypeId));
    frame.GetLabelsPage()->ProcessWindowEvent(click);
}

// The CD type: two templates, four layout pictures; cancelled once painted.
void BM_OpenTemplateDialog(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    DialogCloser closer(wxID_CANCEL);
    for (auto _ : state) {
        PressLabelType(frame, ID_LABEL_TYPE_FIRST);
    }
}
BENCHMARK(BM_OpenTemplateDialog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

// From OK in the dialog to the Edit page painted. Arg 0: the same type and
// template every time (galleries and Print page kept); arg 1: the type
// alternates between CD and CD case, so galleries, layouts and calibration
// are rebuilt every time.
void BM_NewLabelToEditPagePainted(benchmark::State& state) {
    BasicDocFrame& frame = Program();
    DialogCloser closer(wxID_OK);
    const bool alternate = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const int typeId = alternate && (i++ % 2) ? ID_LABEL_TYPE_FIRST + 3 : ID_LABEL_TYPE_FIRST;
        PressLabelType(frame, typeId);
        frame.Update();
        state.PauseTiming();
        wxCommandEvent labels(wxEVT_MENU, ID_MODE_LABELS);
        frame.ProcessWindowEvent(labels);
        frame.Update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewLabelToEditPagePainted)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(10))
    ->Repetitions(bench::Repetitions(7))
    ->ReportAggregatesOnly(true);

}  // namespace
