// Build-time tool: writes the files a Linux desktop needs to know the program
// (the application icon at 16, 32 and 48 pixels, the MIME package of the
// label file type and the desktop entry), from the same data the program
// uses, so the installed files and the program's own registration agree.
//
//   calvenor_desktop_files <output folder> <installed program path>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/FileTypeRegistration.h"

namespace {

#include "platform/CursorResourceData.inc"

bool WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out.flush());
}

bool WriteText(const std::string& path, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return WriteBytes(path, utf8.data(), utf8.length());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <installed program path>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = WriteBytes(folder + "/calvenor-16.png", kIcon16Png, sizeof kIcon16Png) &&
                         WriteBytes(folder + "/calvenor-32.png", kIcon32Png, sizeof kIcon32Png) &&
                         WriteBytes(folder + "/calvenor-48.png", kIcon48Png, sizeof kIcon48Png) &&
                         WriteText(folder + "/calvenor.xml", platform::MakeMimePackage()) &&
                         WriteText(folder + "/calvenor.desktop",
                                   platform::MakeDesktopEntry(wxString::FromUTF8(argv[2])));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
