/*
 * Applies or reverts a circular text's radius change together with its box size, writing the
 * stored new or old values straight into the object and flagging a redraw.
 */
#include "engine/TextSizeCommand.h"

#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"

TextSizeCommand::TextSizeCommand(TextObject* object, int oldWidth, int oldHeight, int newWidth,
                                 int newHeight, int oldRadius, int newRadius)
    : object(object),
      oldWidth(oldWidth),
      oldHeight(oldHeight),
      newWidth(newWidth),
      newHeight(newHeight),
      oldRadius(oldRadius),
      newRadius(newRadius) {}

bool TextSizeCommand::Do() {
    object->radius = newRadius;
    object->width = newWidth;
    object->height = newHeight;
    // Only fields change here, so the shared redraw flag is what makes the next paint show the new
    // size.
    redrawNeeded = true;
    return true;
}

bool TextSizeCommand::Undo() {
    object->radius = oldRadius;
    object->width = oldWidth;
    object->height = oldHeight;
    redrawNeeded = true;
    return true;
}
