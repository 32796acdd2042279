#include "widgets/BasicDialog.h"

void BasicDialog::OnSize(wxSizeEvent& event) {
    Layout();
    // Skipped on to the skin's own size handler.
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicDialog, Skinned<wxDialog>)
    EVT_SIZE(BasicDialog::OnSize)
wxEND_EVENT_TABLE()
