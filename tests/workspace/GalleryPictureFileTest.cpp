// What a chosen picture file's header says before anything is decoded: its
// size, whether the label can hold it, and files that are not what their
// extension says.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "workspace/GalleryPictureFile.h"

namespace {

class GalleryPictureFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = wxFileName::CreateTempFileName("picturefile");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    std::string Saved(const char* name, wxBitmapType type) {
        const wxString path = folder + "/" + name;
        wxImage image(6, 4);
        EXPECT_TRUE(image.SaveFile(path, type));
        std::ifstream in(path.fn_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    wxString Write(const char* name, const std::string& bytes) {
        const wxString path = folder + "/" + name;
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return path;
    }

    // A PNG header claiming the given size; nothing after the header.
    std::string PngOf(std::uint32_t w, std::uint32_t h) {
        std::string bytes = Saved("base.png", wxBITMAP_TYPE_PNG).substr(0, 33);
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
        }
        return bytes;
    }

    wxString folder;
};

TEST_F(GalleryPictureFileTest, ReadsTheSizeOfEveryPictureType) {
    const struct {
        const char* name;
        wxBitmapType type;
    } cases[] = {
        {"a.png", wxBITMAP_TYPE_PNG}, {"a.jpg", wxBITMAP_TYPE_JPEG}, {"a.JPEG", wxBITMAP_TYPE_JPEG},
        {"a.bmp", wxBITMAP_TYPE_BMP}, {"a.tif", wxBITMAP_TYPE_TIF},  {"a.tiff", wxBITMAP_TYPE_TIF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Write(c.name, Saved(c.name, c.type));
        wxSize size;
        EXPECT_EQ(CheckPictureFile(path, &size), PictureFileVerdict::kAccepted);
        EXPECT_EQ(size, wxSize(6, 4));
    }
}

TEST_F(GalleryPictureFileTest, RefusesWhatTheLabelCannotHold) {
    const struct {
        std::uint32_t w, h;
        PictureFileVerdict verdict;
    } cases[] = {
        {10000, 10000, PictureFileVerdict::kAccepted},  // exactly 100 million pixels
        {10000, 10001, PictureFileVerdict::kTooLarge},
        {32767, 3000, PictureFileVerdict::kAccepted},
        {32768, 10, PictureFileVerdict::kTooLarge},  // a side the label file cannot store
        {0xffffffffu, 0xffffffffu, PictureFileVerdict::kTooLarge},
        {0, 10, PictureFileVerdict::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(CheckPictureFile(Write("p.png", PngOf(c.w, c.h)), nullptr), c.verdict);
    }
}

TEST_F(GalleryPictureFileTest, RefusesFilesThatAreNotWhatTheirNameSays) {
    const std::string png = Saved("real.png", wxBITMAP_TYPE_PNG);
    const struct {
        const char* name;
        std::string bytes;
        PictureFileVerdict verdict;
    } cases[] = {
        {"png-named.jpg", png, PictureFileVerdict::kUnreadable},
        {"cut.png", png.substr(0, 20), PictureFileVerdict::kUnreadable},
        {"empty.bmp", "", PictureFileVerdict::kUnreadable},
        {"text.gif", "GIF", PictureFileVerdict::kUnreadable},
        {"header.tif", std::string("II*\0\x40\0\0\0", 8), PictureFileVerdict::kUnreadable},
        {"photo.jpe", png, PictureFileVerdict::kUnknownType},
        {"noextension", png, PictureFileVerdict::kUnknownType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckPictureFile(Write(c.name, c.bytes), nullptr), c.verdict);
    }
    EXPECT_EQ(CheckPictureFile(folder + "/missing.png", nullptr), PictureFileVerdict::kUnreadable);
}

}  // namespace
