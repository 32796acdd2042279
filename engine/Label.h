#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>

#include "engine/LabelObjectList.h"

class BackgroundObject;
class LabelEditor;
class LabelObject;
class LblForm;
class wxInputStream;
class wxOutputStream;
class wxWindow;

// One label of a document: its type (1 to 6; 0 when cleared), its own copy of
// the form, its background object (always present, possibly without a
// picture) and, by reference, the user's picture and text objects in z order,
// topmost first. The objects belong to the editor's object layer (or to the
// undo command that removed them); the label only mirrors that layer so saving
// and the z-order commands can walk it. It hands out the object ids and keeps
// the canvas size a loaded file was drawn on.
class Label : public wxObject {
public:
    // "No Name", type 0, no form, an empty background, no objects.
    Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
    ~Label() override;

    // A new empty background; ids restart at 1; no saved canvas size. The
    // object list is not touched.
    void ResetBackground();
    // "No Name", type 0, no form, then ResetBackground.
    void Clear();
    // "No Name", the given type, a copy of `form` replacing the old one, then
    // ResetBackground. Callers hand it a label whose object list is empty.
    void SetForm(int type, const LblForm& form);

    // The background's picture becomes a copy of `source`'s (none when it has
    // none).
    void SetBackgroundPicture(const BackgroundObject& source);
    // The background stays, without a picture.
    void RemoveBackgroundPicture();

    // Takes the first object with this id out of the list and, with `destroy`,
    // deletes it. An id that is not there changes nothing.
    void RemoveObject(int id, bool destroy);
    // Puts `object` first (topmost) and returns the next id, which the caller
    // stores as the object's id.
    int AddObject(LabelObject* object);

    const wxString& GetName() const { return name; }
    void SetName(const wxString& newName) { name = newName; }
    int GetType() const { return type; }
    // Null while the label has no form.
    const LblForm* GetForm() const { return form.get(); }
    BackgroundObject* GetBackground() const { return background.get(); }
    LabelObjectList& GetObjects() { return objects; }
    const LabelObjectList& GetObjects() const { return objects; }
    int GetLastObjectId() const { return lastObjectId; }

    // The canvas size recorded in a loaded file; -1 by -1 when none was.
    int GetSavedCanvasWidth() const { return savedCanvasWidth; }
    int GetSavedCanvasHeight() const { return savedCanvasHeight; }
    // False only when a loaded file ended before its canvas size.
    bool HasSavedCanvasSize() const { return hasSavedCanvasSize; }
    void SetSavedCanvasSize(int width, int height, bool present);

    // --- the label file ---------------------------------------------------------
    // Writes the label file with `title` as the label's name (which it becomes)
    // and `canvasSize` as the size of the canvas picture the objects lie on
    // (0 x 0 for none). False when the label has no form or any byte did not
    // reach the stream; what was written stays written.
    bool Save(wxOutputStream& out, const wxString& title, const wxSize& canvasSize);
    // Reads a label file. On true this label holds the file's type, name, form,
    // background picture and canvas size, and `editor`'s object layer the
    // file's objects in z order with ids 1, 2, 3 ... in file order (text
    // objects get `textParent` as their editors' parent); the objects it showed
    // before are deleted. On false neither this label nor the editor's objects
    // changed; a file that is no label file at all says so in an "ERROR" box.
    bool Load(wxInputStream& in, LabelEditor& editor, wxWindow* textParent);
    // Load, except that on true the objects the editor showed before are still
    // parked there: the caller ends the load with LabelEditor::CommitLoad.
    bool ReadFile(wxInputStream& in, LabelEditor& editor, wxWindow* textParent);

private:
    LabelObjectList objects;  // never owns its objects
    wxString name;
    int type = 0;
    std::unique_ptr<LblForm> form;
    std::unique_ptr<BackgroundObject> background;
    int lastObjectId = 0;
    int savedCanvasWidth = -1;
    int savedCanvasHeight = -1;
    bool hasSavedCanvasSize = true;

    wxDECLARE_DYNAMIC_CLASS(Label);
};
