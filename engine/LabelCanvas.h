#pragma once

// What the engine needs from the label canvas window: re-render the label's
// own picture (white, the background picture scaled over it, the form's mask)
// after the background picture has changed, e.g. on undo and redo.
class LabelCanvas {
public:
    virtual ~LabelCanvas() = default;
    virtual void RedrawLabel() = 0;
};
