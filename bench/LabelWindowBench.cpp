// The label canvas on a 1600 x 1200 window showing a DVD-case insert with a
// 3000 x 2000 background picture and 10 objects: a resize of the window (new
// backdrop, back buffer rebuilt, painted), one drag step from the mouse event
// to the pixels on the window, and the printed label (RenderForPrint into a
// cairo PDF surface, finished, at 600 and 1200 dpi) on the page of the DVD
// case's layout. Peak memory of the process is reported as `peak_MB`.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <sys/resource.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/BenchRuns.h"
#include "engine/BackgroundObject.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelView.h"
#include "engine/LblForm.h"
#include "engine/ResourceBitmapLoader.h"
#include "engine/TextObject.h"
#include "resources/ResourceBundle.h"
#include "workspace/LabelWindow.h"
#include "workspace/PageLayoutCatalogue.h"

namespace {

const wxSize kWindow(1600, 1200);

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

wxBitmap Noise(int width, int height, unsigned seed) {
    wxImage image(width, height);
    unsigned char* p = image.GetData();
    unsigned state = seed;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1103515245u + 12345u;
        const int x = i % width;
        const int y = i / width;
        p[3 * i] = static_cast<unsigned char>(x * 255 / width);
        p[3 * i + 1] = static_cast<unsigned char>((state >> 16) & 0x3f);
        p[3 * i + 2] = static_cast<unsigned char>(y * 255 / height);
    }
    return wxBitmap(image);
}

// The window, the canvas and a document with the label, made once.
struct Scene {
    wxFrame* frame = nullptr;
    LabelWindow* canvas = nullptr;
    LabelDoc* doc = nullptr;
    LabelView* view = nullptr;
    ImageObject* dragged = nullptr;

    static Scene& Get() {
        static Scene scene;
        return scene;
    }

private:
    Scene() {
        wxXmlResource::Get()->InitAllHandlers();
        InitResourcesXrc();
        InitLabelTemplatesXrc();
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(100, 100));
        frame->SetClientSize(kWindow);
        canvas = new LabelWindow(nullptr, nullptr, frame, wxPoint(0, 0), kWindow);
        canvas->SetBackgroundBitmap(LoadResourceBitmap("IDR_LBLEDITWINDOW"));
        canvas->stretch = true;
        frame->Show();
        frame->SendSizeEvent();
        wxTheApp->Yield(true);

        doc = new LabelDoc;
        view = new LabelView;
        view->SetDocument(doc);
        canvas->SetView(view);
        const std::unique_ptr<LblForm> form = LblForm::FromResources("DVDCASELBL_1");
        doc->GetLabel().SetForm(5, *form);
        canvas->SetupCanvas(true);
        const wxBitmap background = Noise(3000, 2000, 1);
        doc->GetLabel().GetBackground()->SetPicture(&background);
        canvas->RedrawLabel();

        // Six pictures and four texts over the label.
        const wxSize label = canvas->GetCanvasPictureSize();
        for (int i = 0; i < 6; ++i) {
            auto* picture = new ImageObject(Noise(800, 600, 10 + i));
            picture->width = 240;
            picture->height = 180;
            picture->centreX = 150 + (i % 3) * (label.x - 300) / 2.0;
            picture->centreY = 150 + (i / 3) * (label.y - 300);
            picture->angle = 0.1f * i;
            canvas->GetEditor()->AddObject(2, picture, &doc->GetLabel().GetObjects());
            picture->id = doc->GetLabel().AddObject(picture);
            dragged = picture;
        }
        for (int i = 0; i < 4; ++i) {
            auto* text =
                new TextObject("Benchmark label text", canvas, -1, wxPoint(0, 0), wxSize(300, 60));
            text->centreX = label.x / 2.0;
            text->centreY = 100 + i * (label.y - 200) / 3.0;
            canvas->GetEditor()->AddObject(2, text, &doc->GetLabel().GetObjects());
            text->id = doc->GetLabel().AddObject(text);
        }
        selectedObject = dragged;
        redrawNeeded = true;
        canvas->Refresh();
        canvas->Update();
    }
};

cairo_status_t Discard(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

void BM_ResizeCanvas(benchmark::State& state) {
    Scene& scene = Scene::Get();
    wxClientDC dc(scene.canvas);
    bool other = false;
    for (auto _ : state) {
        // The window grows and shrinks by a few pixels, as a drag of its edge does.
        const wxSize size = other ? kWindow - wxSize(10, 6) : kWindow;
        other = !other;
        scene.canvas->ResizeCanvas(size);
        if (state.range(0) != 0) {
            scene.canvas->GetEditor()->Draw(&dc, false);
        }
    }
    scene.canvas->ResizeCanvas(kWindow);
    state.counters["peak_MB"] = PeakMegabytes();
}
// Arg 1: with the back buffer rebuilt and painted, as the user sees it.
BENCHMARK(BM_ResizeCanvas)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::MinTime(2.0));

