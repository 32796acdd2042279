/*
 * Static text built on the toolkit's generic implementation, which draws its label itself, under
 * the window name "message".
 */
#include "shell/BasicStaticText.h"

BasicStaticText::BasicStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style, "message") {}

BasicStaticText::~BasicStaticText() = default;
