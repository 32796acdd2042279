#include "app/BasicDocFrame.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app/LabelApp.h"
#include "engine/BitmapHelpers.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelObject.h"
#include "engine/LabelView.h"
#include "engine/ResourceBitmapLoader.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBox.h"
#include "platform/ShellLaunch.h"
#include "platform/StringTable.h"
#include "platform/ToolkitStart.h"
#include "widgets/BasicPanel.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TopBarPanel.h"

namespace {

constexpr int kBandHeight = 24;
constexpr int kTopBarHeight = 120;
constexpr int kPageTop = 50;
// Position of the page in the main panel's sizer.
constexpr size_t kPageItem = 2;
// Margins of the label picture inside the print view.
constexpr int kPrintMarginX = 40;
constexpr int kPrintMarginY = 30;
// How often, and how many times at most, the frame looks whether the window
// manager has framed it yet (about two seconds).
constexpr int kPlaceCheckMilliseconds = 10;
constexpr int kMaxPlaceChecks = 200;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(BasicDocFrame, wxDocParentFrame)
    EVT_MENU(ID_MODE_LABELS, BasicDocFrame::OnSelectMode)
    EVT_MENU(ID_OPEN_LABEL, BasicDocFrame::OnOpenLabel)
    EVT_MENU(ID_UNDO, BasicDocFrame::OnUndo)
    EVT_MENU(ID_REDO, BasicDocFrame::OnRedo)
    EVT_MENU(wxID_EXIT, BasicDocFrame::OnExit)
    EVT_MENU(ID_HELP, BasicDocFrame::OnHelp)
    EVT_MENU(ID_WEB_SITE, BasicDocFrame::OnWebSite)
    EVT_MENU(ID_ABOUT, BasicDocFrame::OnAbout)
    EVT_MENU_RANGE(ID_TOOL_BACKGROUND, ID_TOOL_IMAGE, BasicDocFrame::OnGalleryCommand)
    EVT_MENU_RANGE(ID_BACKGROUND_FROM_FILE, ID_PICTURE_FROM_FILE, BasicDocFrame::OnFromFileCommand)
    EVT_MENU_RANGE(ID_POINTER, ID_PRINT, BasicDocFrame::OnRelayCommand)
    EVT_PAINT(BasicDocFrame::OnPaint)
    EVT_SIZE(BasicDocFrame::OnSize)
    EVT_ERASE_BACKGROUND(BasicDocFrame::OnEraseBackground)
    EVT_SHOW(BasicDocFrame::OnShow)
    EVT_TIMER(BasicDocFrame::kPlaceTimerId, BasicDocFrame::OnPlaceTimer)
    EVT_BUTTON(ID_MODE_LABELS, BasicDocFrame::OnSelectMode)
    EVT_BUTTON(ID_MODE_EDIT, BasicDocFrame::OnSelectMode)
    EVT_BUTTON(ID_MODE_PRINT, BasicDocFrame::OnSelectMode)
wxEND_EVENT_TABLE();
// clang-format on

BasicDocFrame::BasicDocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, "frame"),
      placeTimer(this, kPlaceTimerId) {
    labelWindow = nullptr;
    BindEnablingRules();
    const wxSize client = GetClientSize();
    const wxPoint origin = GetClientAreaOrigin();
    const wxPoint pagePosition(origin.x, origin.y + kPageTop);
    const wxSize pageSize(client.x, client.y - kPageTop);

    mainPanel = new BasicPanel(this, wxID_ANY, origin, client, wxNO_BORDER);
    labelsPage = new LabelsPanel(this, mainPanel, wxID_ANY, pagePosition, pageSize);
    labelsPage->stretch = true;
    editPage = new EditPanel(this, mainPanel, wxID_ANY, pagePosition, pageSize);
    editPage->stretch = true;
    printPage = new PrintPanel(this, mainPanel, wxID_ANY, pagePosition, pageSize);
    printPage->stretch = true;
    SetLabelWindow(editPage->GetLabelWindow());
    currentPage = labelsPage;
    editPage->Show(false);
    printPage->Show(false);

    topBar = new TopBarPanel(this, mainPanel, wxID_ANY, origin, wxSize(client.x, kTopBarHeight),
                             wxNO_BORDER);
    topBar->SetBackgroundBitmap(LoadResourceBitmap("IDR_LABELSUP"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(client.x, kBandHeight, 0, wxEXPAND);
    sizer->Add(topBar, 0, wxEXPAND);
    sizer->Add(currentPage, 1, wxEXPAND);
    // The client area never becomes smaller than the skin's pictures.
    sizer->SetMinSize(800, 600);
    sizer->SetSizeHints(this);
    mainPanel->SetSizer(sizer);

    documentOpened = false;
    documentOpenFailed = false;
    printPending = false;
    // Under a window manager the menu bar comes when the frame is shown
    // (OnShow); the minimum is kept up with it and with the manager's
    // decorations (OnSize). Without one the frame is laid out at its own
    // size from the start, and the menu bar is there from the start too: put
    // in after the frame is shown, it moves the client area down under
    // windows that have already taken their places on the screen.
    if (!platform::HasWindowManager()) {
        CreateMenuBar();
    }
    SetMinClientSize(sizer->GetMinSize());
    SetAutoLayout(true);
    LabelDocumentHost::Set(this);
}

BasicDocFrame::~BasicDocFrame() {
    placeTimer.Stop();
    // The documents may outlive the frame (they are closed by the document
    // manager); from now on they find no host.
    if (LabelDocumentHost::Get() == this) {
        LabelDocumentHost::Set(nullptr);
    }
    labelWindow = nullptr;
    currentPage = nullptr;
    topBar = nullptr;
    labelsPage = nullptr;
    editPage = nullptr;
    printPage = nullptr;
    delete mainPanel;
    mainPanel = nullptr;
}

bool BasicDocFrame::SetBackgroundColour(const wxColour& colour) {
    wxDocParentFrame::SetBackgroundColour(colour);
    if (mainPanel != nullptr) {
        mainPanel->SetBackgroundColour(colour);
    }
    return true;
}

void BasicDocFrame::CreateMenuBar() {
    auto* file = new wxMenu;
    file->Append(ID_MODE_LABELS, "Choose a &New Label", "Select a new label type");
    file->AppendSeparator();
    file->Append(ID_OPEN_LABEL, "&Open Label", "Open a label file");
    file->Append(wxID_SAVE, "&Save Label", "Save a label file");
    file->Append(wxID_SAVEAS, "Save Label &As...", "Save a label file with a different name");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit", platform::LoadStringEntry(1));

    auto* edit = new wxMenu;
    edit->Append(ID_UNDO, "&Undo\tCtrl+Z", "Undo the last action");
    edit->Append(ID_REDO, "&Redo\tCtrl+Y", "Redo the last action");
    edit->AppendSeparator();
    edit->Append(ID_COPY, "&Copy\tCtrl+C", "Copy an element into the clipboard");
    edit->Append(ID_CUT, "C&ut\tCtrl+X", "Cut an element into the clipboard");
    edit->Append(ID_PASTE, "&Paste\tCtrl+V", "Paste an element from the clipboard");

    auto* objects = new wxMenu;
    objects->Append(ID_TOOL_BACKGROUND, "&Background gallery",
                    "Choose a label background from the gallery");
    objects->Append(ID_BACKGROUND_FROM_FILE, "&Select background from file...",
                    "Select a label background from file");
    objects->AppendSeparator();
    objects->Append(ID_TOOL_IMAGE, "&Image gallery", "Choose an image from the gallery");
    objects->Append(ID_PICTURE_FROM_FILE, "I&nsert image from file...",
                    "Insert an image from file into the label");
    objects->AppendSeparator();
    objects->Append(ID_TOOL_TEXT, "Insert &text", "Insert a text into the label");

    auto* tools = new wxMenu;
    tools->Append(ID_TO_TOP, "&Top", "Bring an object to the top");
    tools->Append(ID_TO_BOTTOM, "&Bottom", "Send an object to the bottom");
    tools->Append(ID_FORWARD, "&Forward", "Bring an object one step forward");
    tools->Append(ID_BACKWARD, "Bac&kward", "Send an object one step backward");
    tools->AppendSeparator();
    tools->Append(ID_FLIP_VERTICAL, "&Vertical flip", "Flip an object vertically");
    tools->Append(ID_FLIP_HORIZONTAL, "&Horizontal flip", "Flip an object horizontally");
    tools->AppendSeparator();
    tools->Append(ID_TURN_LEFT, "&Left turn", "Rotate an object counter-clockwise");
    tools->Append(ID_TURN_RIGHT, "&Right turn", "Rotate an object clockwise");

    auto* print = new wxMenu;
    print->Append(ID_TEST_PRINT, "Print &Test...", "Print a test page");
    print->Append(ID_PREVIEW, "Print Pre&view", "Preview the label before printing");
    print->Append(ID_PRINT, "&Print Label...", "Print the current label");

    auto* help = new wxMenu;
    help->Append(ID_HELP, "&Help\tF1", "Help");
    const wxString webItem = platform::LoadStringEntry(4);
    if (!webItem.empty()) {
        help->Append(ID_WEB_SITE, webItem, platform::LoadStringEntry(5));
    }
    help->AppendSeparator();
    help->Append(ID_ABOUT, platform::LoadStringEntry(2), platform::LoadStringEntry(3));

    auto* menuBar = new wxMenuBar;
    menuBar->Append(file, "&File");
    menuBar->Append(edit, "&Edit");
    menuBar->Append(objects, "&Objects");
    menuBar->Append(tools, "&Tools");
    menuBar->Append(print, "&Print");
    menuBar->Append(help, "&Help");
    SetMenuBar(menuBar);
}

bool BasicDocFrame::TryBefore(wxEvent& event) {
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == wxID_EXIT) {
        OnExit(static_cast<wxCommandEvent&>(event));
        return true;
    }
    return wxDocParentFrame::TryBefore(event);
}

// --- enabling rules -------------------------------------------------------------

bool BasicDocFrame::IsEditCurrent() const {
    return currentPage != nullptr && currentPage == editPage;
}

bool BasicDocFrame::IsPrintCurrent() const {
    return currentPage != nullptr && currentPage == printPage;
}

bool BasicDocFrame::IsBound() const {
    return labelWindow != nullptr && labelWindow->GetView() != nullptr;
}

// When each command is enabled: one line per range of ids. Commands no rule
// names are always enabled.
const BasicDocFrame::EnablingRule BasicDocFrame::kEnablingRules[] = {
    {ID_UNDO, ID_UNDO, &BasicDocFrame::CanUndoHere},
    {ID_REDO, ID_REDO, &BasicDocFrame::CanRedoHere},
    {ID_PASTE, ID_PASTE, &BasicDocFrame::CanPaste},
    {ID_BACKGROUND_FROM_FILE, ID_PICTURE_FROM_FILE, &BasicDocFrame::IsEditing},
    {ID_TOOL_BACKGROUND, ID_TOOL_IMAGE, &BasicDocFrame::IsEditing},
    {ID_INSERT_FROM_FILE, ID_INSERT_FROM_FILE, &BasicDocFrame::IsEditing},
    {ID_LIST_VIEW, ID_MOSAIC_VIEW, &BasicDocFrame::IsEditing},
    {ID_POINTER, ID_CUT, &BasicDocFrame::IsObjectSelected},
    {ID_TO_TOP, ID_OBJECT_COMMANDS_END, &BasicDocFrame::IsObjectSelected},
    {ID_FONT, ID_TEXT_CONCAVE, &BasicDocFrame::IsTextSelected},
    {ID_TURN_TEXT_LEFT, ID_TURN_TEXT_RIGHT, &BasicDocFrame::IsCircularTextSelected},
    {ID_RADIUS, ID_RADIUS, &BasicDocFrame::IsCircularTextSelected},
    {ID_MODE_LABELS, ID_MODE_PRINT, &BasicDocFrame::IsBound},
    {ID_TEST_PRINT, ID_APPLY_LAYOUT, &BasicDocFrame::IsPrintReady},
};

bool BasicDocFrame::CanUndoHere() const {
    return commandHistory.CanUndo() && IsEditCurrent();
}
bool BasicDocFrame::CanRedoHere() const {
    return commandHistory.CanRedo() && IsEditCurrent();
}
bool BasicDocFrame::IsEditing() const {
    return IsEditCurrent() && IsBound();
}
bool BasicDocFrame::CanPaste() const {
    return IsEditing() && labelWindow->GetEditor()->HasClipboard();
}
bool BasicDocFrame::IsObjectSelected() const {
    return IsEditing() && selectedObject != nullptr;
}
bool BasicDocFrame::IsTextSelected() const {
    return IsObjectSelected() && selectedObject->GetType() == LabelObject::kTextType;
}
bool BasicDocFrame::IsCircularTextSelected() const {
    const auto* text = IsTextSelected() ? dynamic_cast<const TextObject*>(selectedObject) : nullptr;
    return text != nullptr && text->mode == TextObject::kCircular;
}
bool BasicDocFrame::IsPrintReady() const {
    return IsPrintCurrent() && IsBound();
}

bool BasicDocFrame::IsCommandEnabled(int id) const {
    for (const EnablingRule& rule : kEnablingRules) {
        if (id >= rule.first && id <= rule.last) {
            return (this->*rule.enabled)();
        }
    }
    return true;
}

void BasicDocFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    event.Enable(IsCommandEnabled(event.GetId()));
}

