#include "platform/CommandLineNames.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <cstddef>

namespace platform {

namespace {

struct KeptArgument {
    std::wstring started;
    std::string bytes;
};

std::vector<KeptArgument>& Kept() {
    static std::vector<KeptArgument> kept;
    return kept;
}

}  // namespace

std::vector<std::wstring> KeepCommandLine(int argc, const char* const* argv) {
    Kept().clear();
    std::vector<std::wstring> started;
    for (int i = 0; i < argc; ++i) {
        // The conversion the library gives file names until GTK starts. It
        // keeps a name that is no text in the character set (the library's
        // own conversion of the command line would drop it).
        const std::wstring text = wxString(argv[i], wxConvLibc).ToStdWstring();
        Kept().push_back({text, argv[i]});
        started.push_back(text);
    }
    return started;
}

wxArrayString CommandLineFileNames(const wxArrayString& arguments) {
    // GTK only takes arguments out, so the two lists are walked side by side:
    // equal texts made from different bytes still find their own.
    const std::vector<KeptArgument>& kept = Kept();
    wxArrayString names;
    std::size_t next = 0;
    for (const wxString& argument : arguments) {
        std::size_t at = next;
        while (at < kept.size() && kept[at].started != argument.ToStdWstring()) {
            ++at;
        }
        if (at == kept.size()) {
            names.Add(argument);
            continue;
        }
        const wxString name(kept[at].bytes.c_str(), *wxConvFileName);
        names.Add(name.empty() ? argument : name);
        next = at + 1;
    }
    return names;
}

}  // namespace platform
