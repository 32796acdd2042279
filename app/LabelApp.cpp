#include "app/LabelApp.h"

#include <wx/accel.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "app/BasicDocFrame.h"
#include "app/RegisterFileType.h"
#include "engine/CommandIds.h"
#include "engine/LabelCanvas.h"
#include "engine/LabelDoc.h"
#include "engine/LabelView.h"
#include "platform/CursorResources.h"
#include "platform/ProgramPath.h"
#include "platform/StringTable.h"
#include "platform/ToolkitStart.h"
#include "resources/ResourceBundle.h"
#include "widgets/BasicSplashScreen.h"

// clang-format off
wxBEGIN_EVENT_TABLE(LabelApp, wxApp)
    EVT_KEY_DOWN(LabelApp::OnKeyDown)
    EVT_KEY_UP(LabelApp::OnKeyUp)
    EVT_TIMER(LabelApp::kOpenTimerId, LabelApp::OnOpenTimer)
wxEND_EVENT_TABLE();
// clang-format on

LabelApp& wxGetApp() {
    return *static_cast<LabelApp*>(wxApp::GetInstance());
}

namespace {

constexpr int kOpenCheckMilliseconds = 25;
constexpr int kMaxOpenChecks = 80;

// The handlers and the embedded pictures belong to the process: a second
// application object (tests, the start-up benchmark) must not register them
// again, which the memory file system reports as an error.
void RegisterHandlersAndResources() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    wxFileSystem::AddHandler(new wxZipFSHandler);
    InitResourcesXrc();
    InitLabelTemplatesXrc();
    InitGalleriesXrc();
    InitCDGalleriesDataXrc();
    InitDVDCaseGalleriesDataXrc();
    InitGenericGalleriesDataXrc();
    InitPageLayoutXrc();
}

// Besides the edit keys, the other keys the menus show: F1, and GTK's own
// Ctrl+S and Ctrl+Q of the standard save and exit items. GTK tries a menu's
// keys only after the focused window declines them, and the canvas declines
// none; this table comes first, so they work from every window, once.
wxAcceleratorTable MakeAcceleratorTable() {
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'Z', ID_UNDO},      {wxACCEL_CTRL, 'Y', ID_REDO},
        {wxACCEL_CTRL, 'C', ID_COPY},      {wxACCEL_CTRL, WXK_INSERT, ID_COPY},
        {wxACCEL_CTRL, 'X', ID_CUT},       {wxACCEL_SHIFT, WXK_DELETE, ID_CUT},
        {wxACCEL_CTRL, 'V', ID_PASTE},     {wxACCEL_SHIFT, WXK_INSERT, ID_PASTE},
        {wxACCEL_NORMAL, WXK_F1, ID_HELP}, {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'Q', wxID_EXIT},
    };
    return wxAcceleratorTable(WXSIZEOF(entries), entries);
}

}  // namespace

LabelApp::LabelApp() : openTimer(this, kOpenTimerId) {
    // The application object is made before the toolkit opens the display.
    platform::PrepareToolkitStart();
}
LabelApp::~LabelApp() {
    openTimer.Stop();
}

