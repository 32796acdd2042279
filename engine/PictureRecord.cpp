#include "engine/PictureRecord.h"

#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/PictureFile.h"
#include "platform/PictureStore.h"

namespace {

// The depth written for an empty record, where there is no picture to ask.
constexpr std::int32_t kEmptyDepth = 24;

// A width x height block of RGB bytes into `image` (left alone when `count` is
// 0). Read straight into the picture when the file surely holds it: a large
// background then costs no copy and no cleared buffer.
bool ReadPixels(LabelFileReader& in, int width, int height, std::size_t count, wxImage* image) {
    if (count == 0) {
        return true;
    }
    if (in.HasBytesLeft(count)) {
        image->Create(width, height, /*clear=*/false);
        return in.ReadBytes(image->GetData(), count);
    }
    std::vector<unsigned char> bytes;
    if (!in.ReadBlock(&bytes, count)) {
        return false;
    }
    image->Create(width, height, /*clear=*/false);
    std::memcpy(image->GetData(), bytes.data(), count);
    return true;
}

}  // namespace

bool PictureRecord::Write(LabelFileWriter& out, const wxBitmap* picture) {
    if (!picture || !picture->IsOk()) {
        out.WriteInt32(0);
        out.WriteInt32(0);
        out.WriteInt32(kEmptyDepth);
        out.WriteInt32(0);
        out.WriteInt32(0);
        return !out.Failed();
    }
    if (picture->GetWidth() > kMaxSide || picture->GetHeight() > kMaxSide) {
        return false;
    }
    const wxImage image = platform::ImageOfPicture(*picture);
    const std::int64_t byteCount =
        static_cast<std::int64_t>(image.GetWidth()) * image.GetHeight() * 3;
    if (byteCount > INT32_MAX) {
        return false;
    }
    out.WriteInt32(image.GetWidth());
    out.WriteInt32(image.GetHeight());
    out.WriteInt32(picture->GetDepth());
    out.WriteInt32(static_cast<std::int32_t>(byteCount));
    out.WriteBlock(image.GetData(), static_cast<std::size_t>(byteCount));
    const bool masked = image.HasMask() || image.HasAlpha();
    out.WriteInt32(masked ? 1 : 0);
    if (masked) {
        out.WriteBlock(OpacityOf(image).GetData(), static_cast<std::size_t>(byteCount));
    }
    return !out.Failed();
}

bool PictureRecord::Read(LabelFileReader& in, std::unique_ptr<wxBitmap>* picture) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    std::int32_t byteCount = 0;
    if (!in.ReadInt32(&width) || !in.ReadInt32(&height) || !in.ReadInt32(&depth) ||
        !in.ReadInt32(&byteCount)) {
        return false;
    }
    // The depth is the writer's screen depth; pictures are rebuilt at ours.
    (void)depth;
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::int64_t>(width) * height * 3 != byteCount) {
        return false;
    }
    wxImage image;
    wxImage opacityImage;
    const auto count = static_cast<std::size_t>(byteCount);
    // A picture with a mask is put together from an image of its pixels; a
    // look at the flag after them sends its pixels there at once instead of
    // through the store and back.
    std::int32_t maskAhead = 0;
    const bool masked =
        count > 0 && in.HasBytesLeft(count) && in.PeekInt32(count, &maskAhead) && maskAhead != 0;
    // When the file surely holds the pixels of an opaque picture they go
    // straight into the store it is drawn from: a large background is then
    // held once, with no image to convert and free.
    wxBitmap direct;
    if (!masked && count > 0 && in.HasBytesLeft(count)) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
        direct = platform::ReadOpaquePicture(
            width, height, [&in, rowBytes](unsigned char* rgb, int rows) {
                return in.ReadBytes(rgb, rowBytes * static_cast<std::size_t>(rows));
            });
        if (!direct.IsOk()) {
            return false;
        }
    } else if (!ReadPixels(in, width, height, count, &image)) {
        return false;
    }
    std::int32_t maskFlag = 0;
    if (!in.ReadInt32(&maskFlag)) {
        return false;
    }
    if (maskFlag != 0 && !ReadPixels(in, width, height, count, &opacityImage)) {
        return false;
    }
    if (byteCount == 0) {
        picture->reset();
        return true;
    }
    if (maskFlag == 0) {
        *picture = std::make_unique<wxBitmap>(direct.IsOk() ? direct : wxBitmap(image));
        return true;
    }
    if (direct.IsOk()) {
        // Only when the flag could not be looked at beforehand.
        image = platform::ImageOfPicture(direct);
    }
    *picture = std::make_unique<wxBitmap>(MakeMaskedBitmap(image, opacityImage));
    return true;
}
