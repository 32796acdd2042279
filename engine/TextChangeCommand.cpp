#include "engine/TextChangeCommand.h"

#include "engine/EditorGlobals.h"
#include "engine/TextObject.h"

TextChangeCommand::TextChangeCommand(TextObject* object, const wxString& oldText,
                                     const wxString& newText)
    : object(object), newText(newText), oldText(oldText) {}

// Both directions also take the text as the object's last ended edit: the next
// end of editing then finds nothing to record, and so cannot push a reversing
// command that would throw the redo branch away.
bool TextChangeCommand::Do() {
    object->RestoreText(newText);
    redrawNeeded = true;
    return true;
}

bool TextChangeCommand::Undo() {
    object->RestoreText(oldText);
    redrawNeeded = true;
    return true;
}
