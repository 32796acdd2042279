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

// Gives each test its own empty temporary folder, made in SetUp and removed with everything in it
// by TearDown, so files from one test never reach another.
class GalleryPictureFileTest : public testing::Test {
protected:
    void SetUp() override {
        // CreateTempFileName makes a file with a unique name; removing it and making a directory
        // under that name gives a unique folder.
        folder = wxFileName::CreateTempFileName("picturefile");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    // Encodes a 6 by 4 image in the given format, saves it under name in the folder and returns
    // the file's bytes; every size expectation of 6 by 4 comes from here.
    std::string Saved(const char* name, wxBitmapType type) {
        const wxString path = folder + "/" + name;
        wxImage image(6, 4);
        EXPECT_TRUE(image.SaveFile(path, type));
        std::ifstream in(path.fn_str(), std::ios::binary);
        // A default-constructed istreambuf_iterator is the end, so this reads the whole file,
        // binary bytes included.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    wxString Write(const char* name, const std::string& bytes) {
        const wxString path = folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return path;
    }

    // A PNG header claiming the given size; nothing after the header.
    std::string PngOf(std::uint32_t w, std::uint32_t h) {
        // The 8-byte PNG signature plus the 25-byte IHDR chunk (length, type, 13 data bytes, CRC)
        // make 33 bytes. Width sits at 16 to 19, height at 20 to 23, bit depth at 24, colour type
        // at 25 and interlace at 28.
        std::string bytes = Saved("base.png", wxBITMAP_TYPE_PNG).substr(0, 33);
        for (int i = 0; i < 4; ++i) {
            // Fields are big-endian: i = 0 takes the top byte, so 6000 (0x1770) is written as 00
            // 00 17 70.
            bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
        }
        return bytes;
    }

    // Holds the path of the current test's folder; tests reuse file names in it, and each Write
    // replaces the earlier file.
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
        // Saved already left these bytes at this path; writing them again keeps the check on
        // exactly the bytes read back.
        const wxString path = Write(c.name, Saved(c.name, c.type));
        wxSize size;
        EXPECT_EQ(CheckPictureFile(path, &size), PictureFileVerdict::kAccepted);
        EXPECT_EQ(size, wxSize(6, 4));
    }
}

TEST_F(GalleryPictureFileTest, RefusesWhatTheLabelCannotHold) {
    // Standard PNG colour types: 2 is truecolour, 6 is truecolour with alpha and 4 is greyscale
    // with alpha.
    constexpr unsigned char kRgb = 2, kRgba = 6, kGreyAlpha = 4;
    // Each pair brackets a pixel count. 6000 squared is 36,000,000. 4242² is 17,994,564 and 4243²
    // is 18,003,049, around half of that, for 16-bit samples or interlacing. 2683² and 2684² are
    // around 7,200,000, a fifth, for alpha. 1897² and 1898² are around 3,600,000, a tenth, for
    // both. A side of 6001, or an overflowing 0xffffffff, is refused whatever the count.
    const struct {
        std::uint32_t w, h;
        unsigned char depth, colour, interlace;
        PictureFileVerdict verdict;
    } cases[] = {
        {6000, 6000, 8, kRgb, 0, PictureFileVerdict::kAccepted},  // the most pixels
        {6000, 6001, 8, kRgb, 0, PictureFileVerdict::kTooLarge},
        {6001, 10, 8, kRgb, 0, PictureFileVerdict::kTooLarge},  // a side past the limit
        {0xffffffffu, 0xffffffffu, 8, kRgb, 0, PictureFileVerdict::kTooLarge},
        {0, 10, 8, kRgb, 0, PictureFileVerdict::kUnreadable},
        // 16 bits a sample, interlacing and alpha each cost the decoder more.
        {4242, 4242, 16, kRgb, 0, PictureFileVerdict::kAccepted},
        {4243, 4243, 16, kRgb, 0, PictureFileVerdict::kTooLarge},
        {4243, 4243, 8, kRgb, 1, PictureFileVerdict::kTooLarge},
        {2683, 2683, 8, kRgba, 0, PictureFileVerdict::kAccepted},
        {2684, 2684, 8, kRgba, 0, PictureFileVerdict::kTooLarge},
        {2684, 2684, 8, kGreyAlpha, 0, PictureFileVerdict::kTooLarge},
        {1897, 1897, 16, kRgba, 0, PictureFileVerdict::kAccepted},
        {1898, 1898, 16, kRgba, 0, PictureFileVerdict::kTooLarge},
        {10000, 3600, 16, kRgba, 1, PictureFileVerdict::kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << " x " << c.h << " depth " << int{c.depth} << " colour "
                     << int{c.colour} << " interlace " << int{c.interlace});
        std::string png = PngOf(c.w, c.h);
        png[24] = static_cast<char>(c.depth);
        png[25] = static_cast<char>(c.colour);
        png[28] = static_cast<char>(c.interlace);
        // A null size pointer is passed here, so the check must work without reporting a size.
        EXPECT_EQ(CheckPictureFile(Write("p.png", png), nullptr), c.verdict);
    }
}

