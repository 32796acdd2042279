#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>
#include <vector>

// A horizontal tool strip that draws itself: its background picture (own
// size or stretched), then its tools, left to right and vertically centred.
// Tools are child controls (picture buttons, static pictures, combo boxes,
// spin buttons) and separators of `GetToolSeparation` pixels. The subset of
// the toolkit's tool bar that the pages use, with one difference that
// matters: removing a tool never destroys its control.
class BasicToolBar : public wxControl {
public:
    BasicToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~BasicToolBar() override;

    // Appends a control (a child of this strip) as a tool.
    void AddControl(wxControl* control);
    void AddSeparator();
    // Takes the tool of the control with `id` off the strip; the control is
    // kept (neither hidden nor destroyed). False when there is no such tool.
    bool RemoveTool(int id);
    // Takes the tool at `pos` off the strip, keeping its control if it has one.
    bool DeleteToolByPos(size_t pos);
    size_t GetToolsCount() const;
    // Places the tools; call after adding or removing tools.
    bool Realize();
    void SetToolSeparation(int separation);
    int GetToolSeparation() const;
    void SetToolBitmapSize(const wxSize& size);

    void SetBackgroundBitmap(const wxBitmap& bitmap);
    void DrawBackground(wxDC& dc, const wxRect& rect);
    void PaintBackground(wxDC& dc);

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;

private:
    struct Tool {
        wxControl* control = nullptr;  // null for a separator; owned by the window tree
    };
    std::vector<Tool> tools;
    int separation = 10;
    wxSize toolBitmapSize;
};
