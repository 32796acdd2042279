#include "workspace/TextFormatToolBar.h"

TextFormatToolBar::TextFormatToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : BasicToolBar(parent, id, pos, size, style) {}

TextFormatToolBar::~TextFormatToolBar() = default;

void TextFormatToolBar::SetTool(int) {}
void TextFormatToolBar::RemoveTextControls() {}
