#include "shell/LabelApp.h"

#include "shell/BasicDocFrame.h"

wxBEGIN_EVENT_TABLE(LabelApp, wxApp)
    EVT_KEY_DOWN(LabelApp::OnKeyDown)
    EVT_KEY_UP(LabelApp::OnKeyUp)
wxEND_EVENT_TABLE()

bool LabelApp::OnInit() { return true; }

int LabelApp::OnExit() {
    docManager.reset();
    return 0;
}

void LabelApp::OnKeyDown(wxKeyEvent& event) { event.Skip(); }
void LabelApp::OnKeyUp(wxKeyEvent& event) { event.Skip(); }
