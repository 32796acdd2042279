/*
 * Lays a row of controls and separators out from left to right, centring each control vertically,
 * and draws the skin behind them. A separator is an entry without a control and takes up the
 * separation width. Realize grows the bar to fit its tools and places them, and OnSize places them
 * again on every resize. Adding or removing tools moves nothing until one of those runs.
 */
#include "widgets/BasicToolBar.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

#include <algorithm>

BasicToolBar::BasicToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : Skinned(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "toolbar") {
    SetAutoLayout(true);
    SetInitialSize(size);
}

BasicToolBar::~BasicToolBar() = default;

void BasicToolBar::AddControl(wxControl* control) {
    if (control != nullptr) {
        // Null controls are ignored, so an entry without a control is always a separator.
        tools.push_back(Tool{control});
    }
}

void BasicToolBar::AddSeparator() {
    tools.push_back(Tool{});
}

bool BasicToolBar::RemoveTool(int id) {
    for (auto it = tools.begin(); it != tools.end(); ++it) {
        // Only the first control with the id is removed. Separators have no control, so they never
        // match.
        if (it->control != nullptr && it->control->GetId() == id) {
            tools.erase(it);
            return true;
        }
    }
    return false;
}

bool BasicToolBar::DeleteToolByPos(size_t pos) {
    if (pos >= tools.size()) {
        return false;
    }
    tools.erase(tools.begin() + static_cast<std::ptrdiff_t>(pos));
    return true;
}

size_t BasicToolBar::GetToolsCount() const {
    return tools.size();
}

bool BasicToolBar::Realize() {
    // The best size follows the tools' current sizes, so the cached value is dropped first.
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    const wxSize now = GetSize();
    // The bar only grows, in each dimension separately, and a larger bar keeps its size.
    if (now.x < best.x || now.y < best.y) {
        SetSize(std::max(now.x, best.x), std::max(now.y, best.y));
    }
    LayoutTools();
    Refresh();
    return true;
}

void BasicToolBar::SetToolSeparation(int value) {
    // A negative value counts as zero. It takes effect at the next Realize or resize.
    separation = std::max(0, value);
}
int BasicToolBar::GetToolSeparation() const {
    return separation;
}
void BasicToolBar::SetToolBitmapSize(const wxSize& size) {
    toolBitmapSize = size;
}

wxSize BasicToolBar::DoGetBestClientSize() const {
    wxSize best(0, 0);
    for (const Tool& tool : tools) {
        if (tool.control == nullptr) {
            // Example: controls 24 and 30 wide with one separator and a separation of 8 give a
            // best width of 62.
            best.x += separation;
        } else {
            const wxSize size = tool.control->GetSize();
            best.x += size.x;
            best.y = std::max(best.y, size.y);
        }
    }
    return best;
}

void BasicToolBar::LayoutTools() {
    const int height = GetClientSize().y;
    int x = 0;
    for (const Tool& tool : tools) {
        if (tool.control == nullptr) {
            x += separation;
            continue;
        }
        const wxSize size = tool.control->GetSize();
        // Example: in a bar 30 high, a control 20 high goes at y 5. A control taller than the bar
        // gets a negative y.
        tool.control->Move(x, (height - size.y) / 2);
        x += size.x;
    }
}

void BasicToolBar::DrawBackground(wxDC& dc, const wxRect& rect) {
    // The strip itself is transparent where its picture does not cover it.
    PaintParentSkin(*this, dc, rect);
    // The bar's own picture goes over the parent's skin.
    skin.Draw(dc, rect, backgroundBitmap.get(), GetClientSize(), stretch, true);
}

void BasicToolBar::OnSize(wxSizeEvent& event) {
    // The controls are placed again for the new height before the repaint. Skip lets the base
    // class handle the size as well.
    LayoutTools();
    Refresh();
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicToolBar, Skinned<wxControl>)
    EVT_SIZE(BasicToolBar::OnSize)
wxEND_EVENT_TABLE()
