#include "engine/PictureRecord.h"

#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/PictureFile.h"

namespace {
// The depth written for an empty record, where there is no picture to ask.
constexpr std::int32_t kEmptyDepth = 24;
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
    const wxImage image = picture->ConvertToImage();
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
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> opacity;
    std::int32_t maskFlag = 0;
    if (!in.ReadBlock(&pixels, static_cast<std::size_t>(byteCount)) || !in.ReadInt32(&maskFlag)) {
        return false;
    }
    if (maskFlag != 0 && !in.ReadBlock(&opacity, static_cast<std::size_t>(byteCount))) {
        return false;
    }
    if (byteCount == 0) {
        picture->reset();
        return true;
    }
    wxImage image(width, height, /*clear=*/false);
    std::memcpy(image.GetData(), pixels.data(), pixels.size());
    if (maskFlag == 0) {
        *picture = std::make_unique<wxBitmap>(image);
        return true;
    }
    wxImage opacityImage(width, height, /*clear=*/false);
    std::memcpy(opacityImage.GetData(), opacity.data(), opacity.size());
    *picture = std::make_unique<wxBitmap>(MakeMaskedBitmap(image, opacityImage));
    return true;
}
