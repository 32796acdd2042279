/*
 * Moves a text object's font, colour or both between the values before and after a change, with Do
 * and Undo sharing one Apply.
 */
#include "engine/TextFormatCommand.h"

#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"

TextFormatCommand::TextFormatCommand(TextObject* object, std::uint8_t flags, const wxFont& oldFont,
                                     const wxFont& newFont, const wxColour& oldColour,
                                     const wxColour& newColour, int oldRadius)
    : object(object),
      flags(flags),
      oldRadius(oldRadius),
      newRadius(oldRadius),
      oldFont(oldFont),
      newFont(newFont),
      oldColour(oldColour),
      newColour(newColour) {}

bool TextFormatCommand::Do() {
    Apply(newFont, newColour, newRadius);
    return true;
}

bool TextFormatCommand::Undo() {
    Apply(oldFont, oldColour, oldRadius);
    return true;
}

void TextFormatCommand::Apply(const wxFont& font, const wxColour& colour, int radius) {
    // The radius goes only with the font, since the re-layout after a font change produced it; a
    // colour-only change keeps it.
    if (flags & kFont) {
        object->font = font;
        // Restyles the editor control's text in the new font, black on white.
        object->ApplyCharacterStyle(*wxWHITE);
        object->radius = radius;
    }
    if (flags & kColour) {
        object->colour = colour;
    }
    redrawNeeded = true;
}
