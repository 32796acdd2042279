#pragma once

#include <wx/docview.h>

class wxDC;
class wxWindow;

// The view of a label document: binds the document to the main frame and to
// the one label canvas, which shows whichever document was bound last. It
// draws nothing itself; the canvas does.
class LabelView : public wxView {
public:
    LabelView() = default;
    // Unbinds the canvas if it still shows this view.
    ~LabelView() override;

    void OnDraw(wxDC* dc) override;
    // Refreshes the canvas.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Binds the view to the main frame and the canvas, and activates it.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Asks the document to close (with its save prompt); on agreement clears
    // and unbinds the canvas when it shows this view, and deactivates.
    bool OnClose(bool deleteWindow) override;
    // The document sets the frame's title itself, in the program's form.
    void OnChangeFilename() override {}

    wxWindow* frame = nullptr;   // the main frame; not owned; kept after closing
    wxWindow* canvas = nullptr;  // the label canvas while bound; not owned

private:
    wxDECLARE_DYNAMIC_CLASS(LabelView);
    wxDECLARE_EVENT_TABLE();
};
