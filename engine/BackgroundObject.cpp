/*
 * Keeps the label's background picture as an owned bitmap that may be null, and draws it over the
 * object's box. Constructors load or take a picture, then fit the box to it. SetPicture,
 * TakePicture and SwapPicture move ownership in and out; the last two serve the background
 * command's undo. Save and Load handle the base fields first, then the picture record.
 */
#include "engine/BackgroundObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/BitmapHelpers.h"
#include "engine/EditorGlobals.h"
#include "engine/PictureFile.h"
#include "engine/PictureRecord.h"
#include "engine/SafeConversion.h"
#include "platform/DrawingSurface.h"

BackgroundObject::BackgroundObject() = default;

BackgroundObject::BackgroundObject(const wxString& name, wxWindow* parent, int id,
                                   const wxPoint& position, const wxSize& size, int sourceKind)
    : BackgroundObject(LoadPicture(name, sourceKind), parent, id, position, size) {}

BackgroundObject::BackgroundObject(std::unique_ptr<wxBitmap> picture, wxWindow* parent, int id,
                                   const wxPoint& position, const wxSize& size)
    : LabelObject(parent, id, position, size), picture(std::move(picture)) {
    // Runs after the picture is set; with no usable picture the given size stays.
    FitBoxToPicture();
}

BackgroundObject::BackgroundObject(const BackgroundObject& other)
    : LabelObject(other),
      picture(other.picture ? std::make_unique<wxBitmap>(*other.picture) : nullptr) {}

BackgroundObject::~BackgroundObject() = default;

void BackgroundObject::Draw(bool) {
    if (HasPicture()) {
        DrawPictureOverBox(*picture);
    }
}

LabelObject* BackgroundObject::Clone() const {
    return new BackgroundObject(*this);
}

// && stops at the first failure, so no picture record follows a failed base save.
bool BackgroundObject::Save(LabelFileWriter& out) {
    return SaveBase(out) && PictureRecord::Write(out, picture.get());
}

bool BackgroundObject::Load(LabelFileReader& in) {
    return LoadBase(in) && PictureRecord::Read(in, &picture);
}

bool BackgroundObject::HasPicture() const {
    // A held bitmap that is not valid counts as no picture, so it is never drawn or returned.
    return picture && picture->IsOk();
}

wxBitmap BackgroundObject::GetBitmap() const {
    return HasPicture() ? *picture : wxBitmap();
}

void BackgroundObject::SetPicture(const wxBitmap* source) {
    // A null or invalid source clears the picture instead of keeping the old one.
    picture =
        source && source->IsOk() ? std::make_unique<wxBitmap>(WithAlphaAsMask(*source)) : nullptr;
}

std::unique_ptr<wxBitmap> BackgroundObject::TakePicture() {
    return std::move(picture);
}

void BackgroundObject::SwapPicture(std::unique_ptr<wxBitmap>& other) {
    picture.swap(other);
}

void BackgroundObject::FitBoxToPicture() {
    if (!HasPicture()) {
        return;
    }
    // Each side is the picture's side times the scale, rounded half up: 400 by 300 at 0.5 gives
    // 200 by 150.
    const float s = static_cast<float>(
        GetFitScale(picture->GetWidth(), picture->GetHeight(), width, height, 0, 0));
    width =
        std::max(-1, TruncateToInt(std::floor(picture->GetWidth() * static_cast<double>(s) + 0.5)));
    height = std::max(
        -1, TruncateToInt(std::floor(picture->GetHeight() * static_cast<double>(s) + 0.5)));
}
