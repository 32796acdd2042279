/*
 * Starts the program in a fixed order: the document manager and the label file type, then the
 * image and resource handlers, then every resource group, and last the main frame, which becomes
 * the top window and is shown. Key presses reaching the application are passed on unchanged, and
 * exit releases the manager.
 */
#include "shell/LabelApp.h"

#include <wx/fs_mem.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include "engine/LabelDoc.h"
#include "engine/LabelView.h"
#include "platform/StringTable.h"
#include "resources/ResourceBundle.h"
#include "shell/BasicDocFrame.h"

wxBEGIN_EVENT_TABLE(LabelApp, wxApp)
    EVT_KEY_DOWN(LabelApp::OnKeyDown)
    EVT_KEY_UP(LabelApp::OnKeyUp)
wxEND_EVENT_TABLE()

LabelApp& wxGetApp() { return *static_cast<LabelApp*>(wxApp::GetInstance()); }

bool LabelApp::OnInit() {
    docManager = std::make_unique<wxDocManager>();
    // At most two documents may be open at once.
    docManager->SetMaxDocsOpen(2);
    // The template registers itself with the manager, which takes ownership; it ties *.vlb files
    // to LabelDoc and LabelView.
    new wxDocTemplate(docManager.get(), "Labels", "*.vlb", "", "vlb", "Label Doc", "Label View",
                      CLASSINFO(LabelDoc), CLASSINFO(LabelView));
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    InitResourcesXrc();
    InitLabelTemplatesXrc();
    InitGalleriesXrc();
    InitCDGalleriesDataXrc();
    InitDVDCaseGalleriesDataXrc();
    InitGenericGalleriesDataXrc();
    InitPageLayoutXrc();

    // The frame gets its title from string entry 8 and opens at 1024 by 768.
    frame = new BasicDocFrame(docManager.get(), nullptr, wxID_ANY, platform::LoadStringEntry(8),
                              wxDefaultPosition, wxSize(1024, 768));
    frame->SetBackgroundColour(platform::LoadSkinColour(11));
    SetTopWindow(frame);
    frame->Show(true);
    return true;
}

int LabelApp::OnExit() {
    // Releasing the manager here closes its documents and templates while the toolkit is still
    // running.
    docManager.reset();
    return 0;
}

// Skip lets each key event continue on to other handlers.
void LabelApp::OnKeyDown(wxKeyEvent& event) { event.Skip(); }
void LabelApp::OnKeyUp(wxKeyEvent& event) { event.Skip(); }
