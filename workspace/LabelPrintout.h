#pragma once

#include <wx/prntbase.h>

class WorkspaceHost;

// The one page of a print, a test print or the preview: every label of the
// Print page's view that is not hidden, at its calibrated place, drawn by the
// label canvas's print renderer; or, for the test print, a black 10 mm square
// at the paper's corner and every such label's outline. Everything is read
// when the page is drawn, so a preview always shows the current state.
class LabelPrintout : public wxPrintout {
public:
    // `host` is the frame whose canvas and Print page are printed; without
    // one (null) the page stays blank.
    LabelPrintout(WorkspaceHost* host, const wxString& title);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    void RenderPage(wxDC& dc);

private:
    WorkspaceHost* const host;  // not owned; may be null
};
