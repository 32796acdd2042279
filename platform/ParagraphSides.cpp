#include "platform/ParagraphSides.h"

#include <gtk/gtk.h>
#include <pango/pango.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

GtkJustification ToolkitJustification(wxTextAttrAlignment side) {
    switch (side) {
        case wxTEXT_ALIGNMENT_RIGHT:
            return GTK_JUSTIFY_RIGHT;
        case wxTEXT_ALIGNMENT_CENTRE:
            return GTK_JUSTIFY_CENTER;
        default:
            return GTK_JUSTIFY_LEFT;
    }
}

// The justification GTK must be given for a right-to-left paragraph to show
// on `side`.
GtkJustification RightToLeftJustification(wxTextAttrAlignment side) {
    switch (ToolkitJustification(side)) {
        case GTK_JUSTIFY_LEFT:
            return GTK_JUSTIFY_RIGHT;
        case GTK_JUSTIFY_RIGHT:
            return GTK_JUSTIFY_LEFT;
        default:
            return GTK_JUSTIFY_CENTER;
    }
}

// Keeps the paragraphs of one text buffer on their side. The view's own
// justification places every left-to-right paragraph; one tag turns the
// right-to-left ones. GTK's lines are the paragraphs: it ends one at a line
// feed, a carriage return (with the line feed after it, if any) and a
// paragraph separator.
//
// Styling paragraph by paragraph through the control costs the square of
// their count (the toolkit walks every tag toggle it finds each time), so
// the tag is set here directly, only on the paragraphs whose side is wrong.
class SideKeeper {
public:
    // Owned by `buffer`, which deletes it with itself.
    static SideKeeper& Of(GtkTextBuffer* buffer) {
        auto* keeper = static_cast<SideKeeper*>(g_object_get_data(G_OBJECT(buffer), kKey));
        if (keeper == nullptr) {
            keeper = new SideKeeper(buffer);
            g_object_set_data_full(G_OBJECT(buffer), kKey, keeper,
                                   [](gpointer data) { delete static_cast<SideKeeper*>(data); });
        }
        return *keeper;
    }

    SideKeeper(const SideKeeper&) = delete;
    SideKeeper& operator=(const SideKeeper&) = delete;

    void SetSide(wxTextAttrAlignment newSide) {
        const GtkJustification justification = RightToLeftJustification(newSide);
        if (placed && justification == rightToLeft) {
            return;
        }
        if (!placed) {
            directions = Directions(0, gtk_text_buffer_get_line_count(buffer) - 1);
            placed = true;
        }
        if (justification != rightToLeft) {
            // Every tagged paragraph changes side: the tag goes first, so the
            // change of its justification lays out no text.
            rightToLeft = justification;
            GtkTextIter start;
            GtkTextIter end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            Untag(start, end);
            g_object_set(tag, "justification", justification, nullptr);
        }
        Place(0, LastLine());
    }

private:
    static constexpr const char* kKey = "calvenor-paragraph-sides";

    explicit SideKeeper(GtkTextBuffer* buffer) : buffer(buffer) {
        // Named: wx's SetStyle removes only the tags of its own names over
        // the range it styles.
        tag = gtk_text_buffer_create_tag(buffer, "calvenor-right-to-left-side", nullptr);
        g_signal_connect_after(buffer, "insert-text", G_CALLBACK(OnInsert), this);
        g_signal_connect_after(buffer, "delete-range", G_CALLBACK(OnDelete), this);
        g_signal_connect(buffer, "apply-tag", G_CALLBACK(OnApplyTag), this);
    }

    // `end`: just after the inserted text.
    static void OnInsert(GtkTextBuffer*, GtkTextIter* end, gchar* text, gint length,
                         gpointer self) {
        GtkTextIter start = *end;
        gtk_text_iter_backward_chars(&start, static_cast<gint>(g_utf8_strlen(text, length)));
        static_cast<SideKeeper*>(self)->Changed(gtk_text_iter_get_line(&start),
                                                gtk_text_iter_get_line(end));
    }

    // `start`: where the deleted text was.
    static void OnDelete(GtkTextBuffer*, GtkTextIter* start, GtkTextIter*, gpointer self) {
        const int line = gtk_text_iter_get_line(start);
        static_cast<SideKeeper*>(self)->Changed(line, line);
    }

