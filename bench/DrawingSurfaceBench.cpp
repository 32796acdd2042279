// What a drag costs: the editor rebuilds its back buffer at every mouse step.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchRuns.h"
#include "engine/BitmapHelpers.h"
#include "platform/DrawingSurface.h"

using platform::DrawingSurface;
using platform::WorldTransform;

namespace {

// A photograph-like picture: smooth gradients with fine detail.
wxImage Photo(int w, int h, int seed) {
    // Created without clearing, so the loop below writes every byte: three per pixel (red, green,
    // blue) and no alpha channel.
    wxImage image(w, h, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            *p++ = static_cast<unsigned char>((x * 255 / w + seed * 37) & 255);
            *p++ = static_cast<unsigned char>((y * 255 / h + ((x ^ y) & 15)) & 255);
            *p++ = static_cast<unsigned char>(((x + y) * 3 + seed * 11) & 255);
        }
    }
    return image;
}

// Angle is in radians, since it goes straight into cos and sin; width and height are the size in
// pixels the picture is drawn at.
struct Placed {
    double cx, cy, angle;
    bool mirrorX, mirrorY;
    int width, height;
};

// The object transform as the label objects build it: base, rotation about
// and move to the centre, then the mirror.
WorldTransform ObjectTransform(const Placed& o) {
    const float c = std::cos(static_cast<float>(o.angle));
    const float s = std::sin(static_cast<float>(o.angle));
    return WorldTransform{1, 0, 0, 1, 20, 10}
        .LeftMultiplied(WorldTransform::FromFloats(c, s, -s, c, float(o.cx), float(o.cy)))
        .LeftMultiplied(WorldTransform{o.mirrorX ? -1.0 : 1.0, 0, 0, o.mirrorY ? -1.0 : 1.0, 0, 0});
}

void BM_BackBufferWithPicturesAndTexts(benchmark::State& state) {
    std::vector<wxBitmap> pictures;
    for (int i = 0; i < 20; ++i) {
        wxImage photo = Photo(250, 250, i);
        // Pictures 0, 4, 8, 12 and 16 get a 60 by 60 corner in the mask colour, so five of the
        // twenty are drawn through their mask.
        if (i % 4 == 0) {  // some pictures carry a mask
            photo.SetRGB(wxRect(0, 0, 60, 60), 1, 254, 1);
            photo.SetMaskColour(1, 254, 1);
        }
        pictures.emplace_back(photo);
    }
    std::vector<Placed> objects;
    for (int i = 0; i < 40; ++i) {
        // Each centre stays between 120 and 879 in the 1000 by 1000 buffer; object 1, for example,
        // sits at (293, 431). Widths run from 180 to 249 and heights from 160 to 249.
        objects.push_back(Placed{120.0 + (i * 173) % 760, 120.0 + (i * 311) % 760, i * 0.37,
                                 i % 3 == 1, i % 5 == 2, 180 + (i * 7) % 70, 160 + (i * 13) % 90});
    }
    const wxFont font(wxFontInfo(18).Family(wxFONTFAMILY_SWISS));
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(1000, 1000));
    // Each iteration rebuilds the whole buffer: the first twenty objects are drawn as pictures,
    // the last twenty as texts.
    for (auto _ : state) {
        s.ResetWorldTransform();
        s.Clear(*wxWHITE);
        for (int i = 0; i < 20; ++i) {
            const Placed& o = objects[i];
            const wxBitmap& b = pictures[i];
            s.SetWorldTransform(ObjectTransform(o));
            // These factors scale the 250 pixel picture to the object's size; a width of 180 gives
            // 0.72.
            const float sx = float(o.width) / b.GetWidth();
            const float sy = float(o.height) / b.GetHeight();
            s.LeftMultiplyWorldTransform(WorldTransform::FromFloats(sx, 0, 0, sy, 0, 0));
            // The offset is given in the picture's own pixels, so it is divided by the scale;
            // width 180 gives -90 / 0.72 = -125, which is half the picture, so the picture's
            // centre lands on the object's centre.
            s.LeftMultiplyWorldTransform(
                WorldTransform{1, 0, 0, 1, -(o.width / 2) / sx, -(o.height / 2) / sy});
            s.DrawBitmap(b, 0, 0, b.GetMask() != nullptr);
        }
        s.SetFont(font);
        s.SetTextForeground(*wxBLUE);
        for (int i = 20; i < 40; ++i) {
            const Placed& o = objects[i];
            s.SetWorldTransform(ObjectTransform(o));
            // The clip is saved and restored around each text, so it does not carry over to the
            // next object.
            s.SaveState();
            s.ClipToRectangle(-o.width / 2, -o.height / 2, o.width / 2, o.height / 2);
            s.DrawRotatedText("Summer 2024", 0, 0, i * 9.0);
            s.RestoreState();
        }
        s.ResetWorldTransform();
        // Makes the buffer's pixels count as used, so the drawing cannot be optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackBufferWithPicturesAndTexts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::MinTime(2.0));

void BM_ScaleBitmapSmoothDown(benchmark::State& state) {
    const wxBitmap big(Photo(2000, 2000, 3));
    for (auto _ : state) {
        // Scales 2000 by 2000 down to 500 by 500.
        std::unique_ptr<wxBitmap> small = ScaleBitmap(big, 0.25f, 0.25f);
        benchmark::DoNotOptimize(small.get());
    }
}
BENCHMARK(BM_ScaleBitmapSmoothDown)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(2.0));

}  // namespace

namespace {

// The label-shape overlay ANDed over the whole canvas at every rebuild.
void BM_ShapeOverlayAnd(benchmark::State& state) {
    wxImage shape(900, 900);
    shape.SetRGB(wxRect(0, 0, 900, 900), 0, 0, 0);
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 900; ++x) {
            const int dx = x - 450, dy = y - 450;
            // The overlay is a white ring between radius 60 and 440 around the centre, with black
            // everywhere else.
            if (dx * dx + dy * dy < 440 * 440 && dx * dx + dy * dy > 60 * 60) {
                shape.SetRGB(x, y, 255, 255, 255);
            }
        }
    }
    const wxBitmap overlay(shape);
    DrawingSurface s;
    s.CreateBackBuffer(wxSize(1000, 1000));
    s.Clear(wxColour(120, 200, 40));
    for (auto _ : state) {
        // The move of 500 and the offset of -450 place the 900 pixel overlay from 50 to 950,
        // centred in the buffer.
        s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 500, 500});
        s.AndBitmap(overlay, -450, -450);
        s.ResetWorldTransform();
    }
}
BENCHMARK(BM_ShapeOverlayAnd)->Unit(benchmark::kMillisecond)->MinTime(bench::MinTime(1.0));

}  // namespace
