/*
 * Installs the built tree with cmake into a temporary staging folder given as DESTDIR, prefix
 * /usr, then checks what landed there: a command symlink resolving to the program beside its help
 * page, icons of three sizes, a desktop entry and a MIME package file. It is skipped when the
 * program or its desktop file is not built.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <filesystem>

#include "platform/ProgramPath.h"
#include "tests/app/FrameTestSupport.h"

namespace {

using frametest::TemporaryFolder;

// Installs the build this test belongs to into a staging folder, as a
// package build would, and looks at what a desktop finds there.
TEST(Install, PutsTheProgramItsHelpIconAndDesktopEntryUnderThePrefix) {
    // The build root is one folder above the test program's own, so removing the last directory of
    // its folder gives it.
    const wxFileName tests(platform::GetProgramFolder(), wxString());
    wxFileName build = tests;
    build.RemoveLastDir();
    const wxString buildDir = build.GetPath();
    if (!wxFileName::FileExists(buildDir + "/app/calvenor") ||
        !wxFileName::FileExists(buildDir + "/app/desktop/calvenor.desktop")) {
        GTEST_SKIP() << "the program is not built in " << buildDir;
    }
    TemporaryFolder stage;
    wxExecuteEnv env;
    // The child gets the whole current environment plus DESTDIR, so every installed path lands
    // under the stage instead of the real /usr.
    wxGetEnvMap(&env.env);
    env.env["DESTDIR"] = stage.path;
    wxArrayString output;
    wxArrayString errors;
    // wxEXEC_NOEVENTS keeps the synchronous wait from dispatching the running program's events.
    const long status = wxExecute("cmake --install " + buildDir + " --prefix /usr", output, errors,
                                  wxEXEC_SYNC | wxEXEC_NOEVENTS, &env);
    ASSERT_EQ(status, 0) << (errors.empty() ? wxString() : errors[0]);

    namespace fs = std::filesystem;
    const fs::path root(std::string(stage.path.utf8_str()));
    // The command on PATH leads to the program, whose folder holds the help.
    const fs::path command = root / "usr/bin/calvenor";
    ASSERT_TRUE(fs::is_symlink(command));
    // Both sides are made canonical so a relative link target compares equal to the real path.
    const fs::path program = fs::canonical(command);
    EXPECT_EQ(program, fs::canonical(root / "usr/lib/calvenor/calvenor"));
    EXPECT_TRUE(fs::exists(program.parent_path() / "Help.htm"));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

    for (int size : {16, 32, 48}) {
        const std::string icon = (root / ("usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                                          std::to_string(size) + "/apps/calvenor.png"))
                                     .string();
        wxImage image;
        ASSERT_TRUE(image.LoadFile(icon, wxBITMAP_TYPE_PNG)) << icon;
        EXPECT_EQ(image.GetSize(), wxSize(size, size));
    }
    wxString entry;
    {
        wxFFile file((root / "usr/share/applications/calvenor.desktop").string(), "rb");
        ASSERT_TRUE(file.IsOpened());
        file.ReadAll(&entry, wxConvUTF8);
    }
    // The newlines on both sides make each key match a whole line, not part of a longer one.
    EXPECT_NE(entry.find("\nExec=calvenor %f\n"), wxString::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=calvenor\n"), wxString::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-calvenor-label;\n"), wxString::npos);
    EXPECT_TRUE(fs::exists(root / "usr/share/mime/packages/calvenor.xml"));
}

}  // namespace
