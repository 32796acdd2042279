/*
 * Reduces a picture row by row into an upright wxImage. Start sizes the output and builds
 * per-column tables; AddRow either copies each row straight into place when the sizes match, or
 * adds it into per-target-column sums. Once every source row that belongs to a target row is in,
 * EmitTargetRow turns those sums into averages and writes them. RowStart places each target row in
 * the output and gives the direction along it, so mirroring and turning cost no extra pass. Call
 * Start, then AddRow once per source row, then Finish.
 */
#include "platform/PictureRowReducer.h"

#include <algorithm>
#include <cstring>

namespace platform {

bool PictureRowReducer::Start(wxSize sourceSize, wxSize targetSize, bool withAlpha,
                              int storedOrientation) {
    source = sourceSize;
    target = targetSize;
    alpha = withAlpha;
    // Any orientation outside 1 to 8 is treated as 1, upright.
    orientation = storedOrientation >= 1 && storedOrientation <= 8 ? storedOrientation : 1;
    opaque = true;
    rowsAdded = 0;
    targetRow = 0;
    rowsInTargetRow = 0;
    // For 5 to 8 the stored rows are the picture's columns, so the image is target.y wide and
    // target.x tall.
    if (orientation >= 5) {
        image.Create(target.y, target.x, /*clear=*/false);
    } else {
        image.Create(target.x, target.y, /*clear=*/false);
    }
    if (!image.IsOk()) {
        return false;
    }
    if (alpha) {
        image.SetAlpha();
        if (!image.HasAlpha()) {
            return false;
        }
    }
    // With equal sizes AddRow copies pixels directly, so no column tables are built.
    if (source == target) {
        return true;
    }
    column.resize(static_cast<std::size_t>(source.x));
    columnCount.assign(static_cast<std::size_t>(target.x), 0);
    for (int x = 0; x < source.x; ++x) {
        // Source 5 wide into target 2 maps columns 0 to 4 onto 0,0,0,1,1, giving counts 3 and 2.
        // Because the target is no wider than the source, every target column gets at least one
        // source column, so the division below never divides by zero.
        column[x] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) * target.x / source.x);
        ++columnCount[column[x]];
    }
    columnShare.resize(static_cast<std::size_t>(target.x));
    for (int x = 0; x < target.x; ++x) {
        columnShare[x] = 1.0f / static_cast<float>(columnCount[x]);
    }
    sums.assign(static_cast<std::size_t>(target.x) * 4, 0);
    return true;
}

std::ptrdiff_t PictureRowReducer::RowStart(int row, std::ptrdiff_t* step) const {
    const std::ptrdiff_t w = target.x;
    const std::ptrdiff_t h = target.y;
    const std::ptrdiff_t r = row;
    // The upright picture's width: the stored rows' length, or their count
    // where the rows are its columns.
    const std::ptrdiff_t across = orientation >= 5 ? h : w;
    // For example, case 2 starts each row at its last pixel and steps left, and case 5 writes
    // stored row r down output column r.
    switch (orientation) {
        case 2:
            *step = -1;
            return r * across + w - 1;
        case 3:
            *step = -1;
            return (h - 1 - r) * across + w - 1;
        case 4:
            *step = 1;
            return (h - 1 - r) * across;
        case 5:
            *step = across;
            return r;
        case 6:
            *step = across;
            return h - 1 - r;
        case 7:
            *step = -across;
            return (w - 1) * across + h - 1 - r;
        case 8:
            *step = -across;
            return (w - 1) * across + r;
        default:
            *step = 1;
            return r * across;
    }
}

