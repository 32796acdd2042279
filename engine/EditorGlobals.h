#pragma once

// The editing state the label objects, the editor and the commands share. One
// instance each, GUI thread only.

#include "platform/WorldTransform.h"

class LabelObject;
class ObjectCommand;
class CommandHistory;
class wxDocument;
namespace platform {
class DrawingSurface;
}

// The selected object, or null. Inserting an object selects it.
extern LabelObject* selectedObject;
// The editor's back buffer must be rebuilt at the next paint.
extern bool redrawNeeded;
// How the next rebuild draws the selected object: on top of its layer, or
// (for that rebuild only, after a change of order) at its true depth.
constexpr int kDrawSelectionAtDepth = 1;
constexpr int kDrawSelectionOnTop = 2;
extern int drawMode;
// The surface objects draw into (the editor's back buffer, or a direct target).
extern platform::DrawingSurface* drawingDC;
// Canvas pixels to drawing-surface pixels; entries are single precision values.
extern platform::WorldTransform baseTransform;
// The current label document; text edits mark it modified.
extern wxDocument* currentDocument;
// The undo and redo history of the whole program.
extern CommandHistory commandHistory;
// The commands the current mouse drag keeps updating; not owned (the history
// owns them, and may delete them).
extern ObjectCommand* moveDragCommand;
extern ObjectCommand* handleDragCommand;
