// File names that are not ASCII, through every route a name takes: Save As,
// File > Open, the command line and a picture file. The program takes its
// character set from the environment when it starts, so this program runs
// once per environment (tests/locale.cmake), each time under its own suite
// name.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/strconv.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterFileType.h"
#include "engine/PictureFile.h"
#include "platform/CommandLineNames.h"
#include "tests/app/FrameTestSupport.h"

namespace {

using frametest::BoxRecorder;
using frametest::TemporaryFolder;
using frametest::WriteLabelFile;

class FILE_NAME_SUITE : public frametest::ProgramTest {};

// Names as the file system holds them: bytes.
const std::string kNames[] = {
    "m\xC3\xB6n \xC3\xA9t\xC3\xA9 label",                             // accented, with spaces
    "\xE6\xA0\x87\xE7\xAD\xBE \xE3\x83\xA9\xE3\x83\x99\xE3\x83\xAB",  // CJK
    "two  spaces ",
    "not \xFF\xFE utf-8",  // bytes no UTF-8 reader accepts
};

bool ExistsAsBytes(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The C library's conversions, which the library uses for streams' file names
// and std::string, follow the environment, and UTF-8 when it names nothing.
TEST_F(FILE_NAME_SUITE, TheProgramConvertsTextInTheUsersCharacterSet) {
    const wxString degrees = wxString::FromUTF8("90\xC2\xB0 m\xC3\xB6n \xE6\xA0\x87");
    EXPECT_EQ(degrees.ToStdString(), "90\xC2\xB0 m\xC3\xB6n \xE6\xA0\x87");
    EXPECT_EQ(wxString(degrees.mb_str()), degrees);
}

TEST_F(FILE_NAME_SUITE, SaveOpenCommandLineAndPicturesTakeAnyName) {
    TemporaryFolder folder;
    const std::string folderBytes(folder.path.utf8_str());
    ASSERT_TRUE(WriteLabelFile(folder.File("source.vlb")));
    wxImage picture(6, 4);
    picture.SetRGB(wxRect(0, 0, 6, 4), 200, 40, 10);
    ASSERT_TRUE(picture.SaveFile(folder.File("source.png"), wxBITMAP_TYPE_PNG));
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const std::string labelBytes = folderBytes + "/" + name + ".vlb";
        const std::string pictureBytes = folderBytes + "/" + name + ".png";
        // The program's own idea of the names, as a file dialog hands them over.
        const wxString labelPath(labelBytes.c_str(), *wxConvFileName);
        const wxString picturePath(pictureBytes.c_str(), *wxConvFileName);
        ASSERT_FALSE(labelPath.empty());
        BoxRecorder boxes;

        frame->OpenLabel(folder.File("source.vlb"));
        wxDocument* source = manager->GetCurrentDocument();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->OnSaveDocument(labelPath));
        EXPECT_TRUE(ExistsAsBytes(labelBytes));
        manager->CloseDocuments(true);

        frame->OpenLabel(labelPath);
        wxDocument* opened = manager->GetCurrentDocument();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetFilename(), labelPath);
        manager->CloseDocuments(true);

        // The command line's bytes become text before the toolkit starts,
        // and GTK takes its own options out of it.
        const char* const commandLine[] = {"calvenor", "--g-fatal-warnings", labelBytes.c_str()};
        const std::vector<std::wstring> started = platform::KeepCommandLine(3, commandLine);
        wxArrayString arguments;
        arguments.Add(started[0]);
        arguments.Add(started[2]);
        wxString documentPath;
        ASSERT_TRUE(RegisterFileType(platform::CommandLineFileNames(arguments), documentPath));
        EXPECT_EQ(documentPath, labelPath);
        frame->OpenNewDocumentFrom(documentPath);
        ASSERT_NE(manager->GetCurrentDocument(), nullptr);
        EXPECT_EQ(manager->GetCurrentDocument()->GetFilename(), labelPath);

        std::ifstream in(std::string(folder.File("source.png").utf8_str()), std::ios::binary);
        std::ofstream(pictureBytes, std::ios::binary) << in.rdbuf();
        ASSERT_TRUE(ExistsAsBytes(pictureBytes));
        wxString refusal;
        const std::unique_ptr<wxBitmap> loaded = ReadUserPictureFile(picturePath, &refusal);
        EXPECT_EQ(refusal, wxString());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetSize(), wxSize(6, 4));

        for (const frametest::Box& box : boxes.boxes) {
            ADD_FAILURE() << box.caption << ": " << box.text;
        }
    }
}

}  // namespace
