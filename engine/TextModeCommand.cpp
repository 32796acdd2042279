/*
 * Switches a text object between old and new layout or alignment values, Do applying the new and
 * Undo the old through one Apply chosen by the kind.
 */
#include "engine/TextModeCommand.h"

#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"

TextModeCommand::TextModeCommand(TextObject* object, int kind, const Values& oldValues,
                                 const Values& newValues)
    : object(object), kind(kind), oldValues(oldValues), newValues(newValues) {}

bool TextModeCommand::Do() {
    Apply(newValues);
    return true;
}

bool TextModeCommand::Undo() {
    Apply(oldValues);
    return true;
}

void TextModeCommand::Apply(const Values& values) {
    if (kind == kLayout) {
        object->arcSide = values[2] != 0;
        object->style = values[1];
        object->mode = values[0];
    } else if (kind == kAlignment) {
        object->alignment = values[0];
        // Left gives starting at the anchor, right ending there, centre centred on it; any other
        // value keeps the current circular alignment.
        object->circularAlignment =
            TextObject::CircularAlignmentFor(values[0], object->circularAlignment);
        // The editor shows the text with the alignment the label draws it in.
        object->SyncEditorAlignment();
    }
    redrawNeeded = true;
}
