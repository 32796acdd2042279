// One step of an object drag on a 1000 x 800 canvas holding 50 objects: the
// mouse event, the update of the drag's command, the rebuild of the back
// buffer and the paint onto the window; and, to see where the time goes, the
// rebuild alone and a paint with nothing changed.
#include <benchmark/benchmark.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

#include "bench/BenchRuns.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelEditor.h"
#include "engine/LabelObject.h"
#include "platform/DrawingSurface.h"

namespace {

// The window's client area and the editor's back buffer both take this size, so every blit covers
// the whole canvas.
constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 800;

// Stands in for the picture objects: a picture scaled into the box, or, without
// one, a filled rectangle. The overlay flavour ANDs its picture like the label
// shape does.
class BenchObject : public LabelObject {
public:
    // Keeps only the picture's address, so the bitmap has to outlive the object; the centre and
    // size go into the inherited fields that ApplyTransform uses.
    BenchObject(double cx, double cy, int w, int h, const wxBitmap* picture, bool andPicture)
        : picture(picture), andPicture(andPicture) {
        centreX = cx;
        centreY = cy;
        width = w;
        height = h;
    }
    int GetType() const override { return 2; }
    LabelObject* Clone() const override { return new BenchObject(*this); }
    // After ApplyTransform the object is drawn centred on the origin. A picture is scaled to the
    // box first: a 640 x 480 photo in a 120 x 90 box gets 0.1875 on both axes. It is drawn from
    // (-pw/2, -ph/2) so that its centre lands on the origin. The transform is reset at the end so
    // the next object starts from none.
    void Draw(bool) override {
        ApplyTransform(false);
        if (!picture) {
            drawingDC->SetPen(*wxBLACK_PEN);
            drawingDC->SetBrush(*wxCYAN_BRUSH);
            drawingDC->DrawRectangle(-(width / 2), -(height / 2), width, height);
        } else {
            const int pw = picture->GetWidth();
            const int ph = picture->GetHeight();
            drawingDC->LeftMultiplyWorldTransform(platform::WorldTransform::FromFloats(
                static_cast<float>(width) / pw, 0, 0, static_cast<float>(height) / ph, 0, 0));
            if (andPicture) {
                drawingDC->AndBitmap(*picture, -pw / 2, -ph / 2);
            } else {
                drawingDC->DrawBitmap(*picture, -pw / 2, -ph / 2, true);
            }
        }
        drawingDC->ResetWorldTransform();
    }

private:
    const wxBitmap* picture;  // not owned
    bool andPicture;
};

// With circle set, the pixels strictly inside a disc of radius h/2 at the centre are white and the
// rest black: on 1000 x 800 the centre row is white from x 101 to 899. Otherwise red follows x,
// green follows y and blue stays 128; x*255/w stays below 255 because x < w.
wxBitmap Gradient(int w, int h, bool circle) {
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (circle) {
                const double dx = x - w / 2.0;
                const double dy = y - h / 2.0;
                const bool inside = dx * dx + dy * dy < (h / 2.0) * (h / 2.0);
                const unsigned char v = inside ? 255 : 0;
                image.SetRGB(x, y, v, v, v);
            } else {
                image.SetRGB(x, y, x * 255 / w, y * 255 / h, 128);
            }
        }
    }
    return wxBitmap(image);
}

enum class Step {
    Drag,       // mouse event, command update, rebuild and paint
    Rebuild,    // the rebuild alone, into the back buffer
    PaintOnly,  // a paint with nothing changed: the blit alone
};

// The history is cleared before setup, after the adds and after the loop, so the timed steps start
// with no commands from building the scene. The editor lives in an inner scope so it is gone
// before the frame is destroyed.
void Run(benchmark::State& state, bool withOverlay, Step what) {
    commandHistory.Clear();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drag bench");
    frame->SetClientSize(kCanvasWidth, kCanvasHeight);
    frame->Show();
    {
        LabelEditor editor;
        editor.ResizeBackBuffer(wxSize(kCanvasWidth, kCanvasHeight));
        const wxBitmap backdrop = Gradient(kCanvasWidth, kCanvasHeight, false);
        const wxBitmap photo = Gradient(640, 480, false);
        const wxBitmap shape = Gradient(kCanvasWidth, kCanvasHeight, true);
        editor.AddObject(3,
                         new BenchObject(kCanvasWidth / 2.0, kCanvasHeight / 2.0, kCanvasWidth,
                                         kCanvasHeight, &backdrop, false),
                         nullptr);
        if (withOverlay) {
            editor.AddObject(1,
                             new BenchObject(kCanvasWidth / 2.0, kCanvasHeight / 2.0, kCanvasWidth,
                                             kCanvasHeight, &shape, true),
                             nullptr);
        }
        LabelObjectList list;
        // This is a 10 x 5 grid, 80 apart across and 130 down: i = 23 lands at (340, 360). Odd i
        // get the photo and even i a plain cyan rectangle, so half the objects scale a bitmap.
        for (int i = 0; i < 50; ++i) {
            auto* o = new BenchObject(100 + (i % 10) * 80, 100 + (i / 10) * 130, 120, 90,
                                      i % 2 ? &photo : nullptr, false);
            o->angle = 0.1f * i;
            editor.AddObject(2, o, &list);
            list.push_front(o);
        }
        commandHistory.Clear();

        wxClientDC dc(frame);
        // The first draw comes before the press. The drag then grabs whatever selectedObject holds
        // afterwards, pressed at its centre.
        editor.Draw(&dc, false);
        const LabelObject* dragged = selectedObject;
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.m_x = static_cast<int>(dragged->centreX);
        press.m_y = static_cast<int>(dragged->centreY);
        press.m_leftDown = true;
        editor.OnMouse(frame, press);

        wxMouseEvent step(wxEVT_MOTION);
        step.m_leftDown = true;
        int i = 0;
        for (auto _ : state) {
            switch (what) {
                case Step::Drag:
                    // The x offset cycles through 5..44 and y through 0..6: i = 41 gives (+6, +6).
                    // The mouse never returns to the press point, so every step moves the object.
                    step.m_x = press.m_x + 5 + (i % 40);
                    step.m_y = press.m_y + (i % 7);
                    ++i;
                    editor.OnMouse(frame, step);
                    editor.Draw(&dc, false);
                    break;
                case Step::Rebuild:
                    // Setting redrawNeeded forces the rebuild, and the null DC leaves out the
                    // paint. This isolates the back-buffer cost.
                    redrawNeeded = true;
                    editor.Draw(nullptr, false);
                    break;
                case Step::PaintOnly:
                    // Nothing is marked changed here, so the draw only blits the existing back
                    // buffer.
                    editor.Draw(&dc, false);
                    break;
            }
        }
        commandHistory.Clear();
    }
    frame->Destroy();
}

void BM_DragStep(benchmark::State& state) {
    Run(state, true, Step::Drag);
}
void BM_DragStepWithoutOverlay(benchmark::State& state) {
    Run(state, false, Step::Drag);
}
void BM_RebuildOnly(benchmark::State& state) {
    Run(state, true, Step::Rebuild);
}
void BM_RebuildOnlyWithoutOverlay(benchmark::State& state) {
    Run(state, false, Step::Rebuild);
}
void BM_PaintWithoutChange(benchmark::State& state) {
    Run(state, true, Step::PaintOnly);
}

}  // namespace

// Each case reports in milliseconds over bench::Repetitions(5) repetitions, and only their
// aggregates are printed.
BENCHMARK(BM_DragStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepWithoutOverlay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RebuildOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RebuildOnlyWithoutOverlay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintWithoutChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);
