/*
 * Checks a label against what one label file may hold, both for the editor before a change and for
 * saving before a file is written. Text is measured with the writer's own UTF-8 encoding, so the
 * count matches the bytes the reader later checks. The two Refuse functions show an error box
 * themselves and return true so that the caller changes nothing. FindPastLimit shows nothing and
 * returns the first reason it finds, checking the name, the object count, the background picture
 * and then each text or picture object in list order.
 */
#include "engine/LabelFileLimits.h"

#include "engine/BackgroundObject.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelFileWriter.h"
#include "engine/LabelObject.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"

namespace LabelFileLimits {

namespace {

const char kEditingErrorCaption[] = "Editing Error";

// A missing or unloaded picture counts as fitting, since it has no pixels to check; a side may
// equal kMaxPictureSide exactly.
bool PictureFits(const wxBitmap* picture) {
    return picture == nullptr || !picture->IsOk() ||
           (picture->GetWidth() <= kMaxPictureSide && picture->GetHeight() <= kMaxPictureSide);
}

wxString PictureTooLargeMessage() {
    return wxString::Format("A picture on it is larger than %d pixels a side.", kMaxPictureSide);
}

}  // namespace

std::size_t TextBytes(const wxString& text) {
    return LabelFileWriter::EncodedString(text).size();
}

wxString TextTooLongMessage() {
    return wxString::Format(
        "The text is too long!\nA text can hold at most %zu bytes (about a million letters).",
        kMaxTextBytes);
}

wxString TooManyObjectsMessage() {
    return wxString::Format("There are too many objects!\nA label can hold at most %d objects.",
                            kMaxObjects);
}

bool RefuseAnotherObject(const Label& label) {
    // Refuses once the label already holds kMaxObjects: with 1000 objects the count is not below
    // 1000, and one more add would make 1001.
    if (label.GetObjects().size() < static_cast<std::size_t>(kMaxObjects)) {
        return false;
    }
    platform::ShowErrorBox(kEditingErrorCaption, TooManyObjectsMessage());
    return true;
}

bool RefuseText(const wxString& text) {
    if (TextBytes(text) <= kMaxTextBytes) {
        return false;
    }
    platform::ShowErrorBox(kEditingErrorCaption, TextTooLongMessage());
    return true;
}

wxString FindPastLimit(const Label& label, const wxString& title) {
    if (TextBytes(title) > kMaxNameBytes) {
        return wxString::Format("Its name is longer than %zu bytes.", kMaxNameBytes);
    }
    const LabelObjectList& objects = label.GetObjects();
    // Unlike RefuseAnotherObject, exactly kMaxObjects passes here, because a label may be saved
    // holding that many.
    if (objects.size() > static_cast<std::size_t>(kMaxObjects)) {
        return wxString::Format("It holds more than %d objects.", kMaxObjects);
    }
    if (label.GetBackground()->HasPicture()) {
        const wxBitmap background = label.GetBackground()->GetBitmap();
        if (!PictureFits(&background)) {
            return PictureTooLargeMessage();
        }
    }
    // Objects that are neither text nor picture objects have no limit of their own checked here.
    for (const LabelObject* object : objects) {
        if (const auto* text = dynamic_cast<const TextObject*>(object)) {
            if (TextBytes(text->GetText()) > kMaxTextBytes) {
                return wxString::Format("A text on it is longer than %zu bytes.", kMaxTextBytes);
            }
        } else if (const auto* picture = dynamic_cast<const ImageObject*>(object)) {
            if (!PictureFits(picture->GetFullPicture())) {
                return PictureTooLargeMessage();
            }
        }
    }
    return wxString();
}

}  // namespace LabelFileLimits
