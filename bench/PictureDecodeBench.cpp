// Camera photographs taken from a file into a picture object, as the Edit
// page's "From file" makes one (decode, reduce, mask, preview): the time and
// the peak memory it adds. Each file is made once, with detail everywhere.
// Beside them, the largest black TIFF and PNG files that stay within the
// pixel limit, a few hundred kilobytes each, that decode to 700 to 800 MB.
#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/log.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ImageObject.h"
#include "engine/PictureFile.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"

namespace {

struct Case {
    const char* what;
    int width;
    int height;
    int rowsPerStrip;  // TIFF only
};
const Case kCases[] = {
    {"50 Mpx baseline JPEG", 8160, 6120, 0},
    {"50 Mpx progressive JPEG", 8160, 6120, 0},
    {"48 Mpx RGBA PNG", 8000, 6000, 0},
    {"232 Mpx RGB TIFF, one deflate strip", 15245, 15245, 15245},
    {"232 Mpx RGB TIFF, deflate strips of 64 rows", 15245, 15245, 64},
    {"262 Mpx RGB TIFF, one strip", 65535, 4000, 4000},
    {"232 Mpx grey PNG", 15245, 15245, 0},
};

std::string MakeFile(int kind) {
    const Case& c = kCases[kind];
    const std::string path =
        "/tmp/calvenor-decode-bench-" + std::to_string(::getpid()) + "-" + std::to_string(kind);
    wxLogNull quiet;
    if (kind == 2) {
        testsupport::PhotoLike(c.width, c.height, true).SaveFile(path + ".png", wxBITMAP_TYPE_PNG);
        return path + ".png";
    }
    if (c.rowsPerStrip > 0) {
        std::ofstream(path + ".tif", std::ios::binary)
            << testsupport::BlackTiff(c.width, c.height, c.rowsPerStrip);
        return path + ".tif";
    }
    if (kind == 6) {
        std::ofstream(path + ".png", std::ios::binary)
            << testsupport::BlackPng(c.width, c.height, 0, 1);
        return path + ".png";
    }
    std::ofstream(path + ".jpg", std::ios::binary)
        << testsupport::JpegBytes(testsupport::PhotoLike(c.width, c.height, false), kind == 1);
    return path + ".jpg";
}

void BM_PictureFromFile(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kCases[kind].what);
    const std::string path = MakeFile(kind);
    const wxString name = wxString::FromUTF8(path.c_str());
    long added = 0;
    wxSize kept;
    for (auto _ : state) {
        // "5" starts a new peak from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = testsupport::StatusKiB("VmRSS:");
        ImageObject object(name, nullptr, -1, wxPoint(100, 100), wxSize(200, 200),
                           kPictureFromFile);
        benchmark::DoNotOptimize(object.GetFullPicture());
        if (!object.HasPicture()) {
            state.SkipWithError("the picture did not load");
            break;
        }
        kept = object.GetFullPicture()->GetSize();
        added = std::max(added, testsupport::StatusKiB("VmHWM:") - before);
    }
    state.counters["kept_width"] = kept.x;
    state.counters["kept_height"] = kept.y;
    state.counters["peak_MB"] = static_cast<double>(added) / 1024.0;
    std::remove(path.c_str());
}
BENCHMARK(BM_PictureFromFile)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
