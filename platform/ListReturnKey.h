#pragma once

#include <functional>

class wxListBox;

namespace platform {

// GTK's list box takes Return for itself and reports it as the list's
// double-click event, as it does a double click with the pointer, so the
// window around the list never hears the key. Calls `pressed` when Return or
// Enter is typed in `list`, and consumes the key; a double click with the
// pointer goes on as before.
void OnListReturnKey(wxListBox& list, std::function<void()> pressed);

}  // namespace platform