void BasicDocFrame::BindEnablingRules() {
    for (const EnablingRule& rule : kEnablingRules) {
        Bind(wxEVT_UPDATE_UI, &BasicDocFrame::OnUpdateCommand, this, rule.first, rule.last);
    }
}

// --- modes ----------------------------------------------------------------------

void BasicDocFrame::OnSelectMode(wxCommandEvent& event) {
    const int mode = event.GetId();
    // The menu item and the buttons are disabled while nothing is bound, but
    // an accelerator or a relayed click is not stopped by that.
    if (mode == currentMode || !IsCommandEnabled(mode) || topBar == nullptr) {
        return;
    }
    topBar->SetBackgroundColour(GetBackgroundColour());
    if (selectedObject != nullptr) {
        selectedObject->EndEdit();
        labelWindow->SetSelectedObject(nullptr);
        selectedObject = nullptr;
        redrawNeeded = true;
    }

    topBar->ShowStripForMode(mode);
    wxBitmap picture;
    switch (mode) {
        case ID_MODE_LABELS:
            picture = LoadResourceBitmap("IDR_LABELSUP");
            currentPage->Hide();
            currentPage = labelsPage;
            break;
        case ID_MODE_EDIT:
            picture = LoadResourceBitmap("IDR_EDITUP");
            currentPage->Hide();
            currentPage = editPage;
            break;
        case ID_MODE_PRINT:
            picture = LoadResourceBitmap("IDR_PRINTUP");
            if (GetDocumentManager()->GetCurrentDocument() != nullptr &&
                printPage->IsLayoutApplied()) {
                RenewPrintLabelPicture();
            }
            currentPage->Hide();
            currentPage = printPage;
            break;
        default:
            return;
    }
    currentMode = mode;
    // The page now shown replaces the held one; nothing is to be given back.
    labelsPageHeld = false;

    topBar->SetBackgroundBitmap(picture);
    topBar->ClearBackground();
    topBar->Refresh();
    // Painted now, so the new picture shows before anything slow follows.
    topBar->Update();

    // Shown before the layout: a sizer leaves hidden windows where they are.
    currentPage->Show();
    if (wxSizer* pageSizer = mainPanel->GetSizer()) {
        if (pageSizer->GetItemCount() > kPageItem) {
            pageSizer->Detach(kPageItem);
        }
        pageSizer->Add(currentPage, 1, wxEXPAND);
        pageSizer->Layout();
    }
    // GTK reports the page's new size later; its own children are placed now,
    // so what follows (the layout of the Print page) sees their real sizes.
    currentPage->Layout();

    if (mode == ID_MODE_PRINT && printPending) {
        wxCommandEvent apply(wxEVT_BUTTON, ID_APPLY_LAYOUT);
        apply.SetEventObject(printPage);
        printPage->GetEventHandler()->ProcessEvent(apply);
        printPending = false;
    }
}

