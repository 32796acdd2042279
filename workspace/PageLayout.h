#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// One sheet of labels: the paper the printer is given, the page as drawn and
// where each label lies on it. Lengths in tenths of a millimetre. A plain
// value: a copy owns its own positions, so the Print page's current layout
// never shares storage with the catalogue it was copied from.
struct PageLayout {
    struct Position {
        std::int32_t x = 0;  // from the page's left edge to the label's
        std::int32_t y = 0;  // from the page's top edge to the label's
    };

    std::int32_t number = 0;  // 1-based across all templates of the label type; never shown
    wxString name;            // internal name; never shown
    // Paper id in wx's numbering: wxPAPER_NONE (custom: the paper size below
    // is used), wxPAPER_LETTER or wxPAPER_A4.
    std::int32_t paperId = 0;
    std::int32_t orientation = 0;  // wxPORTRAIT or wxLANDSCAPE
    // As drawn on screen and on the printer; a landscape page is already wider
    // than it is tall.
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    // Handed to the print data; only a custom paper id makes it count.
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    std::int32_t labelCount = 0;
    std::int32_t labelWidth = 0;
    std::int32_t labelHeight = 0;
    std::vector<Position> positions;  // labelCount entries, label 1 first
};
