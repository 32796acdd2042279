// Repainting a full-HD page with a stretched skin picture and twenty picture
// buttons over it: the page's background and every button's own paint
// (which draws the page's skin slice under the button first). The skin is
// scaled once for the size; repaints at that size only copy pixels.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <vector>

#include "bench/BenchRuns.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicWindow.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A skin-like picture: smooth gradients with fine detail.
wxBitmap Skin(int w, int h) {
    wxImage image(w, h, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
        }
    }
    return wxBitmap(image);
}

// A button picture with transparent rounded-off corners, as the program's have.
wxBitmap ButtonPicture(unsigned char shade) {
    wxImage image(116, 46);
    image.SetRGB(wxRect(0, 0, 116, 46), shade, 90, 160);
    for (int i = 0; i < 6; ++i) {
        image.SetRGB(wxRect(0, i, 6 - i, 1), 255, 0, 255);
        image.SetRGB(wxRect(110 + i, i, 6 - i, 1), 255, 0, 255);
    }
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
}

void BM_RepaintStretchedPageWithTwentyButtons(benchmark::State& state) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kWidth, kHeight));
    auto* page = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    page->SetBackgroundBitmap(Skin(800, 600));
    page->stretch = true;
    std::vector<BasicBitmapButton*> buttons;
    for (int i = 0; i < 20; ++i) {
        auto* button =
            new BasicBitmapButton(page, wxID_ANY, ButtonPicture(static_cast<unsigned char>(i * 12)),
                                  wxPoint(40 + (i % 5) * 300, 60 + (i / 5) * 200));
        button->SetBitmapSelected(ButtonPicture(250));
        buttons.push_back(button);
    }
    wxBitmap target(kWidth, kHeight, 24);
    wxMemoryDC dc(target);
    // The first paint at this size scales the skin; the measured ones must not.
    page->PaintBackground(dc);
    const int scalesBefore = page->GetScaleCount();
    for (auto _ : state) {
        page->PaintBackground(dc);
        for (BasicBitmapButton* button : buttons) {
            const wxPoint at = button->GetPosition();
            dc.SetDeviceOrigin(at.x, at.y);
            button->DrawButton(dc);
        }
        dc.SetDeviceOrigin(0, 0);
    }
    state.counters["rescales"] = page->GetScaleCount() - scalesBefore;
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_RepaintStretchedPageWithTwentyButtons)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

// What one resize step costs: the skin is scaled anew for every new size.
void BM_PaintStretchedPageAtANewSize(benchmark::State& state) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kWidth, kHeight));
    auto* page = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    page->SetBackgroundBitmap(Skin(800, 600));
    page->stretch = true;
    wxBitmap target(kWidth, kHeight, 24);
    wxMemoryDC dc(target);
    int step = 0;
    for (auto _ : state) {
        page->SetSize(kWidth - (step++ % 2), kHeight);
        page->PaintBackground(dc);
    }
    state.counters["rescales"] = page->GetScaleCount();
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
}
BENCHMARK(BM_PaintStretchedPageAtANewSize)->Unit(benchmark::kMillisecond);

}  // namespace
