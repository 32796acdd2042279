#pragma once

#include <memory>

#include "engine/EditCommand.h"
#include "engine/LabelObjectList.h"

class LabelObject;

// Undo and redo for the geometry, mirror, z-order, deletion and insertion of
// one label object. Centres are kept as twice their value truncated, so undo
// and redo restore them to the half pixel.
class ObjectCommand : public EditCommand {
public:
    enum Kind {
        kRotate = 0,
        kResize = 1,
        kMove = 2,
        kMirrorX = 3,  // horizontal mirror
        kMirrorY = 4,  // vertical mirror
        kZOrder = 5,
        kDelete = 6,
        kAdd = 7,
    };

    // What the command remembers on each side of the change; which members
    // are used depends on the kind.
    struct Values {
        float angle = 0.0f;               // rotate
        int centreX2 = 0;                 // resize, move: 2 x centre, truncated
        int centreY2 = 0;                 // resize, move
        int width = 0;                    // resize
        int height = 0;                   // resize
        LabelObject* prev = nullptr;      // z-order, delete: neighbour above; not owned
        LabelObject* next = nullptr;      // z-order, delete: neighbour below; not owned
        LabelObject* selected = nullptr;  // add (old side): selection before; not owned
    };

    // Each is built after its change has been made: the old values are given,
    // the new ones are read from the object.
    static std::unique_ptr<ObjectCommand> Rotation(LabelObject* object, float oldAngle);
    static std::unique_ptr<ObjectCommand> Resizing(LabelObject* object, double oldCentreX,
                                                   double oldCentreY, int oldWidth, int oldHeight);
    static std::unique_ptr<ObjectCommand> Movement(LabelObject* object, double oldCentreX,
                                                   double oldCentreY);
    static std::unique_ptr<ObjectCommand> Mirroring(LabelObject* object, bool horizontal);
    static std::unique_ptr<ObjectCommand> ZOrder(LabelObject* object, LabelObject* oldPrev,
                                                 LabelObject* oldNext, LabelObjectList* list);
    // Building it performs the deletion: the object leaves its layer and the
    // selection, and the command owns it.
    static std::unique_ptr<ObjectCommand> Deletion(LabelObject* object, LabelObjectList* list);
    static std::unique_ptr<ObjectCommand> Addition(LabelObject* object,
                                                   LabelObject* previousSelection,
                                                   LabelObjectList* list);

    // Deletes the object when the command owns it; a drag that still
    // remembers this command forgets it.
    ~ObjectCommand() override;

    bool Do() override;
    bool Undo() override;

    // Rewrites the new values from the object: a drag keeps its one command
    // up to date while it is the newest entry.
    void TakeNewValues();

    Kind GetKind() const { return kind; }
    LabelObject* GetObject() const { return object; }

private:
    ObjectCommand(LabelObject* object, Kind kind, LabelObjectList* list);

    // Puts the object between the given neighbours of its layer.
    void Relink(LabelObject* above, LabelObject* below);
    void RestoreLinks() { Relink(oldValues.prev, oldValues.next); }
    void ApplyGeometry(const Values& v);
    // Keeps the label's list in the layer's order: the object's node goes just
    // before the node of the object now below it, or to the end.
    void PlaceInList();
    void RemoveFromList();
    void EndEditingSelection();

    Values oldValues;
    Values newValues;
    LabelObject* object;  // owned only while `ownsObject` holds
    Kind kind;
    bool ownsObject = false;
    LabelObjectList* list;  // the label's object list; not owned, may be null
};
