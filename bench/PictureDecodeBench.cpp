// The most costly picture files the picture check accepts, decoded as the
// Edit page inserts them (check, then load with the mask made): the time and
// the peak memory the decode adds. Each file is made once, at the check's
// limits, in the format's slowest form.
#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/imagtiff.h>
#include <wx/log.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/PictureFile.h"
#include "workspace/GalleryPictureFile.h"

namespace {

// The side of the largest square picture the check accepts at a cost weight
// (as CheckPictureFile weighs the format).
int Side(int weight) {
    int side = kMaxPictureSide;
    while (static_cast<long long>(side) * side * weight > kMaxPicturePixels) {
        --side;
    }
    return side;
}

struct Case {
    const char* what;
    int weight;
};
const Case kCases[] = {
    {"16-bit RGBA PNG", 10},        {"8-bit RGBA PNG", 5}, {"8-bit RGB PNG", 1},
    {"deflate TIFF with alpha", 3}, {"run-length BMP", 1}, {"JPEG at quality 100", 1},
};

// Detail everywhere, so no encoder finds an easy pattern.
wxImage Noise(int w, int h, bool alpha) {
    wxImage image(w, h, false);
    unsigned char* p = image.GetData();
    unsigned int seed = 12345;
    for (long i = 0; i < static_cast<long>(w) * h * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(seed >> 16);
    }
    if (alpha) {
        image.InitAlpha();
        unsigned char* a = image.GetAlpha();
        for (long i = 0; i < static_cast<long>(w) * h; ++i) {
            a[i] = static_cast<unsigned char>(i * 7);
        }
    }
    return image;
}

void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, unsigned v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

// An 8-bit run-length BMP: a few bytes per row that decode to a full picture.
std::string RunLengthBmp(int w, int h) {
    std::string pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 255) {
            pixels += static_cast<char>(std::min(255, w - x));
            pixels += static_cast<char>((x / 255 + y) & 0xff);
        }
        pixels += '\0';
        pixels += '\0';
    }
    pixels += '\0';
    pixels += '\1';
    std::string bmp = "BM";
    const unsigned offset = 14 + 40 + 256 * 4;
    Put32(bmp, offset + static_cast<unsigned>(pixels.size()));
    Put32(bmp, 0);
    Put32(bmp, offset);
    Put32(bmp, 40);
    Put32(bmp, static_cast<unsigned>(w));
    Put32(bmp, static_cast<unsigned>(h));
    Put16(bmp, 1);
    Put16(bmp, 8);
    Put32(bmp, 1);  // run-length encoded, 8 bits
    Put32(bmp, static_cast<unsigned>(pixels.size()));
    Put32(bmp, 2835);
    Put32(bmp, 2835);
    Put32(bmp, 256);
    Put32(bmp, 0);
    for (int i = 0; i < 256; ++i) {
        Put32(bmp, static_cast<unsigned>(i * 0x010203) & 0xffffff);
    }
    return bmp + pixels;
}

std::string MakeFile(int kind) {
    const int side = Side(kCases[kind].weight);
    const std::string path =
        "/tmp/calvenor-decode-bench-" + std::to_string(::getpid()) + "-" + std::to_string(kind);
    wxLogNull quiet;
    switch (kind) {
        case 0:
        case 1: {
            wxImage image = Noise(side, side, true);
            image.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, kind == 0 ? 16 : 8);
            image.SaveFile(path + ".png", wxBITMAP_TYPE_PNG);
            return path + ".png";
        }
        case 2:
            Noise(side, side, false).SaveFile(path + ".png", wxBITMAP_TYPE_PNG);
            return path + ".png";
        case 3: {
            wxImage image = Noise(side, side, true);
            image.SetOption(wxIMAGE_OPTION_COMPRESSION, 8);  // deflate
            image.SaveFile(path + ".tif", wxBITMAP_TYPE_TIF);
            return path + ".tif";
        }
        case 4: {
            std::ofstream(path + ".bmp", std::ios::binary) << RunLengthBmp(side, side);
            return path + ".bmp";
        }
        default: {
            wxImage image = Noise(side, side, false);
            image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
            image.SaveFile(path + ".jpg", wxBITMAP_TYPE_JPEG);
            return path + ".jpg";
        }
    }
}

// The process's peak resident memory in KiB; writing "5" to clear_refs starts
// a new peak from what is resident now.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

void BM_DecodeLargestAcceptedPicture(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kCases[kind].what);
    const std::string path = MakeFile(kind);
    const wxString name = wxString::FromUTF8(path.c_str());
    if (CheckPictureFile(name, nullptr) != PictureFileVerdict::kAccepted) {
        state.SkipWithError("the check refuses the file");
        std::remove(path.c_str());
        return;
    }
    long added = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = ResidentKiB();
        wxLogNull quiet;
        std::unique_ptr<wxBitmap> picture = LoadPicture(name, kPictureFromFile);
        benchmark::DoNotOptimize(picture.get());
        if (!picture) {
            state.SkipWithError("the picture did not load");
            break;
        }
        added = std::max(added, PeakKiB() - before);
    }
    state.counters["side"] = Side(kCases[kind].weight);
    state.counters["peak_MB"] = static_cast<double>(added) / 1024.0;
    std::remove(path.c_str());
}
BENCHMARK(BM_DecodeLargestAcceptedPicture)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
