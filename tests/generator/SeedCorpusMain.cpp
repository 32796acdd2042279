// Writes the seed corpus of the label file fuzzer: well-formed label files of
// every shape the reader knows, so mutations start from deep inside the format.
//   calvenor_seed_corpus <folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SampleLabelFile.h"

namespace {

// Returns false when the file cannot be opened or the write fails: a stream that failed to open
// ignores the write and stays failed, so the one check at the end covers both.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Each name becomes a file name in main, so two seeds with the same name would leave only the
// later one's file.
std::vector<std::pair<std::string, SampleLabelFile>> Seeds() {
    std::vector<std::pair<std::string, SampleLabelFile>> seeds;
    seeds.emplace_back("minimal", SampleLabelFile::Minimal());
    seeds.emplace_back("rich", SampleLabelFile::Rich());
    seeds.emplace_back("huge-circular-text", SampleLabelFile::HugeCircularText());

    // forms[type - 1] gives each type from 1 to 6 one form name, so this array must keep six
    // entries to match the loop bound.
    const char* const forms[] = {"CDLBL_2",     "MINICDLBL_1",  "BCCDLBL_2",
                                 "CDCASELBL_1", "DVDCASELBL_1", "CDSIDELBL_4"};
    for (int type = 1; type <= 6; ++type) {
        SampleLabelFile file;
        file.Header(type, "type " + std::to_string(type), forms[type - 1]);
        // In field order this is width 3, height 2, depth 32, masked, seed: each type's background
        // gets different pixels.
        file.Background(SampleLabelFile::Picture{3, 2, 32, true, type});
        file.ObjectCount(1);
        file.PictureObject(SampleLabelFile::Geometry{},
                           SampleLabelFile::Picture{2, 2, 24, false, 9});
        // A zero canvas size, unlike the 400 x 300 of the other seeds.
        file.Trailer(0, 0);
        seeds.emplace_back("type" + std::to_string(type), file);
    }

    // No Trailer call here, so the file ends right after its one object.
    SampleLabelFile noTrailer;
    noTrailer.Header(2, "no trailer", "MINICDLBL_2");
    noTrailer.NoBackground();
    noTrailer.ObjectCount(1);
    noTrailer.TextObject(SampleLabelFile::Geometry{}, SampleLabelFile::Text{});
    seeds.emplace_back("no-trailer", noTrailer);

    // Letters of scripts newer than Pango's own list of them (Adlam, Osage,
    // Tangut, Kawi) on both arcs: their script numbers lie past its end.
    SampleLabelFile newerScripts;
    newerScripts.Header(1, "newer scripts", "CDLBL_1");
    newerScripts.NoBackground();
    newerScripts.ObjectCount(2);
    // Two passes match ObjectCount(2): the convex pass writes style 2 with arcSide 1, the concave
    // pass style 3 with arcSide 0.
    for (const bool convex : {true, false}) {
        SampleLabelFile::Geometry box;
        box.width = 200;
        box.height = 200;
        SampleLabelFile::Text arc;
        arc.text =
            "\xF0\x9E\xA4\x80\xF0\x9E\xA4\x81 \xF0\x90\x92\xB0\xF0\x90\x92\xB1 "
            "\xF0\x97\x80\x80\xF0\x97\x80\x81 \xF0\x91\xBC\x84\xF0\x91\xBC\x85";
        arc.mode = 3;
        arc.style = convex ? 2 : 3;
        arc.arcSide = convex ? 1 : 0;
        arc.radius = 60;
        arc.circularAlignment = 1;
        newerScripts.TextObject(box, arc);
    }
    newerScripts.Trailer(400, 300);
    seeds.emplace_back("arc-text-in-newer-scripts", newerScripts);

    SampleLabelFile legacy;
    legacy.Header(1, "\xC9tiquette \x80", "CDLBL_1");  // Windows-1252 bytes
    // The background flag is written by hand as 2. ObjectCount(-1) gives a negative count, and no
    // objects follow it.
    legacy.Int32("background flag", 2);
    legacy.ObjectCount(-1);
    legacy.Trailer(640, 480);
    seeds.emplace_back("legacy", legacy);
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    // This overload does not throw. If the folder cannot be made, the first write fails and main
    // returns 1.
    std::filesystem::create_directories(argv[1], error);
    // Stops at the first file it cannot write.
    for (const auto& [name, file] : Seeds()) {
        if (!WriteFile(std::string(argv[1]) + "/" + name + ".vlb", file.Bytes())) {
            std::fprintf(stderr, "cannot write %s/%s.vlb\n", argv[1], name.c_str());
            return 1;
        }
    }
    return 0;
}
