#pragma once

#include <wx/string.h>

#include "engine/EditCommand.h"

class TextObject;

// A finished edit of a text object's text: redo puts the edited text back into
// the object, undo the text before the edit.
class TextChangeCommand : public EditCommand {
public:
    TextChangeCommand(TextObject* object, const wxString& oldText, const wxString& newText);

    bool Do() override;
    bool Undo() override;

    TextObject* object;  // not owned: the editor's layer or a command holds it
    wxString newText;
    wxString oldText;
};
