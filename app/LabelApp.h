#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

class BasicDocFrame;
class BasicSplashScreen;

// The application object: starts the program (resources, splash, main frame,
// file type, the document named on the command line), forwards the keys no
// window used to the label canvas, and closes the documents at the end.
class LabelApp : public wxApp {
public:
    LabelApp();
    ~LabelApp() override;

    bool OnInit() override;
    int OnExit() override;

    // The id of the timer that waits for the command-line open; timer events
    // of any other id (a stray timer owned by the application) are not its.
    static constexpr int kOpenTimerId = 9001;

    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    // The folder the program was started from; Help.htm is found there.
    wxString GetAppDirectory() const { return appDirectory; }
    // The main frame; null before it is built and once it is destroyed.
    BasicDocFrame* GetFrame() const { return frame.get(); }
    wxDocManager* GetDocManager() const { return docManager.get(); }

private:
    // Hands a key to the label canvas alone, so an unused copy cannot come
    // back here; nothing happens without a frame or a canvas.
    void ForwardKeyToCanvas(const wxKeyEvent& event);
    // Opens the command-line document once the frame has been given its
    // final size by the window system, since the canvas is laid out from it.
    void OpenWhenSized(const wxString& path);
    void OnOpenTimer(wxTimerEvent& event);

    std::unique_ptr<wxDocManager> docManager;
    // Both belong to the window tree; the weak references turn null when the
    // windows are destroyed.
    wxWeakRef<BasicDocFrame> frame;
    wxWeakRef<BasicSplashScreen> splashScreen;
    wxString appDirectory;

    // Waiting for the frame to settle before the command-line open.
    wxTimer openTimer;
    wxString pendingDocument;
    int openChecks = 0;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(LabelApp);
