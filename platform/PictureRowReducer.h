#pragma once

// A picture reduced while it is decoded: the decoder hands over its rows top
// to bottom and keeps none of them, so a picture many times larger than the
// reduced one costs the reduced one and a row. Each target pixel is the
// average of the source pixels whose corners fall in it (a box filter).

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PictureRowReducer {
public:
    // Reduces rows of `source` to `target` (no larger on either side), both
    // as the rows are stored. With alpha the picture keeps the rows' alpha,
    // unless every pixel is opaque. `orientation` says how the rows lie in
    // the picture, as TIFF's Orientation tag does: 1, the top row first,
    // each from the left; 2 to 4, mirrored across, upside down, or mirrored
    // down; 5 to 8, the picture's columns (5: the left one first, each from
    // the top; 6: the right one first, from the top; 7: the right, from the
    // bottom; 8: the left, from the bottom). The reduced picture comes out
    // upright, `target` turned for 5 to 8. False when it cannot be allocated.
    bool Start(wxSize source, wxSize target, bool alpha, int orientation = 1);
    // The next row: the source's width in pixels of `channels` bytes each,
    // RGB (3) or RGBA (4).
    void AddRow(const unsigned char* pixels, int channels);
    bool Complete() const { return rowsAdded == source.y; }
    // The reduced picture once every row is in; invalid before.
    wxImage Finish();

    // What a reducer from `source` to `target` holds, in bytes, at most.
    static std::uint64_t BytesFor(wxSize source, wxSize target);

private:
    void EmitTargetRow();
    // Where the reduced row `row` starts in the upright picture, in pixels,
    // and the step from one of its pixels to the next.
    std::ptrdiff_t RowStart(int row, std::ptrdiff_t* step) const;

    wxSize source;
    wxSize target;
    bool alpha = false;
    int orientation = 1;
    bool opaque = true;
    int rowsAdded = 0;
    int targetRow = 0;
    int rowsInTargetRow = 0;
    wxImage image;
    // Per source column, the target column it falls in; per target column,
    // how many source columns fall in it and the sums of their channels.
    std::vector<std::uint32_t> column;
    std::vector<std::uint32_t> columnCount;
    std::vector<std::uint32_t> sums;
    std::vector<float> columnShare;  // 1 / columnCount
};

}  // namespace platform
