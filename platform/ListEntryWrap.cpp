#include "platform/ListEntryWrap.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/settings.h>

#include <algorithm>

namespace platform {

namespace {

// Room the tree view keeps beside an entry's text: the cell's own padding,
// the row's focus frame and the column's separators. Less, and the list
// shows a horizontal scroll bar with nothing to scroll.
constexpr int kEntryPadding = 20;

void SetWrapWidth(wxListBox& list) {
    GtkTreeView* view = list.m_treeview;
    if (view == nullptr) {
        return;
    }
    // The list always keeps its vertical scroll bar.
    const int width =
        std::max(list.GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) -
                     kEntryPadding,
                 1);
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
    gtk_tree_view_columns_autosize(view);
}

}  // namespace

void WrapListEntries(wxListBox& list) {
    SetWrapWidth(list);
    list.Bind(wxEVT_SIZE, [&list](wxSizeEvent& event) {
        SetWrapWidth(list);
        event.Skip();
    });
}

}  // namespace platform
