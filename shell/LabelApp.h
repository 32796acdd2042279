#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include <memory>

class BasicDocFrame;
class BasicSplashScreen;

// The application object: starts the program (resources, splash, main frame,
// file type, the document named on the command line), forwards the keys no
// window used to the label canvas, and closes the documents at the end.
class LabelApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    // The folder the program was started from; Help.htm is found there.
    wxString GetAppDirectory() const { return appDirectory; }
    // The main frame; null before it is built and after it is destroyed.
    BasicDocFrame* GetFrame() const { return frame; }
    wxDocManager* GetDocManager() const { return docManager.get(); }

private:
    std::unique_ptr<wxDocManager> docManager;
    BasicDocFrame* frame = nullptr;              // owned by the window tree
    BasicSplashScreen* splashScreen = nullptr;   // owned by the window tree while shown
    wxString appDirectory;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(LabelApp);
