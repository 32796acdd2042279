#pragma once

// Reading the pictures that background and picture objects carry, from a
// picture file or from the embedded resources, into the form the objects keep:
// a bitmap whose transparency, if any, is a mask. The label file stores only a
// mask, so an alpha channel is turned into one when the picture comes in, and
// the picture looks the same before a save and after the reload.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

// Where the name given to a picture-carrying object points.
enum PictureSourceKind {
    kPictureFromFile = 1,      // the name is a path
    kPictureFromResource = 2,  // the name is a resource name of the embedded bundle
};

// The bitmap type of a picture file by the text after its last "." (the whole
// name when there is none), lower-cased: bmp, gif, png, jpg, jpeg, tif, tiff.
// wxBITMAP_TYPE_INVALID for anything else.
wxBitmapType GetPictureFileType(const wxString& path);

// The picture named by `name`, or null when there is none to keep: an unknown
// extension or source kind (reported in a "File Error" box), or a file or
// resource that cannot be read (the library reports that one itself).
std::unique_ptr<wxBitmap> LoadPicture(const wxString& name, int sourceKind);

// The picture of a file the user chose, in the form LoadPicture gives,
// reduced on loading when it is larger than the label can use; null when the
// file is refused (unknown type, unreadable, or too costly to decode and make
// into that form, one budget covering both), and then `refusal` (may be null)
// says why in the words the user is shown.
std::unique_ptr<wxBitmap> ReadUserPictureFile(const wxString& path, wxString* refusal);

// `picture` with the transparency of its alpha channel as a mask (alpha below
// half is transparent) and no alpha; any other picture is returned as it is.
wxBitmap WithAlphaAsMask(const wxBitmap& picture);

// A bitmap with the colours of `colours` and a mask that is opaque exactly
// where `opacity` (same size) is white (255, 255, 255). Any alpha or mask of
// `colours` is ignored.
wxBitmap MakeMaskedBitmap(const wxImage& colours, const wxImage& opacity);

// White where the picture is opaque, black where it is transparent: the
// opacity of an image with a mask or alpha, all white for one with neither.
wxImage OpacityOf(const wxImage& image);
// The same at another size, each pixel taken from the one under its centre
// (nearest neighbour), so it stays exactly black and white.
wxImage OpacityOf(const wxImage& image, const wxSize& size);
