/*
 * Records one change to a label object so the edit history can undo and redo it: each factory is
 * called after the change, stores the old side and reads the new side from the object, and Do and
 * Undo then switch on the kind. Geometry kinds write fields back through ApplyGeometry. Z-order,
 * deletion and insertion relink the object among its layer neighbours and keep the label's list in
 * step. All of them update the shared selectedObject and redrawNeeded. The command owns the object
 * exactly while it is out of its layer (a deletion in force or an undone insertion), and its
 * destructor deletes it then.
 */
#include "engine/ObjectCommand.h"

#include <algorithm>

#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/SafeConversion.h"

namespace {

// Centres are stored doubled and truncated, which keeps half pixels.
int DoubledCentre(double c) {
    // Example: a centre of 12.7 becomes 25.4, truncated to 25, and comes back as 12.5.
    return TruncateToInt(c * 2.0);
}

// Reads every geometry field whatever the kind; ApplyGeometry later uses only the fields its kind
// needs.
ObjectCommand::Values GeometryOf(const LabelObject* object) {
    ObjectCommand::Values v;
    v.angle = object->angle;
    v.centreX2 = DoubledCentre(object->centreX);
    v.centreY2 = DoubledCentre(object->centreY);
    v.width = object->width;
    v.height = object->height;
    return v;
}

}  // namespace

ObjectCommand::ObjectCommand(LabelObject* object, Kind kind, LabelObjectList* list)
    : object(object), kind(kind), list(list) {}

// Only the angle is filled in, which is the only field ApplyGeometry reads for kRotate.
std::unique_ptr<ObjectCommand> ObjectCommand::Rotation(LabelObject* object, float oldAngle) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kRotate, nullptr));
    c->oldValues.angle = oldAngle;
    c->newValues.angle = object->angle;
    return c;
}

std::unique_ptr<ObjectCommand> ObjectCommand::Resizing(LabelObject* object, double oldCentreX,
                                                       double oldCentreY, int oldWidth,
                                                       int oldHeight) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kResize, nullptr));
    c->oldValues.centreX2 = DoubledCentre(oldCentreX);
    c->oldValues.centreY2 = DoubledCentre(oldCentreY);
    c->oldValues.width = oldWidth;
    c->oldValues.height = oldHeight;
    c->newValues = GeometryOf(object);
    return c;
}

std::unique_ptr<ObjectCommand> ObjectCommand::Movement(LabelObject* object, double oldCentreX,
                                                       double oldCentreY) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kMove, nullptr));
    c->oldValues.centreX2 = DoubledCentre(oldCentreX);
    c->oldValues.centreY2 = DoubledCentre(oldCentreY);
    c->newValues = GeometryOf(object);
    return c;
}

// No values are stored, because ApplyGeometry flips the mirror flag, so Do and Undo both toggle it
// and must alternate.
std::unique_ptr<ObjectCommand> ObjectCommand::Mirroring(LabelObject* object, bool horizontal) {
    return std::unique_ptr<ObjectCommand>(
        new ObjectCommand(object, horizontal ? kMirrorX : kMirrorY, nullptr));
}

// The new neighbours are read from the object, which has already been moved.
std::unique_ptr<ObjectCommand> ObjectCommand::ZOrder(LabelObject* object, LabelObject* oldPrev,
                                                     LabelObject* oldNext, LabelObjectList* list) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kZOrder, list));
    c->oldValues.prev = oldPrev;
    c->oldValues.next = oldNext;
    c->newValues.prev = object->prev;
    c->newValues.next = object->next;
    return c;
}

std::unique_ptr<ObjectCommand> ObjectCommand::Deletion(LabelObject* object, LabelObjectList* list) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kDelete, list));
    object->EndEdit();
    // The neighbours are taken before Unlink so that Undo can put the object back between them.
    c->oldValues.prev = object->prev;
    c->oldValues.next = object->next;
    object->Unlink();
    redrawNeeded = true;
    if (selectedObject == object) {
        selectedObject = nullptr;
    }
    // If the history drops this command while the deletion stands, the destructor frees the
    // object.
    c->ownsObject = true;
    return c;
}

std::unique_ptr<ObjectCommand> ObjectCommand::Addition(LabelObject* object,
                                                       LabelObject* previousSelection,
                                                       LabelObjectList* list) {
    std::unique_ptr<ObjectCommand> c(new ObjectCommand(object, kAdd, list));
    // Only the earlier selection is recorded, so that Undo can restore it.
    c->oldValues.selected = previousSelection;
    return c;
}

ObjectCommand::~ObjectCommand() {
    // The history deletes commands (trimming, a dropped redo branch, Clear,
    // recording off) while a drag may still hold the address.
    if (moveDragCommand == this) {
        moveDragCommand = nullptr;
    }
    if (handleDragCommand == this) {
        handleDragCommand = nullptr;
    }
    if (ownsObject && object) {
        // Out of every layer now: it must not look for a layer head that may
        // belong to an editor already gone.
        object->next = nullptr;
        object->prev = nullptr;
        object->layerHead = nullptr;
        delete object;
    }
}

