/*
 * Do and Undo both run Swap, which trades the held picture with the background's, re-renders the
 * canvas when one is set, and flags a redraw, so repeating the command toggles between the two
 * pictures.
 */
#include "engine/BackgroundCommand.h"

#include <utility>

#include "engine/BackgroundObject.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelCanvas.h"

BackgroundCommand::BackgroundCommand(std::unique_ptr<wxBitmap> heldPicture,
                                     BackgroundObject* background, LabelCanvas* canvas)
    : heldPicture(std::move(heldPicture)), background(background), canvas(canvas) {}

BackgroundCommand::~BackgroundCommand() = default;

bool BackgroundCommand::Swap() {
    if (background) {
        background->SwapPicture(heldPicture);
    }
    if (canvas) {
        canvas->RedrawLabel();
    }
    redrawNeeded = true;
    return true;
}