void BM_DragStep(benchmark::State& state) {
    Scene& scene = Scene::Get();
    LabelWindow& canvas = *scene.canvas;
    int ox = 0;
    int oy = 0;
    canvas.GetCanvasOrigin(&ox, &oy);
    ImageObject& object = *scene.dragged;
    const wxPoint grab(static_cast<int>(object.centreX) + ox,
                       static_cast<int>(object.centreY) + oy);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = grab.x;
    down.m_y = grab.y;
    down.m_leftDown = true;
    down.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(down);
    int step = 0;
    for (auto _ : state) {
        wxMouseEvent move(wxEVT_MOTION);
        move.m_x = grab.x + (step % 40) - 20;
        move.m_y = grab.y + (step % 20) - 10;
        move.m_leftDown = true;
        move.SetEventObject(&canvas);
        canvas.ProcessWindowEvent(move);
        canvas.Update();  // the paint it asked for, onto the window
        ++step;
    }
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_x = grab.x;
    up.m_y = grab.y;
    up.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(up);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(2.0));

// The page the insert is printed on: the DVD case's page layout, its size in
// points and the label's place on it in screen pixels at 96 dpi, as the
// printout converts the layout's tenths of a millimetre.
struct PrintedPage {
    double widthPt = 0;
    double heightPt = 0;
    wxRect label;

    static const PrintedPage& Get() {
        static const PrintedPage page = Make();
        return page;
    }

private:
    static int ScreenPixels(int tenths) {
        return static_cast<int>(std::lround(tenths * 96 / 254.0));
    }

    static PrintedPage Make() {
        PageLayoutCatalogue catalogue;
        catalogue.BuildPageLayouts();
        const std::vector<PageLayout>& layouts = catalogue.Layouts(5, 0);
        if (layouts.empty() || layouts[0].labelCount < 1) {
            std::fprintf(stderr, "LabelWindowBench: the DVD case has no page layout\n");
            std::exit(EXIT_FAILURE);
        }
        const PageLayout& layout = layouts[0];
        PrintedPage page;
        page.widthPt = layout.pageWidth / 254.0 * 72.0;
        page.heightPt = layout.pageHeight / 254.0 * 72.0;
        page.label =
            wxRect(ScreenPixels(layout.positions[0].x), ScreenPixels(layout.positions[0].y),
                   ScreenPixels(layout.labelWidth), ScreenPixels(layout.labelHeight));
        // A label partly off the paper would time drawing that no printer
        // keeps: measuring it is no measure of printing.
        const wxRect paper(0, 0, ScreenPixels(layout.pageWidth), ScreenPixels(layout.pageHeight));
        if (!paper.Contains(page.label)) {
            std::fprintf(stderr,
                         "LabelWindowBench: the label (%d, %d, %d x %d) does not fit on its "
                         "%d x %d page\n",
                         page.label.x, page.label.y, page.label.width, page.label.height,
                         paper.width, paper.height);
            std::exit(EXIT_FAILURE);
        }
        catalogue.FreePageLayouts();
        return page;
    }
};

// One printed DVD-case insert on its page at `dpi`. With `withPdf` the
// time includes finishing the PDF the printing framework would send (cairo
// compresses every picture then); without, only RenderForPrint is timed.
void PrintLabel(benchmark::State& state, bool withPdf) {
    Scene& scene = Scene::Get();
    const PrintedPage& page = PrintedPage::Get();
    const int dpi = static_cast<int>(state.range(0));
    wxRect rect = page.label;
    for (auto _ : state) {
        if (!withPdf) {
            state.PauseTiming();
        }
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(Discard, nullptr, page.widthPt, page.heightPt);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
        if (!withPdf) {
            state.ResumeTiming();
        }
        {
            wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
            dc.SetUserScale(dpi / 96.0, dpi / 96.0);
            scene.canvas->RenderForPrint(&dc, &rect);
        }
        if (!withPdf) {
            state.PauseTiming();
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        if (!withPdf) {
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_RenderForPrint(benchmark::State& state) {
    PrintLabel(state, false);
}
BENCHMARK(BM_RenderForPrint)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5));

void BM_PrintedPdfPage(benchmark::State& state) {
    PrintLabel(state, true);
}
BENCHMARK(BM_PrintedPdfPage)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5));

// The memory the scene itself takes, for comparison with the peaks above.
void BM_SceneOnly(benchmark::State& state) {
    Scene::Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scene::Get().canvas);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SceneOnly)->Iterations(bench::Iterations(1));

}  // namespace
