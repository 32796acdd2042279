#pragma once

// Where the paragraphs of a multi-line text control show across it.

#include <wx/textctrl.h>

namespace platform {

// Puts every paragraph of the multi-line control `ctrl` on `side` (left, right
// or centre) as the eye sees it, whatever the direction of its script. GTK
// justifies a right-to-left paragraph from its own start, so "left" shows a
// Hebrew or Arabic paragraph at the right; a label draws every line on the
// side its alignment names, and its editor has to show the text there too.
// A paragraph's direction follows its text, so the control keeps its
// paragraphs on `side` from then on: each change of its text places again
// only the paragraphs it touched (and those whose direction follows them).
// Placing a control on the side it already keeps costs nothing. Not for a
// frozen control, whose text the toolkit holds apart meanwhile.
void PlaceParagraphs(wxTextCtrl& ctrl, wxTextAttrAlignment side);

}  // namespace platform
