/*
 * Keeps one text per status field, starting with a single field. Writes to a field out of range
 * are ignored and reads of one give an empty string; the background picture is an owned copy.
 */
#include "shell/BasicStatusBar.h"

BasicStatusBar::BasicStatusBar(wxWindow* parent, wxWindowID id, long style)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxBORDER_NONE,
                wxDefaultValidator, ""),
      texts(1) {}

BasicStatusBar::~BasicStatusBar() = default;

// A count of zero or less still leaves one field; growing adds empty texts and shrinking drops the
// last ones, so going from 3 fields to 1 keeps only field 0.
void BasicStatusBar::SetFieldsCount(int count) { texts.resize(count > 0 ? count : 1); }
int BasicStatusBar::GetFieldsCount() const { return static_cast<int>(texts.size()); }
void BasicStatusBar::SetStatusText(const wxString& text, int field) {
    if (field >= 0 && field < GetFieldsCount()) {
        texts[field] = text;
    }
}
wxString BasicStatusBar::GetStatusText(int field) const {
    return field >= 0 && field < GetFieldsCount() ? texts[field] : wxString();
}
// No field rectangle is ever reported, so callers get false for every field.
bool BasicStatusBar::GetFieldRect(int, wxRect&) const { return false; }
void BasicStatusBar::SetMinHeight(int height) { SetMinSize(wxSize(-1, height)); }
void BasicStatusBar::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}
void BasicStatusBar::DrawFields(wxDC&) {}
