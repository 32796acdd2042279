#include "engine/LabelDoc.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelCanvas.h"
#include "engine/LabelDocumentHost.h"
#include "engine/LabelEditor.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelObject.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ErrorBox.h"
#include "platform/StdInputStreamAdapter.h"
#include "platform/StdOutputStreamAdapter.h"

wxIMPLEMENT_DYNAMIC_CLASS(LabelDoc, wxDocument);

namespace {

const char kSavingCaption[] = "Saving Error";
const char kNotSaved[] = "The label couldn't be saved!!";
const char kInternalError[] = "Internal error!\n";

// The reason a written label did not reach its file, in the user's words
// where there are any, else in the system's, and where the label's old
// contents are kept when a save left them aside.
wxString WhyNotWritten(const platform::AtomicFileWriter& writer) {
    const int error = writer.GetError();
    const wxString copy = writer.GetOldBytesCopy();
    if (error == EEXIST && !copy.empty()) {
        return wxString::Format(
            "A save that was stopped may have left the label's old contents in \"%s\". Look at "
            "that file, then move it away to save the label.",
            copy);
    }
    wxString reason = error == ENOSPC || error == EDQUOT || error == EFBIG
                          ? wxString("The disk is full.")
                          : wxSysErrorMsgStr(static_cast<unsigned long>(error)) + ".";
    const wxString copyFolder = writer.GetFailedCopyFolder();
    if (!copyFolder.empty()) {
        reason += wxString::Format(
            "\nThe label must be written over where it is, and its old contents could not be "
            "kept first in \"%s\".",
            copyFolder);
    }
    if (!copy.empty()) {
        reason += wxString::Format("\nThe label's old contents are kept whole in \"%s\".", copy);
    }
    return reason;
}

}  // namespace

LabelDoc::~LabelDoc() {
    if (currentDocument == this) {
        currentDocument = nullptr;
    }
}

std::ostream& LabelDoc::SaveObject(std::ostream& stream) {
    wxDocument::SaveObject(stream);
    platform::StdOutputStreamAdapter out(stream);
    if (!WriteLabel(out)) {
        // A label without a form writes nothing wrong, yet is no saved file.
        stream.setstate(std::ios::badbit);
        if (!out.IsOk()) {
            platform::ShowErrorBox(kSavingCaption, wxString(kInternalError) + kNotSaved);
        }
    }
    return stream;
}

std::istream& LabelDoc::LoadObject(std::istream& stream) {
    wxDocument::LoadObject(stream);
    platform::StdInputStreamAdapter in(stream);
    if (ReadLabel(in)) {
        // A file that ends inside its canvas-size trailer is still a label.
        stream.clear();
    } else {
        stream.setstate(std::ios::badbit);
    }
    return stream;
}

bool LabelDoc::OnSaveDocument(const wxString& filename) {
    // Saving under a new name makes that name the title, which the file keeps
    // as the label's name.
    const wxString oldTitle = GetTitle();
    if (!filename.empty() && filename != GetFilename()) {
        SetTitle(wxFileNameFromPath(filename));
    }
    if (!wxDocument::OnSaveDocument(filename)) {
        SetTitle(oldTitle);
        return false;
    }
    SetFrameTitle();
    Modify(false);
    return true;
}

bool LabelDoc::OnOpenDocument(const wxString& filename) {
    LabelDocumentHost* host = LabelDocumentHost::Get();
    // A flag left from an earlier open must not speak for this one.
    if (host) {
        host->SetDocumentOpened(false);
        host->SetDocumentOpenFailed(false);
    }
    if (!wxDocument::OnOpenDocument(filename)) {
        if (host) {
            host->SetDocumentOpenFailed(true);
        }
        return true;
    }
    SetFilename(filename, true);
    SetTitle(label.GetName());
    SetFrameTitle();
    if (host) {
        host->SetDocumentOpened(true);
    }
    commandHistory.Clear();
    redrawNeeded = true;
    Modify(false);
    UpdateAllViews();
    currentDocument = this;
    return true;
}

