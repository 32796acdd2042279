#include "workspace/LabelWindow.h"

LabelWindow::LabelWindow(LabelView* boundView, wxWindow* parent, const wxPoint& pos,
                         const wxSize& size, long style)
    : BasicWindow(parent, wxID_ANY, pos, size, style), view(boundView), resizeTimer(this) {}

LabelWindow::~LabelWindow() { resizeTimer.Stop(); }

void LabelWindow::RedrawLabel() {}
wxSize LabelWindow::GetCanvasPictureSize() const {
    return canvasBitmap ? canvasBitmap->GetSize() : wxSize(0, 0);
}
void LabelWindow::SetupCanvas(bool) {}
void LabelWindow::ResetInsertPosition() {}
void LabelWindow::SetSelectedObject(LabelObject*) {}
void LabelWindow::ResizeCanvas(const wxSize&) {}
void LabelWindow::ClearCanvas() {}
void LabelWindow::DrawCanvas(wxDC&) {}
void LabelWindow::GetCanvasOrigin(int* x, int* y) const {
    *x = 0;
    *y = 0;
}
void LabelWindow::AdvanceInsertPosition() {}
void LabelWindow::InsertText() {}
void LabelWindow::RenderBackground() {}
std::unique_ptr<wxBitmap> LabelWindow::RenderToBitmap(const wxRect&) { return nullptr; }
void LabelWindow::RenderForPrint(wxDC*, wxRect*) {}
