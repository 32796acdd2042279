#include "platform/ListEntryWrap.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Room the tree view keeps beside an entry's text: the cell's own padding,
// the row's focus frame and the column's separators. Less, and the list
// shows a horizontal scroll bar with nothing to scroll.
constexpr int kEntryPadding = 20;

int WrapWidth(wxListBox& list) {
    // The list always keeps its vertical scroll bar.
    return std::max(list.GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) -
                        kEntryPadding,
                    1);
}

void SetWrapWidth(wxListBox& list, int width) {
    GtkTreeView* view = list.m_treeview;
    if (view == nullptr) {
        return;
    }
    GList* columns = gtk_tree_view_get_columns(view);
    for (GList* c = columns; c != nullptr; c = c->next) {
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c->data));
        for (GList* cell = cells; cell != nullptr; cell = cell->next) {
            if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) {
                g_object_set(cell->data, "wrap-width", width, "wrap-mode", PANGO_WRAP_WORD_CHAR,
                             nullptr);
            }
        }
        g_list_free(cells);
    }
    g_list_free(columns);
    // Measures the entries anew: the column's width drops to nothing until
    // the tree view's next allocation gives it one.
    gtk_tree_view_columns_autosize(view);
}

// The wrap width last set, and whether a new one is on its way.
struct WrapState {
    int width = 0;
    bool pending = false;
};

}  // namespace

void WrapListEntries(wxListBox& list) {
    auto state = std::make_shared<WrapState>();
    state->width = WrapWidth(list);
    SetWrapWidth(list, state->width);
    // The toolkit reports a new size from inside its allocation of the list,
    // where the tree view's request for another allocation is lost: the
    // column, just set to be measured anew, would keep no width and the
    // list draw no entries until something else resized it (seen on the
    // first dialog of a session under a window manager, whose late
    // reconfiguring makes that allocation the last one). So the new width is
    // set once the allocation is over, and only when it changed.
    list.Bind(wxEVT_SIZE, [&list, state](wxSizeEvent& event) {
        event.Skip();
        if (state->pending) {
            return;
        }
        state->pending = true;
        list.CallAfter([&list, state] {
            state->pending = false;
            const int width = WrapWidth(list);
            if (width != state->width) {
                state->width = width;
                SetWrapWidth(list, width);
            }
        });
    });
}

}  // namespace platform
