/*
 * Builds the program's cursors and application icon from data compiled into it. Each cursor is a
 * 32 x 32 grid of characters, painted pixel by pixel into a wxImage whose mask colour marks the
 * clear pixels and whose options carry the hot spot. LoadCursorResource turns that image into a
 * cursor. The icon bundle decodes three embedded PNGs, registering the PNG handler on first use.
 */
#include "platform/CursorResources.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace platform {

namespace {

#include "platform/CursorResourceData.inc"

// Any colour other than black and white marks the transparent pixels.
constexpr unsigned char kClearR = 0, kClearG = 128, kClearB = 128;

// Any character other than 'X' (black) or '.' (white) gets the mask colour, so it shows as
// transparent.
wxImage CursorImage(const BuiltInCursor& cursor) {
    wxImage image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            switch (cursor.rows[y][x]) {
                case 'X':
                    image.SetRGB(x, y, 0, 0, 0);
                    break;
                case '.':
                    image.SetRGB(x, y, 255, 255, 255);
                    break;
                default:
                    image.SetRGB(x, y, kClearR, kClearG, kClearB);
                    break;
            }
        }
    }
    image.SetMaskColour(kClearR, kClearG, kClearB);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor.hotSpotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor.hotSpotY);
    return image;
}

// A PNG that fails to decode gives an invalid icon, which LoadIconResource still adds to the
// bundle.
wxIcon IconFromPng(const unsigned char* data, size_t size) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryInputStream stream(data, size);
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    wxIcon icon;
    if (image.IsOk()) {
        icon.CopyFromBitmap(wxBitmap(image));
    }
    return icon;
}

}  // namespace

// Names compare exactly, case included; the first matching entry wins.
wxImage LoadCursorImage(const wxString& name) {
    for (const BuiltInCursor& cursor : kBuiltInCursors) {
        if (name == cursor.name) {
            return CursorImage(cursor);
        }
    }
    return wxImage();
}

wxCursor LoadCursorResource(const wxString& name) {
    const wxImage image = LoadCursorImage(name);
    return image.IsOk() ? wxCursor(image) : wxCursor();
}

wxIconBundle LoadIconResource(const wxString& name) {
    wxIconBundle bundle;
    // Only this name has icons; any other gives an empty bundle.
    if (name != "IDI_VKICON48") {
        return bundle;
    }
    bundle.AddIcon(IconFromPng(kIcon16Png, sizeof kIcon16Png));
    bundle.AddIcon(IconFromPng(kIcon32Png, sizeof kIcon32Png));
    bundle.AddIcon(IconFromPng(kIcon48Png, sizeof kIcon48Png));
    return bundle;
}

}  // namespace platform
