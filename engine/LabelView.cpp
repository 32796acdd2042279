#include "engine/LabelView.h"

#include <wx/window.h>

#include "engine/LabelCanvas.h"
#include "engine/LabelDocumentHost.h"

wxIMPLEMENT_DYNAMIC_CLASS(LabelView, wxView);

wxBEGIN_EVENT_TABLE(LabelView, wxView) wxEND_EVENT_TABLE()

    namespace {
    LabelCanvas* TheCanvas() {
        LabelDocumentHost* host = LabelDocumentHost::Get();
        return host ? host->GetCanvas() : nullptr;
    }

}  // namespace

LabelView::~LabelView() {
    // A view deleted without closing (the older document's, or a failed
    // open's) must not leave the canvas pointing at it.
    LabelCanvas* labelCanvas = TheCanvas();
    if (labelCanvas && labelCanvas->GetView() == this) {
        labelCanvas->SetView(nullptr);
    }
}

void LabelView::OnDraw(wxDC*) {}

void LabelView::OnUpdate(wxView*, wxObject*) {
    if (canvas) {
        canvas->Refresh(true);
    }
}

bool LabelView::OnCreate(wxDocument*, long) {
    if (LabelDocumentHost* host = LabelDocumentHost::Get()) {
        frame = host->GetMainFrame();
        if (LabelCanvas* labelCanvas = host->GetCanvas()) {
            canvas = labelCanvas->GetWindow();
            labelCanvas->SetView(this);
        }
    }
    SetFrame(frame);
    Activate(true);
    return true;
}

bool LabelView::OnClose(bool) {
    if (GetDocument() && !GetDocument()->Close()) {
        return false;
    }
    // The canvas may already show a newer document's view; that one stays.
    LabelCanvas* labelCanvas = TheCanvas();
    if (labelCanvas && labelCanvas->GetView() == this) {
        if (canvas) {
            canvas->ClearBackground();
        }
        labelCanvas->SetView(nullptr);
    }
    canvas = nullptr;
    SetFrame(nullptr);
    Activate(false);
    return true;
}
