/*
 * Keeps the strip's tools as an ordered list of control pointers, with null standing for a
 * separator. Removing a tool drops only the list entry, so the control stays with its parent
 * window. Spacing, picture size and the background picture are stored for drawing.
 */
#include "shell/BasicToolBar.h"

#include <wx/dc.h>

BasicToolBar::BasicToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "toolbar") {}

BasicToolBar::~BasicToolBar() = default;

void BasicToolBar::AddControl(wxControl* control) { tools.push_back(Tool{control}); }
// A default Tool has a null control, which marks it as a separator.
void BasicToolBar::AddSeparator() { tools.push_back(Tool{}); }

// Only the first tool whose control has this id is removed; separators are skipped because they
// have no control.
bool BasicToolBar::RemoveTool(int id) {
    for (auto it = tools.begin(); it != tools.end(); ++it) {
        if (it->control != nullptr && it->control->GetId() == id) {
            tools.erase(it);
            return true;
        }
    }
    return false;
}

// Positions count separators too: with [button, separator, combo], position 1 removes the
// separator and position 3 returns false.
bool BasicToolBar::DeleteToolByPos(size_t pos) {
    if (pos >= tools.size()) {
        return false;
    }
    tools.erase(tools.begin() + static_cast<std::ptrdiff_t>(pos));
    return true;
}

size_t BasicToolBar::GetToolsCount() const { return tools.size(); }
// Always reports success without moving any control.
bool BasicToolBar::Realize() { return true; }
void BasicToolBar::SetToolSeparation(int value) { separation = value; }
int BasicToolBar::GetToolSeparation() const { return separation; }
void BasicToolBar::SetToolBitmapSize(const wxSize& size) { toolBitmapSize = size; }

void BasicToolBar::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}
void BasicToolBar::DrawBackground(wxDC&, const wxRect&) {}
void BasicToolBar::PaintBackground(wxDC& dc) {
    DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}
