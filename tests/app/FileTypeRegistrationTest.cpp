/*
 * Tests label file type registration under a temporary data home. Registration must write a MIME
 * package and a desktop entry, after which the desktop tools recognise label files and name the
 * program's entry as their default. A repeat run must rewrite nothing unless the program has
 * moved, and the entry's Exec line must survive awkward paths. An unwritable home fails without
 * warnings. Query runs the tools against the chosen home, and FileState snapshots of inode and
 * modification time show whether a file was rewritten between calls.
 */
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include "platform/FileTypeRegistration.h"
#include "platform/ShellLaunch.h"
#include "tests/app/FrameTestSupport.h"

namespace {

using frametest::TemporaryFolder;
using frametest::WriteLabelFile;

// Runs a desktop tool with the data home set; its first output line.
wxString Query(const wxString& dataHome, const std::vector<wxString>& command) {
    // Starts from the whole current environment so the tool still finds PATH and the display, then
    // points XDG_DATA_HOME at the test folder instead of the user's own.
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["XDG_DATA_HOME"] = dataHome;
    // xdg-mime asks GIO, and so the shared MIME database, only for a known
    // desktop; left to itself it asks file(1), which knows no user types.
    env.env["XDG_CURRENT_DESKTOP"] = "GNOME";
    wxArrayString output;
    wxArrayString errors;
    wxString line;
    // wxExecute takes one command line, so the parts are joined with single spaces.
    for (const wxString& part : command) {
        line += (line.empty() ? "" : " ") + part;
    }
    wxExecute(line, output, errors, wxEXEC_SYNC | wxEXEC_NOEVENTS, &env);
    // An empty string when the tool printed nothing, including when it could not run.
    return output.empty() ? wxString() : output[0];
}

// Both fields are compared: a file replaced by rename gets a new inode, one rewritten in place a
// new modification time.
struct FileState {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileState& other) const {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// A path that cannot be stat'ed gives a zero inode and time, so two absent files compare equal.
FileState StateOf(const wxString& path) {
    struct stat info {};
    FileState state;
    if (stat(path.utf8_str(), &info) == 0) {
        state.inode = info.st_ino;
        state.modified = info.st_mtim;
    }
    return state;
}

const char kProgram[] = "/opt/calvenor/calvenor";

TEST(FileTypeRegistration, MakesTheDesktopKnowLabelFilesAndTheProgram) {
    if (platform::FindProgramOnPath("xdg-mime").empty() ||
        platform::FindProgramOnPath("update-mime-database").empty()) {
        GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    }
    TemporaryFolder home;
    TemporaryFolder files;
    ASSERT_TRUE(platform::RegisterLabelFileType(home.path, kProgram));
    EXPECT_TRUE(wxFileName::FileExists(home.File("mime/packages/calvenor.xml")));
    EXPECT_TRUE(wxFileName::FileExists(home.File("applications/calvenor.desktop")));

    ASSERT_TRUE(WriteLabelFile(files.File("label.vlb")));
    // No .vlb extension, so only the file's contents can identify it.
    ASSERT_TRUE(WriteLabelFile(files.File("renamed.dat")));  // known by its magic alone
    for (const char* name : {"label.vlb", "renamed.dat"}) {
        EXPECT_EQ(Query(home.path, {"xdg-mime", "query", "filetype", files.File(name)}),
                  platform::kLabelMimeType)
            << name;
    }
    EXPECT_EQ(Query(home.path, {"xdg-mime", "query", "default", platform::kLabelMimeType}),
              platform::kDesktopEntryName);
}

TEST(FileTypeRegistration, ASecondStartWritesNothing) {
    TemporaryFolder home;
    ASSERT_TRUE(platform::RegisterLabelFileType(home.path, kProgram));
    // The two files registration writes, plus the two caches the update tools rebuild from them.
    const wxString watched[] = {
        home.File("mime/packages/calvenor.xml"), home.File("applications/calvenor.desktop"),
        home.File("mime/mime.cache"), home.File("applications/mimeinfo.cache")};
    std::vector<FileState> before;
    for (const wxString& path : watched) {
        before.push_back(StateOf(path));
    }
    ASSERT_TRUE(platform::RegisterLabelFileType(home.path, kProgram));
    // A second registration with the same program path must leave all four untouched.
    for (size_t i = 0; i < std::size(watched); ++i) {
        EXPECT_TRUE(StateOf(watched[i]) == before[i]) << watched[i];
    }
    // A moved program rewrites its entry, and only that.
    ASSERT_TRUE(platform::RegisterLabelFileType(home.path, "/usr/lib/calvenor/calvenor"));
    // The MIME package does not depend on the program's path, while the desktop entry does.
    EXPECT_TRUE(StateOf(watched[0]) == before[0]);
    EXPECT_FALSE(StateOf(watched[1]) == before[1]);
}

TEST(FileTypeRegistration, TheEntryRunsTheProgramWhateverItsPathHolds) {
    // A bare path stays unquoted, a space forces quotes, and $ or " inside quotes gets a backslash
    // that is itself doubled in the file.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/lib/calvenor/calvenor", "Exec=/usr/lib/calvenor/calvenor %f"},
        {"/home/ann/my apps/calvenor", "Exec=\"/home/ann/my apps/calvenor\" %f"},
        {"/opt/a$b/c\"d", "Exec=\"/opt/a\\\\$b/c\\\\\"d\" %f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString entry = platform::MakeDesktopEntry(c.path);
        EXPECT_NE(entry.find(wxString(c.exec) + "\n"), wxString::npos) << entry;
        EXPECT_NE(entry.find("MimeType=application/x-calvenor-label;\n"), wxString::npos);
        // Checked only where the validator is installed; any output at all, warnings included,
        // counts as a failure.
        if (!platform::FindProgramOnPath("desktop-file-validate").empty()) {
            TemporaryFolder folder;
            std::FILE* file = std::fopen(folder.File("calvenor.desktop").utf8_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fputs(entry.utf8_str(), file);
            std::fclose(file);
            wxArrayString output;
            wxArrayString errors;
            const long status =
                wxExecute("desktop-file-validate " + folder.File("calvenor.desktop"), output,
                          errors, wxEXEC_SYNC | wxEXEC_NOEVENTS);
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(output.empty() && errors.empty())
                << (output.empty() ? errors[0] : output[0]);
        }
    }
}

TEST(FileTypeRegistration, AnUnwritableDataFolderFailsQuietly) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteLabelFile(folder.File("plain")));
    int logged = 0;
    // Counts only records at warning level or more severe, since those levels have the smaller
    // numbers.
    class CountingLog : public wxLog {
    public:
        explicit CountingLog(int* count) : count(count) {}

    protected:
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
            if (level <= wxLOG_Warning) {
                ++*count;
            }
        }

    private:
        int* count;
    };
    // The counting target is active only for the one call; the previous target is restored and the
    // counter deleted.
    wxLog* previous = wxLog::SetActiveTarget(new CountingLog(&logged));
    // The data home lies below a regular file, so none of its folders can ever be created.
    EXPECT_FALSE(platform::RegisterLabelFileType(folder.File("plain") + "/share", kProgram));
    delete wxLog::SetActiveTarget(previous);
    EXPECT_EQ(logged, 0);
}

}  // namespace
