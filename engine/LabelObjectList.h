#pragma once

#include <list>

class LabelObject;

// The label's view of its user objects in z order, topmost first. It never
// owns them: the editor's object layer (or an undo command) does.
using LabelObjectList = std::list<LabelObject*>;
