#include "platform/FileTypeRegistration.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include "platform/AtomicFileWriter.h"
#include "platform/ShellLaunch.h"

namespace platform {

namespace {

const char kMimePackageName[] = "calvenor.xml";

// A desktop entry's Exec key reads its arguments like a small shell: a path
// with a blank or one of these characters must be quoted, and inside the
// quotes ", `, $ and \ are escaped. The key's value is then escaped once more
// as a desktop entry string (a backslash doubles).
wxString QuoteExecArgument(const wxString& argument) {
    static const wxString reserved = " \t\n\"'\\><~|&;$*?#()`";
    if (argument.find_first_of(reserved) == wxString::npos) {
        return argument;
    }
    wxString quoted = "\"";
    for (const wxUniChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    wxString escaped;
    for (const wxUniChar c : quoted) {
        if (c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// Writes `content` to `path` unless the file already holds exactly that.
// `changed` is raised when the file was written.
bool WriteIfChanged(const wxString& path, const wxString& content, bool* changed) {
    const wxScopedCharBuffer bytes = content.utf8_str();
    if (wxFileName::FileExists(path)) {
        wxFFile existing(path, "rb");
        wxString old;
        if (existing.IsOpened() && existing.ReadAll(&old, wxConvUTF8) && old == content) {
            return true;
        }
    }
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return false;
    }
    AtomicFileWriter writer(path);
    if (!writer.IsOk()) {
        return false;
    }
    writer.GetStream().Write(bytes.data(), bytes.length());
    if (!writer.Commit()) {
        return false;
    }
    *changed = true;
    return true;
}

// Runs a database tool when it is installed, waiting for it so the
// association holds as soon as start-up is over.
void RunToolIfPresent(const wxString& tool, const wxString& folder) {
    const wxString path = FindProgramOnPath(tool);
    if (path.empty()) {
        return;
    }
    const wxScopedCharBuffer program = path.fn_str();
    const wxScopedCharBuffer argument = folder.fn_str();
    const char* const arguments[] = {program.data(), argument.data(), nullptr};
    // Its notes are for a person at a terminal, not for this program's user.
    wxProcess process;
    process.Redirect();
    // No events meanwhile: this runs during start-up, before the windows are ready.
    wxExecute(arguments, wxEXEC_SYNC | wxEXEC_NOEVENTS, &process);
}

}  // namespace

wxString GetUserDataHome() {
    wxString dataHome;
    if (wxGetEnv("XDG_DATA_HOME", &dataHome) && wxFileName(dataHome).IsAbsolute()) {
        return dataHome;
    }
    return wxFileName(wxGetHomeDir(), wxString()).GetPath() + "/.local/share";
}

wxString MakeMimePackage() {
    return wxString::Format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%s\">\n"
        "    <comment>Calvenor label</comment>\n"
        "    <glob pattern=\"*.vlb\"/>\n"
        "    <magic priority=\"60\">\n"
        "      <match type=\"string\" offset=\"4\" value=\"VKL3\"/>\n"
        "    </magic>\n"
        "  </mime-type>\n"
        "</mime-info>\n",
        kLabelMimeType);
}

wxString MakeDesktopEntry(const wxString& programPath) {
    return wxString::Format(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Calvenor\n"
        "Comment=Design and print labels for discs and their cases\n"
        "Exec=%s %%f\n"
        "Icon=calvenor\n"
        "Terminal=false\n"
        "Categories=Graphics;\n"
        "MimeType=%s;\n",
        QuoteExecArgument(programPath), kLabelMimeType);
}

bool RegisterLabelFileType(const wxString& dataHome, const wxString& programPath) {
    // A registration that cannot be written is no news for the user.
    wxLogNull quiet;
    const wxString mimeFolder = dataHome + "/mime";
    const wxString applications = dataHome + "/applications";
    bool mimeChanged = false;
    if (!WriteIfChanged(mimeFolder + "/packages/" + kMimePackageName, MakeMimePackage(),
                        &mimeChanged)) {
        return false;
    }
    bool entryChanged = false;
    const bool entryWritten = WriteIfChanged(applications + "/" + kDesktopEntryName,
                                             MakeDesktopEntry(programPath), &entryChanged);
    if (mimeChanged) {
        RunToolIfPresent("update-mime-database", mimeFolder);
    }
    if (entryChanged) {
        RunToolIfPresent("update-desktop-database", applications);
    }
    return entryWritten;
}

}  // namespace platform
