#pragma once

#include "shell/BasicWindow.h"

class LabelWindow;
class TextFormatToolBar;

// The Edit page: the label canvas with the text strip under it, the status
// bar, and the side panel with the galleries (themes and thumbnails) and the
// insert-from-file button.
class EditPanel : public BasicWindow {
public:
    EditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);
    ~EditPanel() override;

    LabelWindow* GetLabelWindow() const { return labelWindow; }
    TextFormatToolBar* GetTextStrip() const { return textStrip; }

    // Label type id (ID_LABEL_TYPE_FIRST..LAST) or -1 for the clip-art themes.
    void FillThemeList(int labelTypeId);
    void SelectBackgroundGallery(int labelTypeId);
    void ShowGallery(int subMode);
    void SetTool(int subMode);
    void ShowTheme(int themeIndex);
    // Makes the galleries show backgrounds (ID_TOOL_BACKGROUND) or clip-art (ID_TOOL_IMAGE).
    void SetCurrentGallery(int content);

    // The label type id and 1-based template number the galleries and the
    // Print page were prepared for; -1 and 0 before the first label.
    int labelType = -1;
    int templateNumber = 0;
    int currentTheme = -1;

private:
    LabelWindow* labelWindow = nullptr;        // owned by the window tree
    TextFormatToolBar* textStrip = nullptr;    // owned by the window tree
};
