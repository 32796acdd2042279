#include "platform/ParagraphSides.h"

#include <pango/pango.h>

#include <vector>

namespace platform {

namespace {

struct Paragraph {
    long start = 0;  // character positions in the control
    long end = 0;
    PangoDirection direction = PANGO_DIRECTION_NEUTRAL;
};

// The justification GTK must be given for a paragraph to show on `side`.
wxTextAttrAlignment ToolkitSide(wxTextAttrAlignment side, bool rightToLeft) {
    if (!rightToLeft) {
        return side;
    }
    switch (side) {
        case wxTEXT_ALIGNMENT_LEFT:
            return wxTEXT_ALIGNMENT_RIGHT;
        case wxTEXT_ALIGNMENT_RIGHT:
            return wxTEXT_ALIGNMENT_LEFT;
        default:
            return side;
    }
}

}  // namespace

void PlaceParagraphs(wxTextCtrl& ctrl, wxTextAttrAlignment side) {
    // The control's positions count characters, as the indices of its value do.
    const wxString text = ctrl.GetValue();
    const long length = static_cast<long>(text.length());
    std::vector<Paragraph> paragraphs;
    long start = 0;
    // GTK ends a paragraph at a line feed, a carriage return (with the line
    // feed after it, if any) and a paragraph separator.
    auto endsParagraph = [&](long i) {
        return i == length || text[i] == '\n' || text[i] == 0x2029 ||
               (text[i] == '\r' && (i + 1 == length || text[i + 1] != '\n'));
    };
    for (long i = 0; i <= length; ++i) {
        if (endsParagraph(i)) {
            // Named: the buffer may point into the string's own conversion.
            const wxString paragraph = text.substr(start, i - start);
            const wxScopedCharBuffer utf8 = paragraph.utf8_str();
            // The test GTK 3's text view applies to each paragraph itself
            // (deprecated in Pango, but still what GTK 3 calls).
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            const PangoDirection direction =
                pango_find_base_dir(utf8.data(), static_cast<gint>(utf8.length()));
            G_GNUC_END_IGNORE_DEPRECATIONS
            paragraphs.push_back({start, i, direction});
            start = i + 1;
        }
    }
    // A paragraph without a letter of either direction (digits, an empty line)
    // runs as the nearest one before it that has one, else the nearest after
    // it, as GTK lays it out.
    PangoDirection before = PANGO_DIRECTION_NEUTRAL;
    std::vector<PangoDirection> runs(paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (paragraphs[i].direction != PANGO_DIRECTION_NEUTRAL) {
            before = paragraphs[i].direction;
        }
        runs[i] = before;
    }
    PangoDirection after = PANGO_DIRECTION_NEUTRAL;
    for (std::size_t i = paragraphs.size(); i-- > 0;) {
        if (paragraphs[i].direction != PANGO_DIRECTION_NEUTRAL) {
            after = paragraphs[i].direction;
        }
        if (runs[i] == PANGO_DIRECTION_NEUTRAL) {
            runs[i] = after;
        }
    }
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        wxTextAttr attr;
        attr.SetAlignment(ToolkitSide(side, runs[i] == PANGO_DIRECTION_RTL));
        ctrl.SetStyle(paragraphs[i].start, paragraphs[i].end, attr);
    }
}

}  // namespace platform
