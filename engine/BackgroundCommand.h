#pragma once

#include <wx/bitmap.h>

#include <memory>

#include "engine/EditCommand.h"

class BackgroundObject;
class LabelCanvas;

// Undo and redo of replacing or removing the label's background picture. The
// command holds the picture that is not shown; undo and redo both exchange it
// with the background's. Its creator takes the background's picture with
// BackgroundObject::TakePicture, gives it to the command, and then sets the
// new picture (or none).
class BackgroundCommand : public EditCommand {
public:
    // `background` and `canvas` are not owned; `canvas` may be null (nothing to
    // re-render then).
    BackgroundCommand(std::unique_ptr<wxBitmap> heldPicture, BackgroundObject* background,
                      LabelCanvas* canvas);
    ~BackgroundCommand() override;

    bool Do() override { return Swap(); }
    bool Undo() override { return Swap(); }

    const wxBitmap* GetHeldPicture() const { return heldPicture.get(); }

private:
    // Exchanges the pictures, has the canvas re-render the label and asks for a
    // redraw.
    bool Swap();

    std::unique_ptr<wxBitmap> heldPicture;  // the picture not shown; may be null
    BackgroundObject* background;           // the label's; not owned
    LabelCanvas* canvas;                    // not owned; may be null
};
