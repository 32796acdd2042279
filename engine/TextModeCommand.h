#pragma once

#include <array>

#include "engine/EditCommand.h"

class TextObject;

// A change of a text object's layout (mode, direction style and arc side) or
// of its alignment.
class TextModeCommand : public EditCommand {
public:
    enum Kind { kLayout = 1, kAlignment = 2 };
    // Layout: mode, style, arc side (1 or 0). Alignment: the alignment first,
    // the other two unused.
    using Values = std::array<int, 3>;

    TextModeCommand(TextObject* object, int kind, const Values& oldValues, const Values& newValues);

    bool Do() override;
    bool Undo() override;

    TextObject* object;  // not owned
    int kind;
    Values oldValues;
    Values newValues;

private:
    void Apply(const Values& values);
};
