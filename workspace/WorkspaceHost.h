#pragma once

class EditPanel;
class LabelWindow;
class PrintPanel;
class TopBarPanel;
class wxDocManager;
class wxWindow;

// The current mode: ID_MODE_LABELS, ID_MODE_EDIT or ID_MODE_PRINT. Changed
// only by the frame's mode switch.
extern int currentMode;

// What the pages, the canvas and the printout need from the frame that holds
// them: the frame window (a parent for dialogs and previews), the documents,
// the top bar with its strips, the pages and the canvas. The workspace
// declares it; the main frame implements it and hands itself to the pages it
// builds, which hand it on to the canvas, the print view and the printouts,
// so the pages never reach up into the application.
class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;

    // The frame itself.
    virtual wxWindow* GetHostWindow() = 0;
    virtual wxDocManager* GetDocManager() const = 0;
    // None of these is owned by the caller; each is null until built.
    virtual TopBarPanel* GetTopBar() const = 0;
    virtual wxWindow* GetCurrentPage() const = 0;
    virtual EditPanel* GetEditPage() const = 0;
    virtual PrintPanel* GetPrintPage() const = 0;
    virtual LabelWindow* GetLabelWindow() const = 0;
    // Whether the frame has reached the size it keeps for the session (under a
    // window manager: framed and maximised); the canvas is fitted to the size
    // it is seen at from then on.
    virtual bool HasSettled() const = 0;
    // The next switch to Print mode applies the page layout.
    virtual void SetPrintPending(bool pending) = 0;
};
