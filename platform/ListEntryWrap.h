#pragma once

class wxListBox;

namespace platform {

// Lets the entries of `list` that are wider than the list wrap at word
// boundaries onto further lines of the same entry, at whatever width the list
// is given from now on, so that no entry is cut off at the list's edge.
void WrapListEntries(wxListBox& list);

}  // namespace platform
