#pragma once

#include <wx/docview.h>
#include <wx/gdicmn.h>

#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/Label.h"

class LabelObject;
class wxInputStream;
class wxOutputStream;

// A label document: one label, saved to and opened from a label file, and the
// bridge from the framework's new, open and save commands to the main frame,
// the canvas and the pages (through the registered LabelDocumentHost).
//
// The canvas's editor owns the objects the current document shows. When a
// newer document takes the canvas while this one stays open (it refused to
// close), this document keeps copies of its objects, so that saving it later
// still writes what the user made.
class LabelDoc : public wxDocument {
public:
    LabelDoc() = default;
    // Stops being the current document.
    ~LabelDoc() override;

    // Writes the label file; a failed write leaves the stream failed.
    std::ostream& SaveObject(std::ostream& stream) override;
    // Reads a label file and switches the workspace to it; a file that cannot
    // be loaded leaves the stream failed (its end alone does not).
    std::istream& LoadObject(std::istream& stream) override;
    bool OnSaveDocument(const wxString& filename) override;
    // Never fails: a file that cannot be opened raises the frame's open-failed
    // flag instead, and the frame discards this document.
    bool OnOpenDocument(const wxString& filename) override;
    bool OnNewDocument() override;

    Label& GetLabel() { return label; }
    // This document no longer shows its objects on the canvas and holds copies.
    bool KeepsOwnObjects() const { return keepsOwnObjects; }

protected:
    // Writes into a temporary file beside `file` and puts it in place only
    // when the whole label reached the disk: a failed save leaves the old
    // file, and the user hears why (a full disk, the system's reason).
    bool DoSaveDocument(const wxString& file) override;
    // Opens the file by the program's own conversion of its name and reports
    // a file that cannot be opened or read in the program's words.
    bool DoOpenDocument(const wxString& file) override;

private:
    // Writes the label and reports a label that cannot be written; a failure
    // of `out` itself is left to the caller to report.
    bool WriteLabel(wxOutputStream& out);
    bool ReadLabel(wxInputStream& in);
    void SetFrameTitle();
    // Asks the oldest document to close once the manager holds its maximum.
    void CloseOldestDocument();
    // Every other document still showing the editor's objects takes copies of
    // them: the editor is about to drop them for this document.
    void LetOtherDocumentsKeepObjects();
    void KeepOwnObjects();

    Label label;
    // The file DoOpenDocument reads while it reads it, for the message of a
    // label that does not load.
    wxString openingFile;
    // Copies of this document's objects once it no longer shows them; the
    // label's list then points at these.
    std::vector<std::unique_ptr<LabelObject>> keptObjects;
    bool keepsOwnObjects = false;
    // The canvas picture size the kept objects were placed on.
    wxSize keptCanvasSize;

    wxDECLARE_DYNAMIC_CLASS(LabelDoc);
};
