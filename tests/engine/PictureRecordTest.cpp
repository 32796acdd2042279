/*
 * Tests PictureRecord reading and writing picture records through LabelFileReader and
 * LabelFileWriter. As built here, a record holds four 32-bit integers (width, height, a third
 * value that is 24 in every case, and a pixel byte count), the RGB pixels, a mask flag, and when
 * the flag is 1 an RGB mask in which only exact white pixels are opaque. Reading must reject
 * broken records without touching the caller's picture, must read an empty record as no picture,
 * and must read whole records from seekable, length-only and pipe-like streams.
 */
#include "engine/PictureRecord.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cstdint>
#include <vector>

#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/PictureTestSupport.h"
#include "support/PipeInputStream.h"

using namespace picturetest;

namespace {

// A record as bytes, built field by field.
class RecordBytes {
public:
    // Appends the value little-endian, lowest byte first. Negative values go through uint32, so
    // Int(-2) gives FE FF FF FF.
    RecordBytes& Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<unsigned char>((static_cast<std::uint32_t>(v) >> (8 * i))));
        }
        return *this;
    }
    RecordBytes& Fill(size_t n, unsigned char v) {
        bytes.insert(bytes.end(), n, v);
        return *this;
    }
    std::vector<unsigned char> bytes;
};

bool ReadRecord(const std::vector<unsigned char>& bytes, std::unique_ptr<wxBitmap>* picture) {
    // Wraps the bytes in a memory stream and reads a single record from its start.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    LabelFileReader reader(in);
    return PictureRecord::Read(reader, picture);
}

TEST(PictureRecordTest, MaskPixelsOtherThanExactWhiteReadAsTransparent) {
    RecordBytes r;
    // A 3 by 1 picture with a 9-byte count, since 3 × 1 × 3 = 9, every pixel grey 40, followed by
    // mask flag 1.
    r.Int(3).Int(1).Int(24).Int(9).Fill(9, 40).Int(1);
    r.Fill(3, 255);                                  // white: opaque
    r.bytes.insert(r.bytes.end(), {255, 254, 255});  // nearly white: transparent
    r.Fill(3, 0);                                    // black: transparent
    std::unique_ptr<wxBitmap> picture;
    ASSERT_TRUE(ReadRecord(r.bytes, &picture));
    ASSERT_NE(picture, nullptr);
    const wxImage image = picture->ConvertToImage();
    EXPECT_FALSE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(1, 0));
    EXPECT_TRUE(image.IsTransparent(2, 0));
    EXPECT_EQ(PixelOf(image, 0, 0), wxColour(40, 40, 40));
}

