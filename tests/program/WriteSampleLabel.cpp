// Writes a label file with a background, a picture and two texts to the path
// given, for the tests that start the built program with a file. With
// --colours it prints instead the background picture's colours, one
// "r g b" a line, which the screen must show inside the label.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tests/generator/SampleLabelFile.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--colours") == 0) {
        // The background of SampleLabelFile::Rich.
        const std::vector<unsigned char> pixels =
            SampleLabelFile::Pixels(SampleLabelFile::Picture{16, 12, 24, false, 3});
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            std::printf("%d %d %d\n", pixels[i], pixels[i + 1], pixels[i + 2]);
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <label file> | --colours\n", argv[0]);
        return 2;
    }
    const SampleLabelFile file = SampleLabelFile::Rich();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.Bytes().data()),
              static_cast<std::streamsize>(file.Bytes().size()));
    return out.good() ? 0 : 1;
}
