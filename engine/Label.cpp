#include "engine/Label.h"

#include <wx/stream.h>

#include <cstdint>
#include <vector>

#include "engine/BackgroundObject.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/LabelEditor.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/LabelObject.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"
#include "platform/ToolkitText.h"

wxIMPLEMENT_DYNAMIC_CLASS(Label, wxObject);

namespace {
const char kNoName[] = "No Name";
const char kMagic[] = "VKL3";
// Limits that keep a damaged or hostile file from costing more than its own
// bytes: a magic or form name longer than any the program writes is no label
// file. The limits the editor and the writer share are in LabelFileLimits.
constexpr std::size_t kMaxMagicBytes = 16;
constexpr std::size_t kMaxFormNameBytes = 64;
using LabelFileLimits::kMaxNameBytes;
using LabelFileLimits::kMaxObjects;
// The kind and the common part: the least room one object record takes.
constexpr std::size_t kMinObjectBytes = 4 + 3 * 10 + 4 * 4;
}  // namespace

Label::Label() : name(kNoName), background(std::make_unique<BackgroundObject>()) {}

Label::~Label() = default;

void Label::ResetBackground() {
    background = std::make_unique<BackgroundObject>();
    lastObjectId = 0;
    savedCanvasWidth = -1;
    savedCanvasHeight = -1;
    hasSavedCanvasSize = true;
}

void Label::Clear() {
    name = kNoName;
    type = 0;
    form.reset();
    ResetBackground();
}

void Label::SetForm(int newType, const LblForm& newForm) {
    name = kNoName;
    type = newType;
    form = std::make_unique<LblForm>(newForm);
    ResetBackground();
}

void Label::SetBackgroundPicture(const BackgroundObject& source) {
    const wxBitmap picture = source.GetBitmap();
    background->SetPicture(source.HasPicture() ? &picture : nullptr);
}

void Label::RemoveBackgroundPicture() {
    background->SetPicture(nullptr);
}

void Label::RemoveObject(int id, bool destroy) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if ((*it)->id == id) {
            LabelObject* object = *it;
            objects.erase(it);
            if (destroy) {
                delete object;
            }
            return;
        }
    }
}

int Label::AddObject(LabelObject* object) {
    objects.push_front(object);
    return ++lastObjectId;
}

void Label::SetSavedCanvasSize(int width, int height, bool present) {
    savedCanvasWidth = width;
    savedCanvasHeight = height;
    hasSavedCanvasSize = present;
}

bool Label::Save(wxOutputStream& stream, const wxString& title, const wxSize& canvasSize) {
    // What the reader would refuse is not written at all.
    if (!LabelFileLimits::FindPastLimit(*this, title).empty()) {
        return false;
    }
    name = title;
    LabelFileWriter out(stream);
    out.WriteString(kMagic);
    out.WriteInt32(type);
    out.WriteString(name, kMaxNameBytes);
    if (!form) {
        return false;
    }
    out.WriteString(form->GetName());
    if (background->HasPicture()) {
        out.WriteInt32(1);
        if (!background->Save(out)) {
            return false;
        }
    } else {
        out.WriteInt32(0);
    }
    out.WriteInt32(static_cast<std::int32_t>(objects.size()));
    // Bottom-most first, so each object read goes on top of the ones before.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        LabelObject* const object = *it;
        out.WriteInt32(object->GetType() == LabelObject::kTextType ? 2 : 1);
        if (!object->Save(out)) {
            return false;
        }
    }
    out.WriteInt32(canvasSize.GetWidth());
    out.WriteInt32(canvasSize.GetHeight());
    return !out.Failed();
}

bool Label::Load(wxInputStream& stream, LabelEditor& editor, wxWindow* textParent) {
    if (!ReadFile(stream, editor, textParent)) {
        return false;
    }
    editor.CommitLoad();
    return true;
}

bool Label::ReadFile(wxInputStream& stream, LabelEditor& editor, wxWindow* textParent) {
    LabelFileReader in(stream);
    wxString magic;
    if (!in.ReadString(&magic, kMaxMagicBytes) || magic != kMagic) {
        platform::ShowErrorBox(
            "ERROR",
            wxString::FromUTF8("Invalid Label format!\nThe label couldn\xC2\xB4t be loaded!!"));
        return false;
    }
    std::int32_t fileType = -1;
    wxString fileName;
    wxString formName;
    if (!in.ReadInt32(&fileType) || !in.ReadString(&fileName, kMaxNameBytes) ||
        !in.ReadString(&formName, kMaxFormNameBytes)) {
        return false;
    }
    if (fileType < 1 || fileType > 6) {
        return false;
    }
    // A form the catalogue lacks would hand the workspace a template that does
    // not exist.
    int formType = 0;
    int templateNumber = 0;
    if (!LabelTemplateCatalogue::ParseFormName(formName, &formType, &templateNumber) ||
        formType != fileType) {
        return false;
    }

    std::int32_t backgroundFlag = 0;
    if (!in.ReadInt32(&backgroundFlag)) {
        return false;
    }
    // Read whole, so the records after it stay in step; only its picture is kept.
    std::unique_ptr<BackgroundObject> newBackground;
    if (backgroundFlag == 1) {
        newBackground = std::make_unique<BackgroundObject>();
        if (!newBackground->Load(in)) {
            return false;
        }
    }

    std::int32_t count = -1;
    if (!in.ReadInt32(&count)) {
        return false;
    }
    if (count > kMaxObjects ||
        (count > 0 && static_cast<std::size_t>(count) > in.BytesLeft() / kMinObjectBytes)) {
        return false;
    }

    LabelObject* const previousSelection = selectedObject;
    editor.BeginLoad();
    editor.ClearLayer(LabelEditor::kObjectLayer);
    std::vector<LabelObject*> read;  // file order; the editor's layer owns them
    bool complete = true;
    for (std::int32_t i = 0; i < count && complete; ++i) {
        std::int32_t kind = 0;
        std::unique_ptr<LabelObject> object;
        if (!in.ReadInt32(&kind)) {
            complete = false;
        } else if (kind == 1) {
            object = std::make_unique<ImageObject>();
        } else if (kind == 2 && textParent) {
            object = std::make_unique<TextObject>(textParent);
        } else {
            complete = false;
        }
        if (!complete || !object->Load(in)) {
            complete = false;
            break;
        }
        read.push_back(object.get());
        editor.AddObject(LabelEditor::kObjectLayer, object.release(), nullptr);
    }
    if (!complete) {
        editor.RollbackLoad();
        editor.CommitLoad();
        selectedObject = previousSelection;
        return false;
    }

    std::int32_t canvasWidth = -1;
    std::int32_t canvasHeight = -1;
    const bool trailer = in.ReadInt32(&canvasWidth) && in.ReadInt32(&canvasHeight);

    // All was read: only now does the label change. The form's pictures are
    // fetched last, so a damaged file costs no picture decoding.
    const std::unique_ptr<LblForm> newForm = LblForm::FromResources(formName);
    SetForm(fileType, newForm ? *newForm : LblForm());
    // The name becomes the document's title; a character GTK refuses would cut
    // the title short or drop it.
    name = platform::ShowableText(fileName);
    if (newBackground) {
        SetBackgroundPicture(*newBackground);
    }
    // What the list held is parked in the editor and goes with the commit.
    objects.clear();
    for (LabelObject* object : read) {
        object->id = AddObject(object);
    }
    SetSavedCanvasSize(canvasWidth, canvasHeight, trailer);
    return true;
}
