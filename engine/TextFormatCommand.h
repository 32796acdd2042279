#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include <cstdint>

#include "engine/EditCommand.h"

class TextObject;

// A change of a text object's font, colour or both, with the base radius the
// re-layout after the font change gave.
class TextFormatCommand : public EditCommand {
public:
    enum : std::uint8_t { kFont = 1, kColour = 2 };

    TextFormatCommand(TextObject* object, std::uint8_t flags, const wxFont& oldFont,
                      const wxFont& newFont, const wxColour& oldColour, const wxColour& newColour,
                      int oldRadius);

    bool Do() override;
    bool Undo() override;

    TextObject* object;  // not owned
    std::uint8_t flags;  // kFont and kColour: what the command changes
    int oldRadius;
    int newRadius;  // filled in by the creator after its re-layout
    wxFont oldFont;
    wxFont newFont;
    wxColour oldColour;
    wxColour newColour;

private:
    void Apply(const wxFont& font, const wxColour& colour, int radius);
};