    // A paste of text copied from this buffer brings the tag along with it,
    // where it may not belong: the insertion has placed the text already.
    static void OnApplyTag(GtkTextBuffer* buffer, GtkTextTag* applied, GtkTextIter*, GtkTextIter*,
                           gpointer self) {
        const auto* keeper = static_cast<SideKeeper*>(self);
        if (applied == keeper->tag && !keeper->tagging) {
            g_signal_stop_emission_by_name(buffer, "apply-tag");
        }
    }

    int LastLine() const { return static_cast<int>(directions.size()) - 1; }

    // The direction of each paragraph from `first` to `last` by its own text:
    // the test GTK 3's text view applies to each paragraph itself (deprecated
    // in Pango, but still what GTK 3 calls).
    std::vector<PangoDirection> Directions(int first, int last) const {
        std::vector<PangoDirection> found;
        found.reserve(static_cast<size_t>(last - first + 1));
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(buffer, &start, first);
        for (int line = first; line <= last; ++line) {
            GtkTextIter end = start;
            if (!gtk_text_iter_ends_line(&end)) {
                gtk_text_iter_forward_to_line_end(&end);
            }
            gchar* text = gtk_text_iter_get_text(&start, &end);
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            found.push_back(pango_find_base_dir(text, -1));
            G_GNUC_END_IGNORE_DEPRECATIONS
            g_free(text);
            gtk_text_iter_forward_line(&start);
        }
        return found;
    }

    // The nearest paragraph's own direction before `line` (towards -1) or
    // after it (towards +1) that has one; neutral where none has.
    PangoDirection Strong(int line, int step) const {
        for (line += step; line >= 0 && line <= LastLine(); line += step) {
            if (directions[static_cast<size_t>(line)] != PANGO_DIRECTION_NEUTRAL) {
                return directions[static_cast<size_t>(line)];
            }
        }
        return PANGO_DIRECTION_NEUTRAL;
    }

    // The text of paragraphs `first` to `last` changed, and the paragraphs
    // the change ran through are gone or new.
    void Changed(int first, int last) {
        if (!placed) {
            return;
        }
        // Only the changed paragraphs' text is read again: a neutral text
        // (digits, signs) of many paragraphs would cost a read of all of them
        // at every key.
        const auto from = directions.begin() + first + 1;
        const int grown =
            gtk_text_buffer_get_line_count(buffer) - static_cast<int>(directions.size());
        if (grown > 0) {
            directions.insert(from, static_cast<size_t>(grown), PANGO_DIRECTION_NEUTRAL);
        } else if (grown < 0) {
            directions.erase(from, from - grown);
        }
        const std::vector<PangoDirection> changed = Directions(first, last);
        std::copy(changed.begin(), changed.end(), directions.begin() + first);
        Place(first, last);

        // A paragraph without a letter of either direction runs as the
        // nearest one before it that has one, else the nearest after it: the
        // neutral ones after the change follow it, and so do those before
        // it when nothing before them has a direction. They were all on one
        // side before the change, so the first of them tells whether they
        // must move.
        if (last < LastLine() &&
            directions[static_cast<size_t>(last + 1)] == PANGO_DIRECTION_NEUTRAL &&
            !OnItsSide(last + 1)) {
            int end = last + 1;
            while (end < LastLine() &&
                   directions[static_cast<size_t>(end + 1)] == PANGO_DIRECTION_NEUTRAL) {
                ++end;
            }
            Place(last + 1, end);
        }
        if (first > 0 && Strong(first, -1) == PANGO_DIRECTION_NEUTRAL && !OnItsSide(first - 1)) {
            Place(0, first - 1);
        }
    }

    // Whether a paragraph of direction `run` carries the tag.
    bool Tags(PangoDirection run) const {
        return run == PANGO_DIRECTION_RTL && rightToLeft != GTK_JUSTIFY_CENTER;
    }

    // The direction paragraph `line` runs in.
    PangoDirection Run(int line) const {
        PangoDirection run = directions[static_cast<size_t>(line)];
        if (run == PANGO_DIRECTION_NEUTRAL) {
            run = Strong(line, -1);
        }
        return run == PANGO_DIRECTION_NEUTRAL ? Strong(line, +1) : run;
    }

    bool OnItsSide(int line) const {
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(buffer, &start, line);
        GtkTextIter next = start;
        if (!gtk_text_iter_forward_line(&next)) {
            gtk_text_buffer_get_end_iter(buffer, &next);
        }
        return Tagged(start, next, Tags(Run(line)));
    }

