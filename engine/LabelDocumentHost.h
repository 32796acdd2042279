#pragma once

#include <wx/string.h>

class LabelCanvas;
class wxWindow;

// What the label document and its view need from the windows around them: the
// main frame (title, cursor, flags, mode), the label canvas and the Edit,
// Print and top-bar pages that it switches to a loaded label. The engine declares
// it; the main frame implements it and registers itself at start-up; tests
// register a fake that records the calls.
//
// Label type ids are the Labels page's command ids (6080 plus the type);
// template numbers are 1-based.
class LabelDocumentHost {
public:
    virtual ~LabelDocumentHost() = default;

    // The registered host, or null (tools and tests of the file format alone).
    static LabelDocumentHost* Get();
    // Registers `host` (not owned; null unregisters) and returns the previous one.
    static LabelDocumentHost* Set(LabelDocumentHost* host);

    // --- main frame -------------------------------------------------------------
    // The frame the views are shown in; null when there is none.
    virtual wxWindow* GetMainFrame() = 0;
    // The program's window title, to which " : " and the document title are added.
    virtual wxString GetWindowTitle() = 0;
    virtual void SetFrameTitle(const wxString& title) = 0;
    // The wait cursor while true, the arrow otherwise.
    virtual void SetBusyCursor(bool busy) = 0;
    // Repaints the whole frame at once, so the screen is current before a wait.
    virtual void RepaintNow() = 0;
    virtual void SetDocumentOpened(bool opened) = 0;
    virtual void SetDocumentOpenFailed(bool failed) = 0;
    // The next switch to Print mode applies the page layout.
    virtual void SetPrintPending(bool pending) = 0;
    virtual bool IsEditPageShown() = 0;
    // Switches to Edit mode and paints the Edit page at once.
    virtual void ShowEditPage() = 0;

    // --- label canvas -----------------------------------------------------------
    // The one label canvas (not owned); null before it exists.
    virtual LabelCanvas* GetCanvas() = 0;

    // --- Edit page --------------------------------------------------------------
    // The label type id and template number the galleries and the Print page
    // were last prepared for.
    virtual int GetRecordedLabelTypeId() = 0;
    virtual int GetRecordedTemplateNumber() = 0;
    virtual void RecordLabelType(int typeId, int templateNumber) = 0;
    virtual void FillThemeList(int typeId) = 0;
    virtual void SelectBackgroundGallery(int typeId) = 0;

    // --- Print page -------------------------------------------------------------
    virtual void FillLayoutList(int typeId) = 0;
    // `templateIndex` is 0-based.
    virtual void SetTemplate(int typeId, int templateIndex) = 0;
    // Releases every label of the page view.
    virtual void FreeLabels() = 0;
    virtual void ResetCalibration() = 0;

    // --- top bar ----------------------------------------------------------------
    // Makes the background tool the active, latched one.
    virtual void SelectBackgroundTool() = 0;
};
