#pragma once

#include "shell/BasicToolBar.h"

// The text tools under the canvas: font, alignment, direction, convex and
// concave arcs, turning and the arc radius. They are on the strip only in the
// text sub-mode; their controls live as long as the strip.
class TextFormatToolBar : public BasicToolBar {
public:
    TextFormatToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~TextFormatToolBar() override;

    // Places or removes the text controls for the sub-mode ID_TOOL_BACKGROUND,
    // ID_TOOL_TEXT or ID_TOOL_IMAGE.
    void SetTool(int subMode);
    void RemoveTextControls();
};
