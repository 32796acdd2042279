#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

#include "engine/LabelObject.h"

class wxWindow;

// The holder of a label's background picture. The label owns one, always,
// possibly without a picture; others are short-lived carriers of a picture
// read from a file or a gallery resource. It never sits in an editor layer.
class BackgroundObject : public LabelObject {
public:
    // A 100 x 100 box at (0, 0), no picture.
    BackgroundObject();
    // The picture of a file (`sourceKind` 1) or resource (2), see LoadPicture;
    // the box then takes the picture's proportions within the given size.
    // `parent` is not used.
    BackgroundObject(const wxString& name, wxWindow* parent, int id, const wxPoint& position,
                     const wxSize& size, int sourceKind);
    // The same with a picture already read (may be null).
    BackgroundObject(std::unique_ptr<wxBitmap> picture, wxWindow* parent, int id,
                     const wxPoint& position, const wxSize& size);
    BackgroundObject(const BackgroundObject& other);
    ~BackgroundObject() override;

    int GetType() const override { return kBackgroundType; }
    // The picture stretched over the box. Nothing in the program draws the
    // background through here (the renderers take GetBitmap); kept coherent.
    void Draw(bool highQuality) override;
    LabelObject* Clone() const override;
    // The picture record; an object without a picture writes an empty one.
    bool Save(LabelFileWriter& out) override;
    bool Load(LabelFileReader& in) override;

    bool HasPicture() const;
    // A copy sharing the picture's pixels; invalid when there is none.
    wxBitmap GetBitmap() const;
    // The picture becomes a copy of `source` (none for null or an invalid
    // bitmap); the previous picture is freed. Whoever needs the previous one
    // (the background command) takes it first with TakePicture.
    void SetPicture(const wxBitmap* source);
    // Hands the picture over to the caller and leaves none.
    std::unique_ptr<wxBitmap> TakePicture();
    // Exchanges the picture with `other` (either may be null).
    void SwapPicture(std::unique_ptr<wxBitmap>& other);
    // Shrinks or grows the box, centre kept, to the picture's proportions
    // fitted into the current box. Nothing without a picture.
    void FitBoxToPicture();

private:
    std::unique_ptr<wxBitmap> picture;
};
