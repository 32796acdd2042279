/*
 * Static picture built on the toolkit's generic implementation, created with the given arguments
 * under the window name "message".
 */
#include "shell/BasicStaticBitmap.h"

BasicStaticBitmap::BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticBitmap(parent, id, bitmap, pos, size, style, "message") {}

BasicStaticBitmap::~BasicStaticBitmap() = default;
