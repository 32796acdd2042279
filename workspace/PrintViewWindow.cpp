#include "workspace/PrintViewWindow.h"

PrintViewWindow::PrintViewWindow(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                 long style)
    : BasicWindow(parent, wxID_ANY, pos, size, style) {}

PrintViewWindow::~PrintViewWindow() = default;

void PrintViewWindow::SetLabelPicture(const wxBitmap& bitmap) {
    labelPicture = std::make_unique<wxBitmap>(bitmap);
}
void PrintViewWindow::SetShapePicture(const wxBitmap& bitmap) {
    shapePicture = std::make_unique<wxBitmap>(bitmap);
}
void PrintViewWindow::SetLayout(const PageLayout&) {}
void PrintViewWindow::RefreshLabelButtons() {}
void PrintViewWindow::FreeLabels() {}