TEST(PictureRecordTest, BrokenRecordsAreRejectedAndLeaveThePictureAlone) {
    const struct {
        const char* what;
        RecordBytes record;
    } cases[] = {
        {"byte count not width x height x 3",
         RecordBytes().Int(2).Int(2).Int(24).Int(11).Fill(11, 0).Int(0)},
        {"negative width", RecordBytes().Int(-2).Int(-2).Int(24).Int(12).Fill(12, 0).Int(0)},
        {"side beyond what can be drawn", RecordBytes().Int(40000).Int(0).Int(24).Int(0).Int(0)},
        {"pixels cut short", RecordBytes().Int(2).Int(2).Int(24).Int(12).Fill(11, 0)},
        {"mask flag missing", RecordBytes().Int(2).Int(2).Int(24).Int(12).Fill(12, 0)},
        {"mask cut short",
         RecordBytes().Int(2).Int(2).Int(24).Int(12).Fill(12, 0).Int(1).Fill(5, 255)},
        {"header cut short", RecordBytes().Int(2).Int(2)},
        {"huge count in a short file",
         RecordBytes().Int(30000).Int(20000).Int(24).Int(1800000000).Fill(10, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture starts as a 4 by 4 red bitmap, and the pointer is compared afterwards to
        // show that a failed read neither replaces nor clears it.
        auto picture = std::make_unique<wxBitmap>(Solid(4, 4, *wxRED));
        const wxBitmap* before = picture.get();
        EXPECT_FALSE(ReadRecord(c.record.bytes, &picture));
        EXPECT_EQ(picture.get(), before);
    }
}

TEST(PictureRecordTest, EmptyRecordStandsForNoPicture) {
    // Both a null pointer and wxNullBitmap must be written as the same empty record.
    for (const wxBitmap* none :
         {static_cast<const wxBitmap*>(nullptr), static_cast<const wxBitmap*>(&wxNullBitmap)}) {
        wxMemoryOutputStream out;
        LabelFileWriter writer(out);
        ASSERT_TRUE(PictureRecord::Write(writer, none));
        // An empty record is five integers, 20 bytes in all. Reading it back sets the picture
        // pointer to null rather than leaving the red bitmap.
        EXPECT_EQ(out.GetLength(), 5u * 4);
        std::vector<unsigned char> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        auto picture = std::make_unique<wxBitmap>(Solid(4, 4, *wxRED));
        ASSERT_TRUE(ReadRecord(bytes, &picture));
        EXPECT_EQ(picture, nullptr);
    }
}

// A stream that tells its length but cannot go back and forth in it.
class LengthOnlyStream : public wxMemoryInputStream {
public:
    using wxMemoryInputStream::wxMemoryInputStream;
    // Reports the stream as not seekable and fails every seek, so the reader cannot look ahead
    // even though the length is known.
    bool IsSeekable() const override { return false; }

protected:
    wxFileOffset OnSysSeek(wxFileOffset, wxSeekMode) override { return wxInvalidOffset; }
};

// Pictures with and without a mask come back whole from every kind of stream
// a label is read from: one that can look ahead, one that only knows its
// length, and one that knows neither, like a pipe.
TEST(PictureRecordTest, PixelsAndMaskRoundTrip) {
    enum Stream { kSeekable, kLengthOnly, kPipe };
    for (const bool masked : {true, false}) {
        wxImage source =
            masked ? LeftHalfMasked(5, 3, wxColour(10, 20, 30)) : Solid(5, 3, wxColour(10, 20, 30));
        // One distinct pixel in the bottom-right corner shows that rows and columns come back in
        // the right order.
        source.SetRGB(4, 2, 200, 100, 0);
        const wxBitmap bitmap(source);
        wxMemoryOutputStream out;
        LabelFileWriter writer(out);
        ASSERT_TRUE(PictureRecord::Write(writer, &bitmap));
        // Another record after it, as in a file, so nothing ends at the mask.
        writer.WriteInt32(77);
        std::vector<unsigned char> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        for (const Stream kind : {kSeekable, kLengthOnly, kPipe}) {
            SCOPED_TRACE(testing::Message() << "masked " << masked << ", stream " << kind);
            wxMemoryInputStream seekable(bytes.data(), bytes.size());
            LengthOnlyStream lengthOnly(bytes.data(), bytes.size());
            PipeInputStream pipe(bytes);
            wxInputStream& in = kind == kSeekable     ? static_cast<wxInputStream&>(seekable)
                                : kind == kLengthOnly ? static_cast<wxInputStream&>(lengthOnly)
                                                      : static_cast<wxInputStream&>(pipe);
            LabelFileReader reader(in);
            std::unique_ptr<wxBitmap> picture;
            ASSERT_TRUE(PictureRecord::Read(reader, &picture));
            std::int32_t next = 0;
            // Reading 77 next shows that the record was consumed exactly, with no bytes left over
            // and none taken from the next record.
            ASSERT_TRUE(reader.ReadInt32(&next));
            EXPECT_EQ(next, 77);
            ASSERT_NE(picture, nullptr);
            const wxImage image = picture->ConvertToImage();
            ASSERT_EQ(image.GetSize(), wxSize(5, 3));
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 5; ++x) {
                    // LeftHalfMasked covers x < 5 / 2, so only columns 0 and 1 are transparent,
                    // and only when the record was written with a mask.
                    EXPECT_EQ(image.IsTransparent(x, y), masked && x < 2) << x << "," << y;
                }
            }
            EXPECT_EQ(PixelOf(image, 3, 1), wxColour(10, 20, 30));
            EXPECT_EQ(PixelOf(image, 4, 2), wxColour(200, 100, 0));
        }
    }
}

}  // namespace
