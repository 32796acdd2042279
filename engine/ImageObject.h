#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

#include "engine/LabelObject.h"

class wxWindow;

// A picture placed on the label. A large picture also gets a small preview
// (at most kPreviewSide on its longer side) that the canvas draws while the
// box is small; the full picture is drawn for larger boxes and when printing,
// and is always the one that is saved.
class ImageObject : public LabelObject {
public:
    // Pictures with a side above this get a preview fitted into a square of it.
    static constexpr int kPreviewSide = 250;
    // Boxes wider or taller than this draw the full picture on screen too.
    static constexpr int kFullPictureBox = 500;

    // A 100 x 100 box at (0, 0) without a picture (draws nothing).
    ImageObject();
    // The picture of a file (`sourceKind` 1) or resource (2), see LoadPicture,
    // with its preview; the box takes the size of what is drawn on screen,
    // keeping its top-left corner. `parent` is not used. Asks for a redraw.
    ImageObject(const wxString& name, wxWindow* parent, int id, const wxPoint& position,
                const wxSize& size, int sourceKind);
    // The same with a picture already read (may be null).
    ImageObject(std::unique_ptr<wxBitmap> picture, wxWindow* parent, int id,
                const wxPoint& position, const wxSize& size);
    // A copy of `bitmap` as the picture, without a preview; the box is the
    // bitmap's size with its top-left corner at (0, 0).
    explicit ImageObject(const wxBitmap& bitmap);
    ImageObject(const ImageObject& other);
    ~ImageObject() override;

    int GetType() const override { return kPictureType; }
    // Screen drawing shows the preview while the box is at most kFullPictureBox
    // each way; high quality (printing, rendering) always the full picture,
    // which then stays in front until the next screen draw.
    void Draw(bool highQuality) override;
    LabelObject* Clone() const override;
    // The picture record of the full picture; an object without a picture
    // writes an empty one.
    bool Save(LabelFileWriter& out) override;
    // Reads the record, replacing any picture, and builds the preview without
    // touching the box.
    bool Load(LabelFileReader& in) override;

    // Makes the preview of the full picture (or drops it for a small one) and
    // puts it in front; with `fitBox` the box takes the front bitmap's size,
    // keeping its top-left corner.
    void BuildPreview(bool fitBox);
    // Replaces the picture by a copy of `bitmap`, in front and without a
    // preview; the old bitmaps are freed. The box is left as it is (the canvas
    // sizes its backdrop itself).
    void SetFrontBitmap(const wxBitmap& bitmap);

    bool HasPicture() const;
    // The full picture, the preview or null.
    const wxBitmap* GetFullPicture() const;
    const wxBitmap* GetPreview() const;
    // What the next draw blits unless it swaps first; null without a picture.
    wxBitmap* GetFrontBitmap() { return frontBitmap.get(); }
    const wxBitmap* GetFrontBitmap() const { return frontBitmap.get(); }
    bool IsFullPictureInFront() const { return frontIsFullPicture; }

    // The preview size of a picture: the longer side kPreviewSide, the other
    // scaled in proportion and truncated, at least one pixel.
    static wxSize PreviewSize(const wxSize& picture);

protected:
    // The bitmap that Draw blits.
    std::unique_ptr<wxBitmap> frontBitmap;
    // The other bitmap of a picture that has a preview; null otherwise.
    std::unique_ptr<wxBitmap> backBitmap;
    bool frontIsFullPicture = false;

private:
    void SwapBitmaps();
};