// The decoder reads every frame at its own size, whatever the screen says.
TEST_F(GalleryPictureFileTest, EveryGifFrameCounts) {
    // Little-endian GIF with a 10 by 10 screen and a two-entry global table (flag 0x80, size field
    // 0) whose 6 bytes follow. A graphic control extension comes next, then one image block per
    // frame, then the ';' trailer.
    const auto gif = [](std::initializer_list<std::pair<unsigned, unsigned>> frames) {
        std::string bytes("GIF89a\x0a\x00\x0a\x00\x80\x00\x00", 13);
        bytes += std::string(6, '\0');                                // a two-colour table
        bytes += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8);  // an extension
        for (const auto& f : frames) {
            // Image separator and a left and top of zero; each frame's width and height follow as
            // 16-bit little-endian values.
            bytes += std::string("\x2c\0\0\0\0", 5);
            for (unsigned v : {f.first, f.second}) {
                bytes += static_cast<char>(v & 0xff);
                bytes += static_cast<char>(v >> 8);
            }
            bytes += std::string("\x00\x02\x02\x4c\x01\x00", 6);  // no table; one sub-block
        }
        return bytes + ";";
    };
    // The expected size is always the first frame's, never the 10 by 10 screen's. Two 6000 by 3000
    // frames sum to exactly 36,000,000 and pass; another 60,000 pixels push them over.
    const struct {
        const char* what;
        std::string bytes;
        PictureFileVerdict verdict;
        wxSize size;
    } cases[] = {
        {"small frames", gif({{4, 3}, {10, 10}}), PictureFileVerdict::kAccepted, wxSize(4, 3)},
        {"a frame larger than its screen", gif({{4, 3}, {20000, 20000}}),
         PictureFileVerdict::kTooLarge, wxSize(4, 3)},
        {"a frame side past the limit", gif({{65535, 1600}}), PictureFileVerdict::kTooLarge,
         wxSize(65535, 1600)},
        {"frames adding up past the limit", gif({{6000, 3000}, {6000, 3000}, {6000, 10}}),
         PictureFileVerdict::kTooLarge, wxSize(6000, 3000)},
        {"frames adding up to the limit", gif({{6000, 3000}, {6000, 3000}}),
         PictureFileVerdict::kAccepted, wxSize(6000, 3000)},
        {"no frame", gif({}), PictureFileVerdict::kUnreadable, wxSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxSize size;
        EXPECT_EQ(CheckPictureFile(Write("a.gif", c.bytes), &size), c.verdict);
        EXPECT_EQ(size, c.size);
    }
}

// The decoder reads the first directory; a later one too large is refused
// all the same, and a chain that loops ends.
TEST_F(GalleryPictureFileTest, EveryTiffDirectoryIsChecked) {
    // Little-endian TIFF whose first directory is at offset 8. Each directory holds two LONG
    // entries, tag 256 for width and 257 for length, then a 4-byte next offset: 2 + 24 + 4 = 30
    // bytes.
    const auto tiff = [](std::initializer_list<std::pair<unsigned, unsigned>> directories,
                         bool loop) {
        std::string bytes("II*\0\x08\0\0\0", 8);
        const auto put16 = [&bytes](unsigned v) {
            bytes += static_cast<char>(v & 0xff);
            bytes += static_cast<char>(v >> 8);
        };
        const auto put32 = [&](unsigned v) {
            put16(v & 0xffff);
            put16(v >> 16);
        };
        unsigned at = 8;
        std::size_t n = 0;
        for (const auto& d : directories) {
            put16(2);
            for (unsigned tag : {256u, 257u}) {
                put16(tag);
                put16(4);  // LONG
                put32(1);
                put32(tag == 256 ? d.first : d.second);
            }
            at += 2 + 2 * 12 + 4;
            // Every directory but the last points to the next one, at 38, 68 and so on. The last
            // holds 0 to end the chain, or 8 to loop back to the first.
            put32(++n < directories.size() ? at : (loop ? 8 : 0));
        }
        return bytes;
    };
    // 3464² is 11,999,296 and 3465² is 12,006,225, around 12,000,000 for a TIFF directory. 40000
    // by 10 has few pixels but a side past the limit.
    const struct {
        const char* what;
        std::string bytes;
        PictureFileVerdict verdict;
    } cases[] = {
        {"two small", tiff({{6, 4}, {300, 200}}, false), PictureFileVerdict::kAccepted},
        {"a large second", tiff({{6, 4}, {40000, 10}}, false), PictureFileVerdict::kTooLarge},
        {"a looping chain", tiff({{6, 4}, {7, 5}}, true), PictureFileVerdict::kAccepted},
        {"a large first", tiff({{3465, 3465}}, false), PictureFileVerdict::kTooLarge},
        {"the largest first", tiff({{3464, 3464}}, false), PictureFileVerdict::kAccepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckPictureFile(Write("a.tif", c.bytes), nullptr), c.verdict);
    }
}

// Fill bytes between markers, as many as an encoder may write, and a long
// metadata block before the frame header.
TEST_F(GalleryPictureFileTest, JpegFrameHeaderIsFoundPastFillBytesAndMetadata) {
    const std::string jpeg = Saved("a.jpg", wxBITMAP_TYPE_JPEG);
    // APP1 marker whose length 0xfff0 counts its own two bytes, hence 0xfff0 - 2 payload bytes.
    const std::string metadata = "\xff\xe1\xff\xf0" + std::string(0xfff0 - 2, 'm');
    const std::string filled =
        jpeg.substr(0, 2) + metadata + std::string(1 << 20, '\xff') + jpeg.substr(2);
    wxSize size;
    EXPECT_EQ(CheckPictureFile(Write("filled.jpg", filled), &size), PictureFileVerdict::kAccepted);
    EXPECT_EQ(size, wxSize(6, 4));
}

// The type is taken from the extension, not the content. PNG bytes named .jpg are unreadable, and
// an unlisted or missing extension gives kUnknownType. The cut PNG ends inside the width, and the
// TIFF header points to a directory at 0x40, past its 8 bytes.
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
    // A path with no file behind it is unreadable, not an unknown type.
    EXPECT_EQ(CheckPictureFile(folder + "/missing.png", nullptr), PictureFileVerdict::kUnreadable);
}

}  // namespace
