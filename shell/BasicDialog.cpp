/*
 * Routes dialog background painting through one hook: PaintBackground hands DrawBackground the
 * rectangle from (0, 0) to the context's size, and DrawBackground draws nothing here.
 */
#include "shell/BasicDialog.h"

#include <wx/dc.h>

BasicDialog::BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {}

BasicDialog::~BasicDialog() = default;

void BasicDialog::DrawBackground(wxDC&, const wxRect&) {}

void BasicDialog::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize())); }