bool LabelDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument()) {
        return false;
    }
    CloseOldestDocument();
    // The canvas is set up anew for this label, dropping the objects it shows.
    LetOtherDocumentsKeepObjects();
    SetFrameTitle();
    label.Clear();
    commandHistory.Clear();
    currentDocument = this;
    return true;
}

bool LabelDoc::DoSaveDocument(const wxString& file) {
    platform::AtomicFileWriter writer(file);
    if (writer.IsOk()) {
        if (!WriteLabel(writer.GetStream()) && writer.GetStream().IsOk()) {
            return false;
        }
        if (writer.Commit()) {
            return true;
        }
    }
    // The file could not be opened, or a write, which fails the commit too,
    // or the commit failed. Either way the old file stays, and the user must
    // hear that this one did not reach it, and why.
    platform::ShowErrorBox(kSavingCaption, wxString(kNotSaved) + "\n" + WhyNotWritten(writer));
    return false;
}

bool LabelDoc::DoOpenDocument(const wxString& file) {
    std::ifstream store(file.fn_str(), std::ios::binary);
    if (store) {
        openingFile = file;
        LoadObject(store);
        openingFile.clear();
    }
    if (!store) {
        platform::ShowErrorBox("File error", "Sorry, could not open this file.");
        return false;
    }
    return true;
}

bool LabelDoc::WriteLabel(wxOutputStream& out) {
    LabelDocumentHost* host = LabelDocumentHost::Get();
    if (host) {
        host->SetBusyCursor(true);
    }
    wxSize canvasSize(0, 0);
    if (keepsOwnObjects) {
        canvasSize = keptCanvasSize;
    } else if (LabelCanvas* canvas = host ? host->GetCanvas() : nullptr) {
        canvasSize = canvas->GetCanvasPictureSize();
    }
    // A label past a limit of the file would save and then never open: it is
    // not saved, and the user hears which limit.
    const wxString pastLimit = LabelFileLimits::FindPastLimit(label, GetTitle());
    const bool saved = pastLimit.empty() && label.Save(out, GetTitle(), canvasSize);
    if (!pastLimit.empty()) {
        platform::ShowErrorBox(kSavingCaption, wxString(kNotSaved) + "\n" + pastLimit);
    } else if (!saved && out.IsOk()) {
        // A stream that failed is reported by its owner, who knows why.
        platform::ShowErrorBox(kSavingCaption, wxString(kInternalError) + kNotSaved);
    }
    if (host) {
        host->SetBusyCursor(false);
    }
    return saved;
}

