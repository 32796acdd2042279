/*
 * Starts with nothing selected, a redraw pending and the selection drawn on top.
 */
#include "engine/EditorGlobals.h"

LabelObject* selectedObject = nullptr;
bool redrawNeeded = true;
int drawMode = kDrawSelectionOnTop;
platform::DrawingSurface* drawingDC = nullptr;
platform::WorldTransform baseTransform;
wxDocument* currentDocument = nullptr;
ObjectCommand* moveDragCommand = nullptr;
ObjectCommand* handleDragCommand = nullptr;