void BasicDocFrame::RenewPrintLabelPicture() {
    PrintViewWindow* view = printPage->GetPrintView();
    if (view == nullptr || labelWindow == nullptr) {
        return;
    }
    const wxSize client = view->GetClientSize();
    const double scale = GetFitScale(view->pageWidth, view->pageHeight, client.x, client.y,
                                     kPrintMarginX, kPrintMarginY);
    const wxRect rect(0, 0, static_cast<int>(view->labelWidth * scale),
                      static_cast<int>(view->labelHeight * scale));
    if (rect.IsEmpty()) {
        return;
    }
    if (std::unique_ptr<wxBitmap> picture = labelWindow->RenderToBitmap(rect)) {
        view->SetLabelPicture(*picture);
        view->RefreshLabelButtons();
    }
}

// --- open -----------------------------------------------------------------------

void BasicDocFrame::OnOpenLabel(wxCommandEvent&) {
    OpenLabel(wxString());
}

void BasicDocFrame::OpenLabel(const wxString& path) {
    wxDocManager* manager = GetDocumentManager();
    wxDocument* prompted = manager->GetCurrentDocument();
    const bool promptedWasModified = prompted != nullptr && prompted->IsModified();
    if (prompted != nullptr && !prompted->OnSaveModified()) {
        return;
    }
    // Answering No to the save prompt clears the modified mark; when nothing
    // replaces that document its changes are still unsaved, and quitting must
    // still ask about them.
    auto keepModifiedMark = [&] {
        if (promptedWasModified && manager->GetDocuments().Member(prompted)) {
            prompted->Modify(true);
        }
    };

    wxString chosen = path;
    if (chosen.empty()) {
        wxDocTemplate* templates[1] = {nullptr};
        wxList& list = manager->GetTemplates();
        if (list.IsEmpty()) {
            return;
        }
        templates[0] = static_cast<wxDocTemplate*>(list.GetFirst()->GetData());
        if (manager->SelectDocumentPath(templates, 1, chosen, 0) == nullptr || chosen.empty()) {
            keepModifiedMark();
            return;
        }
    }

    // A file that is already open is read again into a new document, so the
    // canvas shows it; the library would only activate the old document,
    // leaving the canvas on another label. The old one is hidden from that
    // search and closed only once the new one has loaded: a file that can no
    // longer be read must not cost the label the user had.
    wxDocument* reread = manager->FindDocumentByPath(chosen);
    const wxString rereadPath = reread != nullptr ? reread->GetFilename() : wxString();
    if (reread != nullptr) {
        reread->SetFilename(wxString(), false);
    }
    auto restoreReread = [&] {
        if (reread != nullptr && manager->GetDocuments().Member(reread)) {
            reread->SetFilename(rereadPath, false);
        }
    };

    // Flags from an earlier open (the command-line document) must not speak
    // for this one.
    documentOpened = false;
    documentOpenFailed = false;
    manager->CreateDocument(chosen, wxDOC_SILENT);

    if (documentOpened) {
        documentOpened = false;
        if (reread != nullptr && manager->GetDocuments().Member(reread) &&
            !manager->CloseDocument(reread)) {
            restoreReread();
        }
        return;
    }
    restoreReread();
    if (manager->GetCurrentDocument() == nullptr || !documentOpenFailed) {
        keepModifiedMark();
        return;
    }
    DropFailedDocument();
    keepModifiedMark();
}