// Mirror, z-order, deletion and insertion have nothing to refresh here.
void ObjectCommand::TakeNewValues() {
    switch (kind) {
        case kRotate:
        case kResize:
        case kMove:
            newValues = GeometryOf(object);
            break;
        default:
            break;
    }
}

void ObjectCommand::ApplyGeometry(const Values& v) {
    switch (kind) {
        case kRotate:
            object->angle = v.angle;
            break;
        case kResize:
            object->width = v.width;
            object->height = v.height;
            // The centre is written after OnResized, so whatever that call does, the recorded
            // centre is the one that stays.
            object->OnResized();
            object->centreX = v.centreX2 * 0.5;
            object->centreY = v.centreY2 * 0.5;
            break;
        case kMove:
            object->centreX = v.centreX2 * 0.5;
            object->centreY = v.centreY2 * 0.5;
            break;
        case kMirrorX:
            object->mirrorX = !object->mirrorX;
            break;
        case kMirrorY:
            object->mirrorY = !object->mirrorY;
            break;
        default:
            break;
    }
}

// With no neighbour above, the object becomes the head of its layer through layerHead.
void ObjectCommand::Relink(LabelObject* above, LabelObject* below) {
    object->prev = above;
    object->next = below;
    if (below) {
        below->prev = object;
    }
    if (above) {
        above->next = object;
    } else if (object->layerHead) {
        *object->layerHead = object;
    }
}

void ObjectCommand::RemoveFromList() {
    if (list) {
        list->remove(object);
    }
}

void ObjectCommand::PlaceInList() {
    if (!list) {
        return;
    }
    list->remove(object);
    // The object goes just before the node of the object below it. It goes to the end when there
    // is no object below, or when find does not locate that object.
    auto below = object->next ? std::find(list->begin(), list->end(), object->next) : list->end();
    list->insert(below, object);
}

void ObjectCommand::EndEditingSelection() {
    if (selectedObject) {
        selectedObject->EndEdit();
        selectedObject = nullptr;
    }
}

// A redo of a deletion hands ownership back to the command, and a redo of an insertion takes it
// away.
bool ObjectCommand::Do() {
    switch (kind) {
        case kZOrder:
            // The object is unlinked first, so that its old neighbours close the gap before it is
            // placed between the recorded new ones.
            object->Unlink();
            Relink(newValues.prev, newValues.next);
            drawMode = kDrawSelectionAtDepth;
            EndEditingSelection();
            PlaceInList();
            break;
        case kDelete:
            object->Unlink();
            EndEditingSelection();
            ownsObject = true;
            RemoveFromList();
            break;
        case kAdd: {
            // Back on top of its layer. Every later command has been undone, so
            // the layer's top is what it was when the insertion was undone.
            LabelObject** head = object->layerHead;
            object->prev = nullptr;
            object->next = head ? *head : nullptr;
            if (object->next) {
                object->next->prev = object;
            }
            if (head) {
                *head = object;
            }
            if (selectedObject) {
                selectedObject->EndEdit();
            }
            // A redone insertion always ends up as the selection, after any object being edited
            // has finished editing.
            selectedObject = object;
            if (list) {
                list->remove(object);
                list->push_front(object);
            }
            ownsObject = false;
            break;
        }
        default:
            ApplyGeometry(newValues);
            selectedObject = object;
            break;
    }
    redrawNeeded = true;
    return true;
}

bool ObjectCommand::Undo() {
    // This is set before the switch. For kZOrder, EndEditingSelection then ends the object's
    // editing and clears the selection. For kAdd, the selection is overwritten with the one
    // recorded before the insertion.
    selectedObject = object;
    switch (kind) {
        case kZOrder:
            object->Unlink();
            RestoreLinks();
            drawMode = kDrawSelectionAtDepth;
            EndEditingSelection();
            PlaceInList();
            break;
        case kDelete:
            // The object goes back between its recorded neighbours and into the list, and the
            // command stops owning it.
            RestoreLinks();
            ownsObject = false;
            PlaceInList();
            break;
        case kAdd: {
            // Taken off the top of its layer; the object keeps its `next` as the
            // layer invariant for an undone insertion asks.
            LabelObject* below = object->next;
            if (object->prev) {
                object->prev->next = below;
            } else if (object->layerHead && *object->layerHead == object) {
                *object->layerHead = below;
            }
            if (below) {
                below->prev = object->prev;
            }
            object->prev = nullptr;
            // The earlier selection comes back, which may be null.
            selectedObject = oldValues.selected;
            RemoveFromList();
            ownsObject = true;
            break;
        }
        default:
            ApplyGeometry(oldValues);
            break;
    }
    redrawNeeded = true;
    return true;
}
