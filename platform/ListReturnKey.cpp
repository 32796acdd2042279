#include "platform/ListReturnKey.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

#include <utility>

namespace platform {

void OnListReturnKey(wxListBox& list, std::function<void()> pressed) {
    list.Bind(wxEVT_LISTBOX_DCLICK, [pressed = std::move(pressed)](wxCommandEvent& event) {
        // The event the toolkit is handling tells the key from the pointer.
        GdkEvent* cause = gtk_get_current_event();
        const bool key = cause != nullptr && cause->type == GDK_KEY_PRESS;
        if (cause != nullptr) {
            gdk_event_free(cause);
        }
        if (key) {
            pressed();
        } else {
            event.Skip();
        }
    });
}

}  // namespace platform
