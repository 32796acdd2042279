#pragma once

#include <wx/control.h>

#include <vector>

#include "widgets/Skinned.h"

extern template class Skinned<wxControl>;

// A horizontal tool strip that draws itself: its parent's skin, its
// background picture (own size or stretched), then its tools over that, left
// to right and vertically centred. Tools are child controls (picture buttons,
// static pictures, combo boxes, spin buttons) and separators of
// `GetToolSeparation` pixels. The subset of the toolkit's tool bar that the
// pages use, with one difference that matters: removing a tool never destroys
// or hides its control.
class BasicToolBar : public Skinned<wxControl> {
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
    // Places the tools and makes the strip at least as big as they need;
    // call after adding or removing tools.
    bool Realize();
    void SetToolSeparation(int separation);
    int GetToolSeparation() const;
    void SetToolBitmapSize(const wxSize& size);

    // Draws what lies under `rect`: the parent's skin, then the part of the
    // background picture that falls into it.
    void DrawBackground(wxDC& dc, const wxRect& rect) override;

    // Places the tools again and repaints the whole strip.
    void OnSize(wxSizeEvent& event);

protected:
    wxSize DoGetBestClientSize() const override;

private:
    struct Tool {
        wxControl* control = nullptr;  // null for a separator; owned by the window tree
    };
    void LayoutTools();

    std::vector<Tool> tools;
    int separation = 10;
    wxSize toolBitmapSize;

    wxDECLARE_EVENT_TABLE();
};
