#pragma once

class wxWindow;

// While a modal window is up (any modal dialog, or the print preview, which
// disables the program's other windows) those windows hear nothing of the
// pointer: the tooltip of the button that opened it would stay over it, and
// the leave of a pointer that went elsewhere meanwhile never comes. So their
// tooltips are taken away while it is open, and once it has closed every
// picture button is matched to where the pointer really is.
class ModalWindowWatch {
public:
    // Watches every modal dialog from now on; later calls do nothing.
    static void Install();
    // For a modal window that is not a dialog: `modal` opens, or the last
    // one opened has closed.
    static void Opening(wxWindow* modal);
    static void Closed();
};
