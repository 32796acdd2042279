#include "engine/Label.h"

#include "engine/BackgroundObject.h"
#include "engine/LabelObject.h"
#include "engine/LblForm.h"

wxIMPLEMENT_DYNAMIC_CLASS(Label, wxObject);

namespace {
const char kNoName[] = "No Name";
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
