#include "workspace/EditPanel.h"

#include "workspace/LabelWindow.h"
#include "workspace/TextFormatToolBar.h"

EditPanel::EditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
    : BasicWindow(parent, id, pos, size, style) {
    labelWindow = new LabelWindow(nullptr, this);
    textStrip = new TextFormatToolBar(this, 6002);
}

EditPanel::~EditPanel() = default;

void EditPanel::FillThemeList(int) {}
void EditPanel::SelectBackgroundGallery(int) {}
void EditPanel::ShowGallery(int) {}
void EditPanel::SetTool(int) {}
void EditPanel::ShowTheme(int) {}
void EditPanel::SetCurrentGallery(int) {}
