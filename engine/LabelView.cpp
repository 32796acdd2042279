#include "engine/LabelView.h"

#include <wx/window.h>

#include "engine/LabelDocumentHost.h"

wxIMPLEMENT_DYNAMIC_CLASS(LabelView, wxView);

wxBEGIN_EVENT_TABLE(LabelView, wxView) wxEND_EVENT_TABLE()

    LabelView::~LabelView() {
    // A view deleted without closing (the older document's, or a failed
    // open's) must not leave the canvas pointing at it.
    LabelDocumentHost* host = LabelDocumentHost::Get();
    if (host && host->GetCanvasView() == this) {
        host->SetCanvasView(nullptr);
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
        canvas = host->GetCanvasWindow();
        host->SetCanvasView(this);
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
    LabelDocumentHost* host = LabelDocumentHost::Get();
    if (host && host->GetCanvasView() == this) {
        if (canvas) {
            canvas->ClearBackground();
        }
        host->SetCanvasView(nullptr);
    }
    canvas = nullptr;
    SetFrame(nullptr);
    Activate(false);
    return true;
}