void PictureRowReducer::AddRow(const unsigned char* pixels, int channels) {
    // Rows beyond the source height are ignored.
    if (rowsAdded >= source.y) {
        return;
    }
    if (source == target) {
        std::ptrdiff_t step = 1;
        std::ptrdiff_t at = RowStart(rowsAdded, &step);
        unsigned char* rgb = image.GetData();
        unsigned char* a = alpha ? image.GetAlpha() : nullptr;
        // A plain memcpy is only possible for three-byte rows that run left to right; the output
        // alpha is then 255, which keeps opaque true.
        if (channels == 3 && step == 1) {
            std::memcpy(rgb + 3 * at, pixels, static_cast<std::size_t>(target.x) * 3);
            if (a) {
                std::memset(a + at, 255, static_cast<std::size_t>(target.x));
            }
        } else {
            for (int x = 0; x < target.x; ++x, pixels += channels, at += step) {
                rgb[3 * at] = pixels[0];
                rgb[3 * at + 1] = pixels[1];
                rgb[3 * at + 2] = pixels[2];
                if (a) {
                    const unsigned char v = channels == 4 ? pixels[3] : 255;
                    opaque = opaque && v == 255;
                    a[at] = v;
                }
            }
        }
        ++rowsAdded;
        return;
    }
    std::uint32_t* s = sums.data();
    if (channels == 3) {
        for (int x = 0; x < source.x; ++x, pixels += 3) {
            std::uint32_t* t = s + 4 * column[x];
            t[0] += pixels[0];
            t[1] += pixels[1];
            t[2] += pixels[2];
            // RGB rows add 255 per pixel, so their averaged alpha comes out fully opaque.
            t[3] += 255;
        }
    } else {
        for (int x = 0; x < source.x; ++x, pixels += 4) {
            std::uint32_t* t = s + 4 * column[x];
            t[0] += pixels[0];
            t[1] += pixels[1];
            t[2] += pixels[2];
            t[3] += pixels[3];
        }
    }
    ++rowsAdded;
    ++rowsInTargetRow;
    // With a source height of 5 and a target height of 2, rowsAdded 1 to 5 gives 0,0,1,1,2. Target
    // row 0 is emitted after 3 rows and target row 1 after 2 more.
    const long long nextTargetRow = static_cast<long long>(rowsAdded) * target.y / source.y;
    if (rowsAdded == source.y || nextTargetRow != targetRow) {
        EmitTargetRow();
    }
}

void PictureRowReducer::EmitTargetRow() {
    std::ptrdiff_t step = 1;
    std::ptrdiff_t at = RowStart(targetRow, &step);
    unsigned char* rgb = image.GetData();
    unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    // A multiplication by the reciprocal, not four divisions a pixel: the
    // divisions took longer than the rest of the reduction.
    const float perRow = 1.0f / static_cast<float>(rowsInTargetRow);
    for (int x = 0; x < target.x; ++x, at += step) {
        // scale is 1 over the box's pixel count. For 3 columns by 3 rows, a sum of 900 gives 100,
        // and the added 0.5 rounds to the nearest value.
        const float scale = columnShare[x] * perRow;
        std::uint32_t* t = &sums[4 * static_cast<std::size_t>(x)];
        unsigned char* out = rgb + 3 * at;
        out[0] = static_cast<unsigned char>(static_cast<float>(t[0]) * scale + 0.5f);
        out[1] = static_cast<unsigned char>(static_cast<float>(t[1]) * scale + 0.5f);
        out[2] = static_cast<unsigned char>(static_cast<float>(t[2]) * scale + 0.5f);
        if (a) {
            const auto v = static_cast<unsigned char>(static_cast<float>(t[3]) * scale + 0.5f);
            opaque = opaque && v == 255;
            a[at] = v;
        }
        // The sums are cleared so the next target row starts from zero.
        t[0] = t[1] = t[2] = t[3] = 0;
    }
    ++targetRow;
    rowsInTargetRow = 0;
}

wxImage PictureRowReducer::Finish() {
    if (!Complete()) {
        return wxImage();
    }
    // Pictures that may have transparency come with an alpha channel; an
    // opaque one is kept without, as the cheaper picture it is.
    if (alpha && opaque) {
        image.ClearAlpha();
    }
    // The reducer drops its own reference, so its pixels are released along with the result.
    wxImage done = image;
    image = wxImage();
    return done;
}

std::uint64_t PictureRowReducer::BytesFor(wxSize sourceSize, wxSize targetSize) {
    // Negative sizes count as zero. The 24 bytes per target column are a count, four sums and a
    // share.
    const auto sw = static_cast<std::uint64_t>(std::max(0, sourceSize.x));
    const auto tw = static_cast<std::uint64_t>(std::max(0, targetSize.x));
    const auto th = static_cast<std::uint64_t>(std::max(0, targetSize.y));
    // The picture with alpha, the column table, and counts and sums a column.
    return tw * th * 4 + sw * 4 + tw * 24;
}

}  // namespace platform
