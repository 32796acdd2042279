/*
 * Stores the three pictures of a picture button. The constructor takes the normal picture and
 * always adds a borderless style, the setters replace the normal and selected pictures, and the
 * spare picture lives in its own heap copy so a caller can tell whether one was ever set.
 */
#include "shell/BasicBitmapButton.h"

BasicBitmapButton::BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "button"),
      normalBitmap(bitmap) {}

BasicBitmapButton::~BasicBitmapButton() = default;

void BasicBitmapButton::SetBitmapLabel(const wxBitmap& bitmap) { normalBitmap = bitmap; }
void BasicBitmapButton::SetBitmapSelected(const wxBitmap& bitmap) { selectedBitmap = bitmap; }
wxBitmap BasicBitmapButton::GetBitmapLabel() const { return normalBitmap; }
wxBitmap BasicBitmapButton::GetBitmapSelected() const { return selectedBitmap; }

void BasicBitmapButton::SetSpareBitmap(const wxBitmap& bitmap) {
    // Each call replaces the previous spare copy; GetSpareBitmap stays null until the first call.
    spareBitmap = std::make_unique<wxBitmap>(bitmap);
}
