// Large photographs on the label: building a picture's preview once, and
// redrawing a canvas full of pictures from their previews as a drag does.
#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <memory>
#include <vector>

#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "platform/DrawingSurface.h"

namespace {

// A photograph-like picture: smooth gradients with fine detail.
wxImage Photo(int w, int h) {
    wxImage image(w, h, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
        }
    }
    return image;
}

void BM_BuildPreviewOfPhotograph(benchmark::State& state) {
    const bool masked = state.range(0) != 0;
    wxImage image = Photo(3000, 2000);
    if (masked) {
        image.SetRGB(wxRect(0, 0, 1500, 2000), 7, 250, 7);
        image.SetMaskColour(7, 250, 7);
    }
    const wxBitmap picture(image);
    for (auto _ : state) {
        ImageObject object(picture);
        object.BuildPreview(true);
        benchmark::DoNotOptimize(object.GetPreview());
    }
}
BENCHMARK(BM_BuildPreviewOfPhotograph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20 rotated photographs of 2000 x 1500 drawn from their previews into a
// 1000 x 800 canvas: one back-buffer rebuild.
void BM_RedrawCanvasOfPreviewedPictures(benchmark::State& state) {
    platform::DrawingSurface surface;
    surface.CreateBackBuffer(wxSize(1000, 800));
    drawingDC = &surface;
    baseTransform = platform::WorldTransform::Identity();
    const wxBitmap picture(Photo(2000, 1500));
    std::vector<std::unique_ptr<ImageObject>> objects;
    for (int i = 0; i < 20; ++i) {
        auto object = std::make_unique<ImageObject>(picture);
        object->centreX = 100 + (i % 5) * 200;
        object->centreY = 100 + (i / 5) * 200;
        object->width = 240;
        object->height = 180;
        object->angle = 0.1f * i;
        object->mirrorX = i % 3 == 0;
        object->BuildPreview(false);
        objects.push_back(std::move(object));
    }
    for (auto _ : state) {
        surface.Clear(*wxWHITE);
        for (const auto& object : objects) {
            object->Draw(false);
        }
        surface.ResetWorldTransform();
        benchmark::ClobberMemory();
    }
    drawingDC = nullptr;
}
BENCHMARK(BM_RedrawCanvasOfPreviewedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