bool LabelDoc::ReadLabel(wxInputStream& in) {
    LabelDocumentHost* host = LabelDocumentHost::Get();
    LabelCanvas* canvas = host ? host->GetCanvas() : nullptr;
    if (host) {
        host->RepaintNow();
        host->SetBusyCursor(true);
    }
    const bool read =
        canvas != nullptr && label.ReadFile(in, *canvas->GetEditor(), canvas->GetWindow());
    if (host) {
        host->SetBusyCursor(false);
    }
    if (!read) {
        wxString text = "Internal error!\nThe label couldn't be loaded!!";
        // A save stopped while it wrote the label over in place leaves it
        // unreadable; the user must learn where its old contents are.
        const wxString copy = openingFile.empty()
                                  ? wxString()
                                  : platform::AtomicFileWriter::FindOldBytesCopy(openingFile);
        if (!copy.empty()) {
            text += wxString::Format(
                "\nA save that was stopped kept the label's old contents in \"%s\": open that "
                "file to get them back.",
                copy);
        }
        platform::ShowErrorBox("Loading Error", text);
        return false;
    }

    // The documents this one replaces are closed while the objects they show
    // still exist (parked in the editor), so a save they are asked for writes
    // them whole; those that stay keep copies.
    CloseOldestDocument();
    LetOtherDocumentsKeepObjects();
    canvas->GetEditor()->CommitLoad();
    keptObjects.clear();
    keepsOwnObjects = false;

    if (!host->IsEditPageShown()) {
        host->ShowEditPage();
    }
    host->SetPrintPending(true);
    canvas->SetupCanvas(false);
    canvas->ResetInsertPosition();
    canvas->SetSelectedObject(nullptr);

    const int typeId = LabelTemplateCatalogue::GetTypeCommandId(label.GetType());
    if (host->GetRecordedLabelTypeId() != typeId) {
        host->FillThemeList(typeId);
        host->SelectBackgroundGallery(typeId);
    }
    int formType = 0;
    int templateNumber = 0;
    LabelTemplateCatalogue::ParseFormName(label.GetForm()->GetName(), &formType, &templateNumber);
    if (host->GetRecordedLabelTypeId() != typeId ||
        host->GetRecordedTemplateNumber() != templateNumber) {
        host->RecordLabelType(typeId, templateNumber);
        host->FillLayoutList(typeId);
        host->SetTemplate(typeId, templateNumber - 1);
        host->FreeLabels();
        host->ResetCalibration();
    }
    host->SelectBackgroundTool();

    if (label.HasSavedCanvasSize()) {
        const wxSize now = canvas->GetCanvasPictureSize();
        canvas->GetEditor()->RescaleObjects(label.GetSavedCanvasWidth(),
                                            label.GetSavedCanvasHeight(), now.x, now.y);
    }
    return true;
}

void LabelDoc::SetFrameTitle() {
    if (LabelDocumentHost* host = LabelDocumentHost::Get()) {
        host->SetFrameTitle(host->GetWindowTitle() + " : " + GetTitle());
    }
}

void LabelDoc::CloseOldestDocument() {
    wxDocManager* manager = GetDocumentManager();
    if (!manager || manager->GetDocuments().IsEmpty() ||
        static_cast<int>(manager->GetDocuments().GetCount()) < manager->GetMaxDocsOpen()) {
        return;
    }
    auto* oldest = static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData());
    if (oldest == this || !oldest->Close()) {
        return;
    }
    // Deleting a document's last view deletes the document too.
    if (wxView* view = oldest->GetFirstView()) {
        delete view;
    }
    if (manager->GetDocuments().Member(oldest)) {
        manager->RemoveDocument(oldest);
        delete oldest;
    }
}

void LabelDoc::LetOtherDocumentsKeepObjects() {
    wxDocManager* manager = GetDocumentManager();
    if (!manager) {
        return;
    }
    for (wxList::compatibility_iterator node = manager->GetDocuments().GetFirst(); node;
         node = node->GetNext()) {
        auto* other = wxDynamicCast(node->GetData(), LabelDoc);
        if (other && other != this) {
            other->KeepOwnObjects();
        }
    }
}

void LabelDoc::KeepOwnObjects() {
    if (keepsOwnObjects) {
        return;
    }
    LabelDocumentHost* host = LabelDocumentHost::Get();
    LabelCanvas* canvas = host ? host->GetCanvas() : nullptr;
    keptCanvasSize = canvas ? canvas->GetCanvasPictureSize() : wxSize(0, 0);
    LabelObjectList& objects = label.GetObjects();
    std::vector<std::unique_ptr<LabelObject>> copies;
    copies.reserve(objects.size());
    for (LabelObject* object : objects) {
        copies.emplace_back(object->Clone());
        // A copied text is laid out afresh; the document keeps the radius the
        // user had.
        auto* text = dynamic_cast<TextObject*>(object);
        auto* copy = dynamic_cast<TextObject*>(copies.back().get());
        if (text && copy) {
            copy->radius = text->radius;
        }
    }
    objects.clear();
    for (const std::unique_ptr<LabelObject>& copy : copies) {
        objects.push_back(copy.get());
    }
    keptObjects = std::move(copies);
    keepsOwnObjects = true;
}
