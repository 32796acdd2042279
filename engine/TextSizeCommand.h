#pragma once

#include "engine/EditCommand.h"

class TextObject;

// A change of a circular text's radius and with it the size of its box.
class TextSizeCommand : public EditCommand {
public:
    TextSizeCommand(TextObject* object, int oldWidth, int oldHeight, int newWidth, int newHeight,
                    int oldRadius, int newRadius);

    bool Do() override;
    bool Undo() override;

    TextObject* object;  // not owned
    int oldWidth;
    int oldHeight;
    int newWidth;
    int newHeight;
    int oldRadius;
    int newRadius;
};
