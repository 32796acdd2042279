/*
 * Plays both the document host and the canvas, so code that reaches either one lands in the same
 * object. Each action call appends a fixed text to `calls`, in call order, and stores its argument
 * in a public field; queries return fields a test sets beforehand. Construction installs the
 * object as the current host through LabelDocumentHost::Set and keeps the host it replaced, and
 * destruction puts that one back. Hosts must therefore be destroyed in reverse order of creation.
 */
#pragma once

// A stand-in for the main frame, the canvas and the pages: it records every
// call the label document and view make, in order, and answers with values a
// test sets. The editor, the frame and the canvas window are real, so loaded
// objects live where they would in the program.

#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LabelCanvas.h"
#include "engine/LabelDocumentHost.h"
#include "engine/LabelEditor.h"

// GetCanvas returns this object, so canvas calls the document makes through the host land in the
// same `calls` list as the host calls.
class FakeDocumentHost : public LabelDocumentHost, public LabelCanvas {
public:
    FakeDocumentHost() {
        frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(800, 600));
        canvas = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(700, 500));
        editor = std::make_unique<LabelEditor>();
        // Set returns the host that was current, which is kept for the destructor.
        previous = LabelDocumentHost::Set(this);
    }
    ~FakeDocumentHost() override {
        LabelDocumentHost::Set(previous);
        // Objects first: a text object's control is a child of the canvas.
        editor.reset();
        // wxWindow::Destroy on a top-level window schedules its deletion, and the canvas panel
        // goes with it as its child.
        frame->Destroy();
    }

    // --- what the test sets ---
    wxString windowTitle = "Calvenor V2.5";
    wxSize canvasPictureSize{400, 300};
    bool editPageShown = false;
    // Read back by GetRecordedLabelTypeId and GetRecordedTemplateNumber and overwritten by
    // RecordLabelType, so the next query returns whatever type was last recorded.
    int recordedTypeId = 0;
    int recordedTemplate = 0;

    // --- what the document did ---
    std::vector<std::string> calls;
    wxString frameTitle;
    bool opened = false;
    bool openFailed = false;
    bool printPending = false;
    bool busy = false;
    LabelView* canvasView = nullptr;  // not owned

    // Matches whole entries only, so a call with arguments must be named with them exactly as
    // recorded.
    bool Called(const std::string& call) const {
        for (const std::string& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }

    wxWindow* GetMainFrame() override { return frame; }
    wxString GetWindowTitle() override { return windowTitle; }
    void SetFrameTitle(const wxString& title) override {
        frameTitle = title;
        // The title goes into the entry as UTF-8, so tests can compare it with std::string
        // literals.
        Record("SetFrameTitle " + title.utf8_string());
    }
    void SetBusyCursor(bool on) override {
        busy = on;
        Record(on ? "BusyCursor" : "ArrowCursor");
    }
    void RepaintNow() override { Record("RepaintNow"); }
    void SetDocumentOpened(bool value) override {
        opened = value;
        Record(value ? "SetDocumentOpened true" : "SetDocumentOpened false");
    }
    void SetDocumentOpenFailed(bool value) override {
        openFailed = value;
        Record(value ? "SetDocumentOpenFailed true" : "SetDocumentOpenFailed false");
    }
    void SetPrintPending(bool value) override {
        printPending = value;
        Record(value ? "SetPrintPending true" : "SetPrintPending false");
    }
    bool IsEditPageShown() override { return editPageShown; }
    void ShowEditPage() override {
        editPageShown = true;
        Record("ShowEditPage");
    }

    LabelCanvas* GetCanvas() override { return this; }

    // --- the canvas ---
    void RedrawLabel() override { Record("RedrawLabel"); }
    LabelEditor* GetEditor() override { return editor.get(); }
    wxWindow* GetWindow() override { return canvas; }
    wxSize GetCanvasPictureSize() const override { return canvasPictureSize; }
    LabelView* GetView() const override { return canvasView; }
    // The view the document sets is only remembered and handed back; nothing here deletes it.
    void SetView(LabelView* view) override { canvasView = view; }
    // With true, the real editor's layer 2 is emptied, so previously loaded objects are gone
    // before the call is recorded.
    void SetupCanvas(bool clearObjects) override {
        if (clearObjects) {
            editor->ClearLayer(2);
        }
        Record(clearObjects ? "SetupCanvas true" : "SetupCanvas false");
    }
    void ResetInsertPosition() override { Record("ResetInsertPosition"); }
    void SetSelectedObject(LabelObject* object) override {
        Record(object ? "SetSelectedObject object" : "SetSelectedObject none");
    }

    int GetRecordedLabelTypeId() override { return recordedTypeId; }
    int GetRecordedTemplateNumber() override { return recordedTemplate; }
    void RecordLabelType(int typeId, int templateNumber) override {
        recordedTypeId = typeId;
        recordedTemplate = templateNumber;
        Record("RecordLabelType " + std::to_string(typeId) + " " + std::to_string(templateNumber));
    }
    void FillThemeList(int typeId) override { Record("FillThemeList " + std::to_string(typeId)); }
    void SelectBackgroundGallery(int typeId) override {
        Record("SelectBackgroundGallery " + std::to_string(typeId));
    }
    void FillLayoutList(int typeId) override { Record("FillLayoutList " + std::to_string(typeId)); }
    void SetTemplate(int typeId, int templateIndex) override {
        Record("SetTemplate " + std::to_string(typeId) + " " + std::to_string(templateIndex));
    }
    void FreeLabels() override { Record("FreeLabels"); }
    void ResetCalibration() override { Record("ResetCalibration"); }
    void SelectBackgroundTool() override { Record("SelectBackgroundTool"); }

    wxFrame* frame = nullptr;   // destroyed by this host
    wxPanel* canvas = nullptr;  // child of `frame`
    std::unique_ptr<LabelEditor> editor;

private:
    // Every recorded call goes through here, so `calls` keeps the calls in the order they were
    // made.
    void Record(const std::string& call) { calls.push_back(call); }

    LabelDocumentHost* previous = nullptr;  // not owned
};
