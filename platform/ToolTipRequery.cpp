/*
 * Asks GTK to re-query the tooltip for the window's native widget, skipping windows that have
 * none.
 */
#include "platform/ToolTipRequery.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace platform {

void RequeryToolTip(wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget != nullptr) {
        gtk_widget_trigger_tooltip_query(widget);
    }
}

}  // namespace platform
