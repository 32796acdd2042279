/*
 * Keeps one text per field and an optional list of widths, and works out each field's rectangle
 * from the current client width whenever it is asked. Painting goes through DrawFields, which
 * draws nothing until a background picture is set. The setters for fields, widths and texts
 * refresh the bar; SetBackgroundBitmap does not. The picture is scaled to each field through the
 * skin member.
 */
#include "widgets/BasicStatusBar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

BasicStatusBar::BasicStatusBar(wxWindow* parent, wxWindowID id, long style)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxBORDER_NONE,
                wxDefaultValidator, ""),
      texts(1) {
    // With no minimum height set yet, the best size gives a height of one character line plus 6
    // pixels.
    SetInitialSize(wxDefaultSize);
}

BasicStatusBar::~BasicStatusBar() = default;

void BasicStatusBar::SetFieldsCount(int count) {
    // A zero or negative count leaves one field. Growing adds empty texts and shrinking drops the
    // last ones. Widths are cleared because their count would no longer match.
    texts.resize(count > 0 ? static_cast<size_t>(count) : 1);
    widths.clear();
    Refresh();
}

int BasicStatusBar::GetFieldsCount() const {
    return static_cast<int>(texts.size());
}

void BasicStatusBar::SetStatusWidths(int count, const int* newWidths) {
    widths.clear();
    // The old widths are cleared even when the new ones are rejected, so a wrong count falls back
    // to equal shares.
    if (newWidths != nullptr && count == GetFieldsCount()) {
        widths.assign(newWidths, newWidths + count);
    }
    Refresh();
}

void BasicStatusBar::SetStatusText(const wxString& text, int field) {
    // A field out of range is ignored without a repaint.
    if (field >= 0 && field < GetFieldsCount()) {
        texts[static_cast<size_t>(field)] = text;
        Refresh();
    }
}

wxString BasicStatusBar::GetStatusText(int field) const {
    return field >= 0 && field < GetFieldsCount() ? texts[static_cast<size_t>(field)] : wxString();
}

bool BasicStatusBar::GetFieldRect(int field, wxRect& rect) const {
    const int count = GetFieldsCount();
    if (field < 0 || field >= count) {
        return false;
    }
    const wxSize client = GetClientSize();
    int x = 0;
    int width = 0;
    if (widths.empty()) {
        // Equal shares; the last field takes what the division leaves over.
        const int share = client.x / count;
        x = share * field;
        width = field == count - 1 ? client.x - x : share;
    } else {
        // Zero and positive widths add to the fixed total; each negative width adds its size to
        // the count of parts.
        int fixed = 0;
        int parts = 0;
        for (int w : widths) {
            if (w >= 0) {
                fixed += w;
            } else {
                parts -= w;
            }
        }
        // Example: widths {50, -1, -2} in a client 200 wide give fixed 50, parts 3 and rest 150.
        // Field 2 then starts at 100 and is 150 * 2 / 3 = 100 wide.
        const int rest = std::max(0, client.x - fixed);
        // Each field starts where the one before it ended, so the walk sums every width up to the
        // requested field.
        for (int i = 0; i <= field; ++i) {
            const int w = widths[static_cast<size_t>(i)];
            x += width;
            width = w >= 0 ? w : (parts > 0 ? rest * -w / parts : 0);
        }
    }
    rect = wxRect(x, 0, std::max(0, width), client.y);
    return true;
}

void BasicStatusBar::SetMinHeight(int height) {
    // The -1 leaves the minimum width unset. The cached best size is dropped so that the new
    // minimum counts.
    SetMinSize(wxSize(-1, height));
    InvalidateBestSize();
}

wxSize BasicStatusBar::DoGetBestClientSize() const {
    // A width of 0 leaves the width to the owner.
    return wxSize(0, std::max(GetMinSize().y, GetCharHeight() + 6));
}

void BasicStatusBar::SetBackgroundBitmap(const wxBitmap& bitmap) {
    backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
}

void BasicStatusBar::DrawFields(wxDC& dc) {
    if (backgroundBitmap == nullptr) {
        return;
    }
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int i = 0; i < GetFieldsCount(); ++i) {
        wxRect r;
        GetFieldRect(i, r);
        // Empty fields, such as shares of a very narrow bar, are skipped along with their text.
        if (r.IsEmpty()) {
            continue;
        }
        dc.DrawRectangle(r);
        // The picture is scaled to the whole field but shown inset, so a strip
        // of it at the right and bottom edges is cut off.
        const wxBitmap* scaled = skin.Scaled(*backgroundBitmap, r.GetSize(), false);
        // Example: a 100 by 20 field shows the top left 96 by 15 of its scaled picture at (x + 2,
        // y + 3).
        const int w = r.width - 4;
        const int h = r.height - 5;
        if (scaled != nullptr && w > 0 && h > 0) {
            wxMemoryDC memory;
            memory.SelectObjectAsSource(*scaled);
            dc.Blit(r.x + 2, r.y + 3, w, h, &memory, 0, 0, wxCOPY, false);
            memory.SelectObject(wxNullBitmap);
        }
        // With the transparent background mode, the text lies over the picture at the field's
        // corner.
        dc.DrawText(texts[static_cast<size_t>(i)], r.x, r.y);
    }
    dc.SetBrush(oldBrush);
}

void BasicStatusBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawFields(dc);
}

// Fields follow the width; the owner places the bar, so nothing else happens.
void BasicStatusBar::OnSize(wxSizeEvent&) {
    Refresh();
}

// The paint handler draws every field; clearing first would flicker.
void BasicStatusBar::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicStatusBar, wxControl)
    EVT_PAINT(BasicStatusBar::OnPaint)
    EVT_SIZE(BasicStatusBar::OnSize)
    EVT_ERASE_BACKGROUND(BasicStatusBar::OnEraseBackground)
wxEND_EVENT_TABLE()