    // Puts paragraphs `first` to `last` on their side, given that those
    // around them are.
    void Place(int first, int last) {
        // The directions the range's neutral paragraphs may take: from the
        // strong paragraph before it, else from the one after it.
        PangoDirection before = Strong(first, -1);
        PangoDirection after = Strong(last, +1);
        std::vector<PangoDirection> runs(directions.begin() + first, directions.begin() + last + 1);
        for (PangoDirection& run : runs) {
            if (run != PANGO_DIRECTION_NEUTRAL) {
                before = run;
            }
            run = before;
        }
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            if (*run != PANGO_DIRECTION_NEUTRAL) {
                after = *run;
            } else {
                *run = after;
            }
        }

        // Only where the tag is not as it should be: set anywhere else, it
        // would have the text laid out anew for nothing.
        tagging = true;
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(buffer, &start, first);
        int wrongFrom = -1;
        GtkTextIter wrongStart = start;
        for (int line = first; line <= last + 1; ++line) {
            GtkTextIter next = start;
            bool wrong = false;
            if (line <= last) {
                if (!gtk_text_iter_forward_line(&next)) {
                    gtk_text_buffer_get_end_iter(buffer, &next);
                }
                wrong = !Tagged(start, next, Tags(runs[static_cast<size_t>(line - first)]));
            }
            if (wrong && wrongFrom < 0) {
                wrongFrom = line;
                wrongStart = start;
            } else if (!wrong && wrongFrom >= 0) {
                Retag(wrongStart, start, runs, wrongFrom - first);
                wrongFrom = -1;
            }
            start = next;
        }
        tagging = false;
    }

    // Whether the tag covers all of `start` to `end` (`wanted`) or none of it.
    bool Tagged(const GtkTextIter& start, const GtkTextIter& end, bool wanted) const {
        if (gtk_text_iter_equal(&start, &end)) {
            return true;  // the empty last paragraph: nothing to tag
        }
        if (gtk_text_iter_has_tag(&start, tag) != wanted) {
            return false;
        }
        GtkTextIter toggle = start;
        return !gtk_text_iter_forward_to_tag_toggle(&toggle, tag) ||
               gtk_text_iter_compare(&toggle, &end) >= 0;
    }

    // Tags the right-to-left paragraphs from `start` to `end`, the first of
    // which has run `runs[index]`, and no others.
    void Retag(GtkTextIter start, GtkTextIter end, const std::vector<PangoDirection>& runs,
               int index) {
        Untag(start, end);
        while (gtk_text_iter_compare(&start, &end) < 0) {
            GtkTextIter next = start;
            size_t i = static_cast<size_t>(index);
            while (i < runs.size() && runs[i] == runs[static_cast<size_t>(index)] &&
                   gtk_text_iter_compare(&next, &end) < 0) {
                if (!gtk_text_iter_forward_line(&next)) {
                    gtk_text_buffer_get_end_iter(buffer, &next);
                }
                ++i;
            }
            if (Tags(runs[static_cast<size_t>(index)])) {
                gtk_text_buffer_apply_tag(buffer, tag, &start, &next);
            }
            start = next;
            index = static_cast<int>(i);
        }
    }

    // Removes the tag from `start` to `end`, if it is there at all.
    void Untag(const GtkTextIter& start, const GtkTextIter& end) {
        GtkTextIter toggle = start;
        if (gtk_text_iter_has_tag(&start, tag) ||
            (gtk_text_iter_forward_to_tag_toggle(&toggle, tag) &&
             gtk_text_iter_compare(&toggle, &end) < 0)) {
            gtk_text_buffer_remove_tag(buffer, tag, &start, &end);
        }
    }

    GtkTextBuffer* buffer;                              // owns this keeper
    GtkTextTag* tag;                                    // held by the buffer's tag table
    GtkJustification rightToLeft = GTK_JUSTIFY_CENTER;  // the tag's justification
    // Each paragraph's own direction, kept while the paragraphs are placed.
    std::vector<PangoDirection> directions;
    bool placed = false;   // the paragraphs are on their side, and kept there
    bool tagging = false;  // the tag being set is this keeper's own
};

}  // namespace

void PlaceParagraphs(wxTextCtrl& ctrl, wxTextAttrAlignment side) {
    GtkTextView* view = GTK_TEXT_VIEW(ctrl.GetConnectWidget());
    gtk_text_view_set_justification(view, ToolkitJustification(side));
    SideKeeper::Of(gtk_text_view_get_buffer(view)).SetSide(side);
}

}  // namespace platform
