#pragma once

// Decoding a picture file the user chose for the label (not the embedded
// gallery pictures, which the program trusts). Such a file may be a camera's
// 50-megapixel photograph or a file made to exhaust the decoder, so it is
// decoded only through decoders that say the real size before they allocate
// and can be stopped: libjpeg for JPEG (at a reduced scale where the picture
// is larger than the label can use), libpng and libtiff a row at a time,
// reducing as they go, and gdk-pixbuf's loader for GIF and BMP. GUI thread
// only.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// The largest side a picture from a file keeps; larger pictures are reduced
// on loading, aspect kept. The largest label (a DVD-case insert, 278 mm wide)
// printed from 6000 pixels gets about 550 dpi, more than a printed photograph
// shows.
constexpr int kMaxUserPictureSide = 6000;
// What one decode may cost before the file is refused: memory for the
// decoder's pictures and tables, and processor time.
constexpr std::size_t kUserPictureMemoryBudget = std::size_t{1} << 30;
constexpr double kUserPictureCpuSeconds = 5.0;

enum class UserPictureRefusal {
    kNone,
    kUnreadable,  // missing, damaged, or not the type its extension says
    kTooLarge,    // decoding it would need more than the memory budget
    kTooSlow,     // decoding it would need more than the processor budget
};

struct UserPicture {
    // RGB, with alpha only where some pixel is not opaque; at most
    // kMaxUserPictureSide a side. Invalid when refused.
    wxImage image;
    UserPictureRefusal refusal = UserPictureRefusal::kNone;
    // The size the file holds, once its header has been read.
    wxSize fileSize;
};

// Processor time this thread has spent on one picture since the budget was
// made, against a limit: the decoding and every step after it until the
// picture can be placed count against the same budget.
class UserPictureBudget {
public:
    explicit UserPictureBudget(double seconds = kUserPictureCpuSeconds);
    bool Spent() const;
    // Asked after each piece of work of `pixels`: the clock is read once
    // every few hundred thousand pixels, not once a row of a picture one
    // pixel wide.
    bool SpentAfter(std::uint64_t pixels);

private:
    double start;
    double seconds;
    std::uint64_t sinceLastLook = 0;
};

// The picture of the file at `path`, decoded as `type` (JPEG, PNG, GIF, BMP
// or TIFF; any other type is unreadable), turned the right way up where the
// file says how it is stored (TIFF), within `budget`.
UserPicture DecodeUserPictureFile(const wxString& path, wxBitmapType type,
                                  UserPictureBudget& budget);
// The same within a budget of its own.
UserPicture DecodeUserPictureFile(const wxString& path, wxBitmapType type);

// What the user is told about a refused picture.
wxString UserPictureRefusalMessage(const UserPicture& picture);

}  // namespace platform