void BasicDocFrame::OpenNewDocumentFrom(const wxString& path) {
    wxDocManager* manager = GetDocumentManager();
    documentOpened = false;
    documentOpenFailed = false;
    if (manager->CreateDocument(wxString(), wxDOC_NEW) == nullptr) {
        return;
    }
    LabelView* view = labelWindow != nullptr ? labelWindow->GetView() : nullptr;
    wxDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    if (document == nullptr) {
        return;
    }
    document->OnOpenDocument(path);
    if (documentOpenFailed) {
        // The damaged file was reported by the document; the empty
        // document made for it goes again.
        DropFailedDocument();
    }
    documentOpened = false;
}

void BasicDocFrame::HoldLabelsPage() {
    if (labelsPageHeld || currentPage != labelsPage || !labelsPage->IsShown()) {
        return;
    }
    if (wxSizerItem* item = mainPanel->GetSizer()->GetItem(labelsPage)) {
        item->SetFlag(item->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    }
    labelsPage->Hide();
    labelsPageHeld = true;
}

void BasicDocFrame::ReleaseLabelsPage() {
    if (!labelsPageHeld) {
        return;
    }
    labelsPageHeld = false;
    if (wxSizerItem* item = mainPanel->GetSizer()->GetItem(labelsPage)) {
        item->SetFlag(item->GetFlag() & ~wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    }
    if (currentPage == labelsPage) {
        labelsPage->Show();
        mainPanel->Layout();
        labelsPage->Layout();
    }
}

void BasicDocFrame::DropFailedDocument() {
    wxDocManager* manager = GetDocumentManager();
    wxList& documents = manager->GetDocuments();
    if (!documents.IsEmpty()) {
        auto* newest = static_cast<wxDocument*>(documents.GetLast()->GetData());
        if (newest->Close()) {
            // Deleting a document's last view deletes the document too.
            if (wxView* view = newest->GetFirstView()) {
                delete view;
            }
            if (documents.Member(newest)) {
                manager->RemoveDocument(newest);
                delete newest;
            }
        }
    }
    if (!documents.IsEmpty()) {
        auto* oldest = static_cast<wxDocument*>(documents.GetFirst()->GetData());
        if (wxView* view = oldest->GetFirstView()) {
            manager->ActivateView(view, true);
            view->SetDocument(oldest);
        }
        if (labelWindow != nullptr) {
            labelWindow->SetView(wxDynamicCast(manager->GetCurrentView(), LabelView));
        }
        if (wxDocument* current = manager->GetCurrentDocument()) {
            current->UpdateAllViews();
        }
    } else {
        if (labelWindow != nullptr) {
            labelWindow->SetView(nullptr);
        }
        manager->ActivateView(nullptr, true);
    }
    documentOpenFailed = false;
}

// --- the frame's own commands ---------------------------------------------------

void BasicDocFrame::OnExit(wxCommandEvent&) {
    if (platform::ShowMessageBox("Do you really want to quit the program?", "Exit confirmation",
                                 wxYES_NO | wxCENTRE) == wxYES) {
        Close(false);
    }
}

namespace {

void ReportHelpResult(platform::ShellResult result) {
    switch (result) {
        case platform::ShellResult::kFileNotFound:
            platform::ShowErrorBox("Error: File not found",
                                   "Help file [Help.htm] not found in the application directory");
            break;
        case platform::ShellResult::kPathNotFound:
            platform::ShowErrorBox("Error: Path not found",
                                   "The application working directory is not correct");
            break;
        case platform::ShellResult::kNoAssociation:
            platform::ShowErrorBox("Error: File extension not associated",
                                   "There is not an application currently associated\n"
                                   "to the help file extension (.htm)");
            break;
        default:
            break;
    }
}

void ReportWebSiteResult(platform::ShellResult result) {
    switch (result) {
        case platform::ShellResult::kFileNotFound:
        case platform::ShellResult::kPathNotFound:
            platform::ShowErrorBox("Error: Page not found", "Web page not found");
            break;
        case platform::ShellResult::kNoAssociation:
            platform::ShowErrorBox("Error: Page site not associated",
                                   "There is not an application currently associated\n"
                                   "to the page site");
            break;
        default:
            break;
    }
}

}  // namespace

// The desktop's opener tells whether it could open the file only when it
// ends; the window stays live meanwhile, and the failure is reported then.
void BasicDocFrame::OnHelp(wxCommandEvent&) {
    ReportHelpResult(
        platform::OpenFileInFolder(wxGetApp().GetAppDirectory(), "Help.htm", ReportHelpResult));
}

void BasicDocFrame::OnWebSite(wxCommandEvent&) {
    const wxString host = platform::LoadStringEntry(5);
    if (host.empty()) {
        return;
    }
    ReportWebSiteResult(platform::OpenAddress("http://" + host, ReportWebSiteResult));
}

void BasicDocFrame::OnAbout(wxCommandEvent&) {
    platform::ShowMessageBox(platform::LoadStringEntry(6), platform::LoadStringEntry(7),
                             wxOK | wxICON_INFORMATION | wxCENTRE);
}

// --- relays ---------------------------------------------------------------------

void BasicDocFrame::OnUndo(wxCommandEvent& event) {
    if (!IsCommandEnabled(event.GetId()) || labelWindow == nullptr) {
        return;
    }
    // Locally: a copy the canvas leaves alone must not climb back up to this
    // handler.
    wxCommandEvent undo(wxEVT_MENU, ID_UNDO);
    undo.SetEventObject(this);
    labelWindow->ProcessWindowEventLocally(undo);
}

void BasicDocFrame::OnRedo(wxCommandEvent& event) {
    if (!IsCommandEnabled(event.GetId()) || labelWindow == nullptr) {
        return;
    }
    wxCommandEvent redo(wxEVT_MENU, ID_REDO);
    redo.SetEventObject(this);
    labelWindow->ProcessWindowEventLocally(redo);
}

void BasicDocFrame::OnGalleryCommand(wxCommandEvent& event) {
    if (!IsCommandEnabled(event.GetId()) || topBar == nullptr) {
        return;
    }
    topBar->PressSubModeButton(event.GetId());
}

void BasicDocFrame::OnFromFileCommand(wxCommandEvent& event) {
    if (!IsCommandEnabled(event.GetId())) {
        return;
    }
    wxCommandEvent tool(
        wxEVT_MENU, event.GetId() == ID_BACKGROUND_FROM_FILE ? ID_TOOL_BACKGROUND : ID_TOOL_IMAGE);
    tool.SetEventObject(this);
    ProcessWindowEvent(tool);
    wxCommandEvent insert(wxEVT_BUTTON, ID_INSERT_FROM_FILE);
    insert.SetEventObject(editPage);
    editPage->GetEventHandler()->ProcessEvent(insert);
}

void BasicDocFrame::OnRelayCommand(wxCommandEvent& event) {
    if (!IsCommandEnabled(event.GetId()) || topBar == nullptr) {
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, event.GetId());
    click.SetEventObject(topBar);
    topBar->GetEventHandler()->ProcessEvent(click);
}

// --- painting and size ----------------------------------------------------------

void BasicDocFrame::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    event.Skip();
}

void BasicDocFrame::OnSize(wxSizeEvent& event) {
    if (mainPanel != nullptr) {
        // The library keeps the minimum as a size of the whole frame,
        // reckoned with the decorations known when it was set; a window
        // manager's title bar, learnt later, would eat into the client area.
        // Not while maximised: the library then reckons with the
        // decorations of a maximised frame (no borders), and the larger
        // minimum it would set is what un-maximising restores.
        wxSizer* sizer = mainPanel->GetSizer();
        if (sizer != nullptr && !IsMaximized() && !IsFullScreen()) {
            const wxSize minimum = sizer->GetMinSize();
            if (GetMinClientSize() != minimum) {
                SetMinClientSize(minimum);
            }
        }
        const wxPoint origin = GetClientAreaOrigin();
        const wxSize client = GetClientSize();
        mainPanel->SetSize(origin.x, origin.y, client.x, client.y, wxSIZE_AUTO);
        mainPanel->Layout();
        // The Print page prepares its page view while hidden (when a label is
        // loaded), at the size it has then: it follows the page area, so the
        // view fits when shown. Only it: the other hidden pages would double
        // the start-up time for nothing.
        if (printPage != currentPage && printPage->GetSize() != currentPage->GetSize()) {
            printPage->SetSize(currentPage->GetRect());
            printPage->Layout();
        }
    }
    event.Skip();
}

void BasicDocFrame::OnEraseBackground(wxEraseEvent&) {}

// Under a window manager the library shows a new frame only once the manager
// has told the size of its decorations; until then the frame's window is
// made at a stand-in size of 2 x 1 pixels, and the manager's answer
// (openbox's at least) comes as a configure at that size, at which GTK lays
// the frame out when it appears. A menu bar in it then gets less than its
// items' width: a GTK critical at every start. So the menu bar is put in
// when the frame has appeared (at once where no window manager answers).
void BasicDocFrame::OnShow(wxShowEvent& event) {
    if (event.IsShown() && event.GetEventObject() == this && GetMenuBar() == nullptr) {
        CreateMenuBar();
    }
    event.Skip();
}

void BasicDocFrame::ShowMaximised() {
    maximiseAsked = true;
    if (!platform::HasWindowManager()) {
        // Nobody would answer a maximise, nor resize the frame for it: it is
        // given the work area itself. Asked before it is shown, the toolkit
        // marks the frame maximised.
        SetSize(wxGetClientDisplayRect());
        Maximize(true);
        Show(true);
        return;
    }
    // What the window manager restores the frame to when the user
    // un-maximises it: the smallest frame, centred on the work area. A place
    // of the program's own: one the manager chose would be picked for
    // whatever stand-in size the frame had when it was mapped (a frame
    // centred at 2 x 1 pixels has its corner in the screen's centre).
    SetClientSize(GetMinClientSize());
    CentreOnScreen();
    Show(true);
    placeChecks = 0;
    placeTimer.Start(kPlaceCheckMilliseconds);
}

void BasicDocFrame::OnPlaceTimer(wxTimerEvent&) {
    ++placeChecks;
    // Placed and maximised only once the manager shows the frame at its own
    // size, menu bar included: the display then tells the size of the
    // decorations, which the centring counts. Asked before, the maximise may
    // also be answered with the decorations of a maximised frame (none at
    // the sides), and the library would never learn those of a titled
    // window: the first dialog was then placed at the screen's corner.
    const wxRect shown = platform::ShownFrameRect(*this);
    wxSizer* sizer = mainPanel->GetSizer();
    const bool framed = !shown.IsEmpty() && GetMenuBar() != nullptr && sizer != nullptr &&
                        GetClientSize() == sizer->GetMinSize();
    if (!framed && placeChecks < kMaxPlaceChecks) {
        return;
    }
    placeTimer.Stop();
    if (framed) {
        // Where the frame is larger than the work area, its title bar stays
        // on the screen.
        const wxRect area = wxGetClientDisplayRect();
        Move(area.x + std::max(0, (area.width - shown.width) / 2),
             area.y + std::max(0, (area.height - shown.height) / 2));
    } else {
        CentreOnScreen();
    }
    Maximize(true);
}

bool BasicDocFrame::HasSettled() const {
    if (!settled && IsShown() && !placeTimer.IsRunning() &&
        (!maximiseAsked || (IsMaximized() && GetSize() == wxGetClientDisplayRect().GetSize()))) {
        settled = true;
    }
    return settled;
}

// --- LabelDocumentHost ----------------------------------------------------------

wxString BasicDocFrame::GetWindowTitle() {
    return platform::LoadStringEntry(8);
}
void BasicDocFrame::SetFrameTitle(const wxString& title) {
    SetTitle(title);
}

void BasicDocFrame::SetBusyCursor(bool busy) {
    SetCursor(busy ? *wxHOURGLASS_CURSOR : *wxSTANDARD_CURSOR);
}

void BasicDocFrame::RepaintNow() {
    Refresh(true);
    Update();
}

bool BasicDocFrame::IsEditPageShown() {
    return IsEditCurrent();
}

void BasicDocFrame::ShowEditPage() {
    wxCommandEvent edit(wxEVT_BUTTON, ID_MODE_EDIT);
    edit.SetEventObject(this);
    ProcessWindowEvent(edit);
    editPage->Refresh(true);
    editPage->Update();
}

LabelCanvas* BasicDocFrame::GetCanvas() {
    return labelWindow;
}
int BasicDocFrame::GetRecordedLabelTypeId() {
    return editPage->GetLabelType();
}
int BasicDocFrame::GetRecordedTemplateNumber() {
    return editPage->GetTemplateNumber();
}

void BasicDocFrame::RecordLabelType(int typeId, int templateNumber) {
    editPage->RecordLabelType(typeId, templateNumber);
}

void BasicDocFrame::FillThemeList(int typeId) {
    editPage->FillThemeList(typeId);
}
void BasicDocFrame::SelectBackgroundGallery(int typeId) {
    editPage->SelectBackgroundGallery(typeId);
}

void BasicDocFrame::FillLayoutList(int typeId) {
    layoutTypeId = typeId;
}

void BasicDocFrame::SetTemplate(int typeId, int templateIndex) {
    // The Print page's list is filled for one template of a type; the
    // document names the type first and the template after.
    layoutTypeId = typeId;
    printPage->FillLayoutList(layoutTypeId, templateIndex);
    printPage->SetTemplate(layoutTypeId, templateIndex);
}

void BasicDocFrame::FreeLabels() {
    if (PrintViewWindow* view = printPage->GetPrintView()) {
        view->FreeLabels();
    }
}

void BasicDocFrame::ResetCalibration() {
    printPage->ResetCalibration();
}
void BasicDocFrame::SelectBackgroundTool() {
    topBar->SelectSubModeButton(ID_TOOL_BACKGROUND);
}