bool LabelApp::OnInit() {
    // The working directory stays the user's: a relative document path on
    // the command line means what was typed.
    appDirectory = platform::GetProgramFolder();

    docManager = std::make_unique<wxDocManager>();
    new wxDocTemplate(docManager.get(), "Labels", "*.vlb", "", "vlb", "Label Doc", "Label View",
                      CLASSINFO(LabelDoc), CLASSINFO(LabelView), wxTEMPLATE_VISIBLE);
    docManager->SetMaxDocsOpen(2);
    RegisterHandlersAndResources();

    wxBeginBusyCursor();
    const wxIconBundle icons = platform::LoadIconResource("IDI_VKICON48");
    const wxBitmap splashPicture = wxXmlResource::Get()->LoadBitmap("IDR_SPLASHIMG");
    splashScreen = new BasicSplashScreen(
        splashPicture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, wxID_ANY,
        wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
    splashScreen->SetIcons(icons);

    frame = new BasicDocFrame(docManager.get(), nullptr, wxID_ANY, platform::LoadStringEntry(8),
                              wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    frame->SetIcons(icons);
    frame->SetBackgroundColour(platform::LoadSkinColour(11));
    SetTopWindow(frame);
    // Deleted at the next idle time, so it stays up until the loop runs
    // (the weak reference turns null then).
    splashScreen->Destroy();
    wxEndBusyCursor();
    frame->SetAcceleratorTable(MakeAcceleratorTable());

    // Full screen on GTK drops the caption and the menu bar, which the
    // program keeps: the frame is maximised instead.
    frame->ShowMaximised();
    frame->Refresh();
    frame->Update();

    wxString documentPath;
    if (RegisterFileType(documentPath)) {
        OpenWhenSized(documentPath);
    }
    return true;
}

int LabelApp::OnExit() {
    docManager.reset();
    return 0;
}

void LabelApp::OpenWhenSized(const wxString& path) {
    // GTK hands the frame its size after Show, and a window manager frames
    // and maximises it later still; the canvas keeps the size it first
    // shows a label at. So the open waits until the frame has settled (at
    // most about two seconds). The first check comes as soon as the event
    // loop runs: a frame that needs no window manager has settled then, and
    // the label opens before anything is painted that it would replace.
    pendingDocument = path;
    openChecks = 0;
    if (BasicDocFrame* mainFrame = GetFrame()) {
        mainFrame->HoldLabelsPage();
    }
    openTimer.StartOnce(0);
}

void LabelApp::OnOpenTimer(wxTimerEvent&) {
    if (pendingDocument.empty()) {
        openTimer.Stop();
        return;
    }
    BasicDocFrame* mainFrame = GetFrame();
    if (mainFrame == nullptr || mainFrame->IsBeingDeleted()) {
        openTimer.Stop();
        return;
    }
    ++openChecks;
    if (!mainFrame->HasSettled() && openChecks < kMaxOpenChecks) {
        // The first, immediate check was a single shot; the frame is
        // watched from now on.
        if (openTimer.IsOneShot() || !openTimer.IsRunning()) {
            openTimer.Start(kOpenCheckMilliseconds);
        }
        return;
    }
    openTimer.Stop();
    const wxString path = pendingDocument;
    pendingDocument.clear();
    mainFrame->OpenNewDocumentFrom(path);
    mainFrame->ReleaseLabelsPage();
    // The label is what the user waited for: the splash, deleted only at the
    // first idle time (after every paint the new page asks for), must not
    // cover it until then.
    if (splashScreen) {
        splashScreen->Hide();
    }
}

void LabelApp::ForwardKeyToCanvas(const wxKeyEvent& event) {
    BasicDocFrame* mainFrame = GetFrame();
    if (mainFrame == nullptr || mainFrame->IsBeingDeleted()) {
        return;
    }
    LabelCanvas* canvas = mainFrame->GetCanvas();
    wxWindow* window = canvas != nullptr ? canvas->GetWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    // The copy keeps its source: the canvas leaves alone the keys typed into
    // a text object's editor.
    wxKeyEvent copy(event);
    copy.Skip(false);
    window->ProcessWindowEventLocally(copy);
}

void LabelApp::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_LEFT:
        case WXK_UP:
        case WXK_RIGHT:
        case WXK_DOWN:
        case WXK_NUMPAD2:
        case WXK_NUMPAD4:
        case WXK_NUMPAD6:
        case WXK_NUMPAD8:
        // The same keys of the numeric pad with Num Lock off, which GTK names
        // apart from the arrows.
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_UP:
            ForwardKeyToCanvas(event);
            break;
        default:
            break;
    }
    event.Skip();
}

void LabelApp::OnKeyUp(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
        case WXK_DELETE:
        // The pad's Delete with Num Lock off, which GTK names apart.
        case WXK_NUMPAD_DELETE:
            ForwardKeyToCanvas(event);
            break;
        default:
            break;
    }
    event.Skip();
}
