// Camera photographs taken from a file into a picture object, as the Edit
// page's "From file" makes one (decode, reduce, mask, preview): the time and
// the peak memory it adds. Each file is made once, with detail everywhere.
// Beside them, the largest black TIFF and PNG files that stay within the
// pixel limit, a few hundred kilobytes each, that decode to 500 to 800 MB,
// two of them transparent (16-bit grey and alpha, and interlaced RGBA), so
// that the picture's mask is made from the whole reduced picture.
#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/log.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/ImageObject.h"
#include "engine/PictureFile.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"

namespace {

enum class Kind { kJpeg, kProgressiveJpeg, kPhotoPng, kBlackTiff, kBlackPng };

struct Case {
    const char* what;
    Kind kind;
    int width;
    int height;
    int rowsPerStrip = 0;  // TIFF
    int colourType = 0;    // black PNG: its colour type, samples, bits and interlace
    int channels = 1;
    int bits = 8;
    bool interlaced = false;
};
const Case kCases[] = {
    {"50 Mpx baseline JPEG", Kind::kJpeg, 8160, 6120},
    {"50 Mpx progressive JPEG", Kind::kProgressiveJpeg, 8160, 6120},
    {"48 Mpx RGBA PNG", Kind::kPhotoPng, 8000, 6000},
    {"232 Mpx RGB TIFF, one deflate strip", Kind::kBlackTiff, 15245, 15245, 15245},
    {"232 Mpx RGB TIFF, deflate strips of 64 rows", Kind::kBlackTiff, 15245, 15245, 64},
    {"262 Mpx RGB TIFF, one strip", Kind::kBlackTiff, 65535, 4000, 4000},
    {"232 Mpx grey PNG", Kind::kBlackPng, 15245, 15245},
    // Transparent throughout: the picture keeps its alpha, so a mask is made.
    {"256 Mpx 16-bit grey and alpha PNG", Kind::kBlackPng, 16000, 16000, 0, 4, 2, 16},
    {"121 Mpx interlaced RGBA PNG", Kind::kBlackPng, 11000, 11000, 0, 6, 4, 8, true},
};

// In the temporary folder the environment names, as every test run's files.
std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

std::string MakeFile(int index) {
    const Case& c = kCases[index];
    const std::string path = TemporaryFolder() + "/calvenor-decode-bench-" +
                             std::to_string(::getpid()) + "-" + std::to_string(index);
    wxLogNull quiet;
    switch (c.kind) {
        case Kind::kJpeg:
        case Kind::kProgressiveJpeg:
            std::ofstream(path + ".jpg", std::ios::binary) << testsupport::JpegBytes(
                testsupport::PhotoLike(c.width, c.height, false), c.kind == Kind::kProgressiveJpeg);
            return path + ".jpg";
        case Kind::kPhotoPng:
            testsupport::PhotoLike(c.width, c.height, true)
                .SaveFile(path + ".png", wxBITMAP_TYPE_PNG);
            return path + ".png";
        case Kind::kBlackTiff:
            std::ofstream(path + ".tif", std::ios::binary)
                << testsupport::BlackTiff(c.width, c.height, c.rowsPerStrip);
            return path + ".tif";
        case Kind::kBlackPng:
            std::ofstream(path + ".png", std::ios::binary) << testsupport::BlackPng(
                c.width, c.height, c.colourType, c.channels, c.bits, c.interlaced);
            return path + ".png";
    }
    return path;
}

void BM_PictureFromFile(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(kCases[index].what);
    const std::string path = MakeFile(index);
    const wxString name = wxString::FromUTF8(path.c_str());
    long added = 0;
    wxSize kept;
    wxString refusal;
    for (auto _ : state) {
        // "5" starts a new peak from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = testsupport::StatusKiB("VmRSS:");
        // As the Edit page inserts a picture file: the picture, read once so
        // that a refusal can say why, then the object with its preview.
        std::unique_ptr<wxBitmap> picture = ReadUserPictureFile(name, &refusal);
        const std::unique_ptr<ImageObject> object =
            picture ? std::make_unique<ImageObject>(std::move(picture), nullptr, -1,
                                                    wxPoint(100, 100), wxSize(200, 200))
                    : nullptr;
        benchmark::DoNotOptimize(object.get());
        added = std::max(added, testsupport::StatusKiB("VmHWM:") - before);
        kept = object ? object->GetFullPicture()->GetSize() : wxSize();
    }
    // A refusal is timed too: it must come within the processor budget.
    if (kept == wxSize()) {
        state.SetLabel(std::string(kCases[index].what) +
                       ", refused: " + refusal.BeforeFirst('\n').ToStdString());
    }
    state.counters["kept_width"] = kept.x;
    state.counters["kept_height"] = kept.y;
    state.counters["peak_MB"] = static_cast<double>(added) / 1024.0;
    std::remove(path.c_str());
}
BENCHMARK(BM_PictureFromFile)
    ->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
