/*
 * Builds and runs the edit page. A side panel holds the gallery tool strip, the theme list and the
 * thumbnail list; the label canvas has a text-format strip under it, and a status bar sits at the
 * bottom. A worker ThumbnailLoader fills GalleryThumbnails, and ShowTheme moves one theme's
 * finished thumbnails into that theme's image list and lists them. Pictures from a file or a
 * gallery go through InsertPicture, which turns them into the label's background or a new image
 * object depending on the active sub-mode. Switching tools swaps the gallery strip's controls out
 * and back in without destroying them, and tool and spin events are relayed to the canvas.
 */
#include "workspace/EditPanel.h"

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <utility>

#include "engine/BackgroundCommand.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/LabelDoc.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelView.h"
#include "engine/PictureFile.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/ErrorBox.h"
#include "platform/StringTable.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "workspace/GalleryThumbnails.h"
#include "workspace/LabelWindow.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/ThumbnailLoader.h"
#include "workspace/TopBarPanel.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Pairs of description and pattern; the first pair offers every format at once.
const char kFileWildcard[] =
    "Image files (*.bmp,*.gif,*.jpg,*.jpeg,*.png,*.tif,*.tiff)|"
    "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff|"
    "BMP files (*.bmp)|*.bmp|"
    "GIF files (*.gif)|*.gif|"
    "JPG/JPEG files (*.jpg,*.jpeg)|*.jpg;*.jpeg|"
    "PNG files (*.png)|*.png|"
    "TIFF files (*.tif,*.tiff)|*.tif;*.tiff";

// Caption for both a file's own refusal text and the generic load failure.
const char kFileErrorCaption[] = "File Error";
const char kFileErrorText[] = "Invalid Graphic File Format!\nCould not load image file!";

// A new picture object starts in this box, which it then fits to its picture.
const wxSize kInsertBox(200, 200);

// Positions of the gallery tool bar's separators, highest first, as
// FillGalleryToolBar places them around its four controls.
const int kSeparatorPositions[] = {13, 11, 10, 9, 8, 7, 6, 5, 4, 2, 0};

// The chooser tests install; empty for the real dialog.
EditPanel::FileChooser& InstalledFileChooser() {
    // Built on first use and shared by SetFileChooser and OnInsertFromFile.
    static EditPanel::FileChooser chooser;
    return chooser;
}

// The dialog opens without moving the working directory: help and resources
// are found relative to it.
bool ChooseWithDialog(wxWindow* parent, wxString* path) {
    wxFileDialog dialog(parent, "Choose a file", wxString(), wxString(), kFileWildcard, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *path = dialog.GetPath();
    return true;
}

wxBitmap Resource(const char* name) {
    return LoadResourceBitmap(name);
}

}  // namespace

EditPanel::EditPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style),
      host(host),
      thumbnails(std::make_unique<GalleryThumbnails>()),
      gallerySubMode(ID_TOOL_BACKGROUND),
      toolSubMode(ID_TOOL_BACKGROUND),
      viewMode(ID_MOSAIC_VIEW) {
    // Not stretched, so the page picture is drawn at its own size from the client origin.
    SetBackgroundBitmap(Resource("IDR_EDITDOWN"));
    const wxSize client = GetClientSize();

    // A starting size only; the page sizer below decides the panel's real height.
    sidePanel = new wxPanel(this, wxID_ANY, wxPoint(5, 0), wxSize(295, client.y - 20), wxNO_BORDER);
    sidePanel->SetBackgroundColour(platform::LoadSkinColour(21));

    bottomPanel = new BasicPanel(this, wxID_ANY, wxDefaultPosition, wxSize(500, 28), wxNO_BORDER);
    bottomPanel->SetBackgroundBitmap(Resource("IDR_BOTTOMTB"));
    // The text strip is a child of the bottom panel, so it is laid out with it under the canvas.
    textStrip = new TextFormatToolBar(host, bottomPanel, ID_TEXT_STRIP);

    labelWindow =
        new LabelWindow(host, nullptr, this, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    labelWindow->SetBackgroundBitmap(Resource("IDR_LBLEDITWINDOW"));
    // Stretched over the canvas, so every resize rescales the picture once and repaints reuse the
    // kept copy.
    labelWindow->stretch = true;

    // Must come before the side sizer is built, since that sizer adds galleryToolBar.
    BuildGalleryToolBar();

    statusBar = new BasicStatusBar(this, ID_STATUS_BAR);
    statusBar->SetFieldsCount(1);
    statusBar->SetMinHeight(18);
    statusBar->SetBackgroundColour(platform::LoadSkinColour(23));
    statusBar->SetBackgroundBitmap(Resource("IDR_STATUSBAR"));

    themeList = new wxListBox(sidePanel, ID_THEME_LIST, wxDefaultPosition, wxSize(250, 100), 0,
                              nullptr, wxLB_SINGLE | wxLB_ALWAYS_SB);
    themeList->SetForegroundColour(platform::LoadSkinColour(28));
    themeList->SetBackgroundColour(platform::LoadSkinColour(27));
    themeList->SetToolTip("Select the gallery theme");

    thumbnailList =
        new wxListCtrl(sidePanel, ID_THUMBNAIL_LIST, wxDefaultPosition, wxSize(280, 200),
                       wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL);
    thumbnailList->SetForegroundColour(platform::LoadSkinColour(26));
    thumbnailList->SetBackgroundColour(platform::LoadSkinColour(25));
    thumbnailList->SetToolTip("Insert a background or image object from gallery");

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(galleryToolBar, 0, wxEXPAND, 0);
    side->Add(themeList, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    side->Add(thumbnailList, 1, wxEXPAND | wxALL, 5);
    sidePanel->SetSizer(side);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(labelWindow, 1, wxEXPAND);
    column->Add(bottomPanel, 0, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The side panel has a 4-pixel left margin, the canvas column takes all the remaining width,
    // and a fixed 4-pixel spacer closes the row on the right.
    row->Add(sidePanel, 0, wxEXPAND | wxLEFT, 4);
    row->Add(column, 1, wxEXPAND);
    row->Add(4, client.y, 0, wxEXPAND);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(row, 1, wxEXPAND);
    page->AddSpacer(2);
    // The status bar is inset 8 pixels on each side, with 2 pixels above and 10 below.
    page->Add(statusBar, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    page->AddSpacer(10);
    SetSizer(page);
    SetAutoLayout(true);
    // Sized now, not at the first size event: the page starts hidden, and the
    // canvas reads its size when the first label is set up.
    Layout();

    // Started last, after every control exists.
    StartThumbnailLoader();
}

EditPanel::~EditPanel() {
    // The worker touches no window, but its thumbnails and image lists go with
    // this page: it must have ended first, whatever its running record says.
    if (loader) {
        // Stop comes before reset, so the worker has ended before the loader is destroyed.
        loader->Stop();
        loader.reset();
    }
    // The thumbnail list still points at an image list it does not own.
    thumbnailList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

void EditPanel::BuildGalleryToolBar() {
    // Parent is the side panel, whose sizer places it above the theme list.
    galleryToolBar = new BasicToolBar(sidePanel, ID_GALLERY_TOOLBAR);
    galleryToolBar->SetBackgroundBitmap(Resource("IDR_TOPTB"));
    galleryToolBar->stretch = true;
    galleryToolBar->SetToolBitmapSize(wxSize(30, 30));
    // Separators as narrow as a native strip's, so all four controls fit the
    // side panel's width.
    galleryToolBar->SetToolSeparation(6);

    galleryPicture =
        new BasicStaticBitmap(galleryToolBar, ID_GALLERY_PICTURE, Resource("IDR_GALLERYBTN"));

    fileButton =
        new BasicBitmapButton(galleryToolBar, ID_INSERT_FROM_FILE, Resource("IDR_FILEBTNUP"),
                              wxDefaultPosition, wxSize(70, 36));
    fileButton->SetBitmapSelected(Resource("IDR_FILEBTNDOWN"));
    fileButton->SetToolTip("Insert a background or image object from file");

    listViewButton =
        new BasicBitmapButton(galleryToolBar, ID_LIST_VIEW, Resource("IDR_LISTVWBTNUP"),
                              wxDefaultPosition, wxSize(25, 36));
    listViewButton->SetBitmapSelected(Resource("IDR_LISTVWBTNDOWN"));
    // The spare picture is what OnViewMode swaps in to latch and unlatch this button.
    listViewButton->SetSpareBitmap(Resource("IDR_LISTVWBTN"));
    listViewButton->SetToolTip("Select gallery list view mode");

    // The mosaic view is shown first, so its button starts latched.
    mosaicViewButton =
        new BasicBitmapButton(galleryToolBar, ID_MOSAIC_VIEW, Resource("IDR_MOSAICVWBTN"),
                              wxDefaultPosition, wxSize(25, 36));
    mosaicViewButton->SetBitmapSelected(Resource("IDR_MOSAICVWBTNDOWN"));
    mosaicViewButton->SetSpareBitmap(Resource("IDR_MOSAICVWBTNUP"));
    mosaicViewButton->SetToolTip("Select gallery mosaic view mode");
    // Tracks the latched view button; OnViewMode unlatches it before latching the other one.
    activeViewButton = mosaicViewButton;

    FillGalleryToolBar();
}

void EditPanel::FillGalleryToolBar() {
    // Resulting positions: separator 0, picture 1, separator 2, file button 3, separators 4 to 11,
    // list button 12, separator 13, mosaic button 14.
    galleryToolBar->AddSeparator();
    galleryToolBar->AddControl(galleryPicture);
    galleryToolBar->AddSeparator();
    galleryToolBar->AddControl(fileButton);
    for (int i = 0; i < 8; ++i) {
        galleryToolBar->AddSeparator();
    }
    galleryToolBar->AddControl(listViewButton);
    galleryToolBar->AddSeparator();
    galleryToolBar->AddControl(mosaicViewButton);
    // Places the fifteen tools and resizes the strip.
    galleryToolBar->Realize();
}

void EditPanel::EmptyGalleryToolBar() {
    wxControl* const controls[] = {galleryPicture, fileButton, listViewButton, mosaicViewButton};
    for (wxControl* control : controls) {
        // Hidden first, because RemoveTool leaves a control visible.
        control->Hide();
    }
    // Highest first, so each deletion leaves the positions still to delete unchanged. Deleting 0
    // first would move separator 2 to 1. After all eleven, only the four controls remain.
    for (int position : kSeparatorPositions) {
        galleryToolBar->DeleteToolByPos(static_cast<size_t>(position));
    }
    // Removed, never destroyed: the same controls come back in a gallery sub-mode.
    for (wxControl* control : controls) {
        // Removed by id. Realize is left to SetTool, which calls it after this.
        galleryToolBar->RemoveTool(control->GetId());
    }
}

void EditPanel::StartThumbnailLoader() {
    for (int g = 0; g < kGalleryCount; ++g) {
        const Gallery& gallery = GetGallery(static_cast<GalleryKind>(g));
        // One image list per theme of every gallery, sized to that gallery's thumbnails, with room
        // for the theme's picture count.
        imageLists[g].reserve(static_cast<size_t>(gallery.themeCount));
        for (int t = 0; t < gallery.themeCount; ++t) {
            imageLists[g].push_back(std::make_unique<wxImageList>(gallery.thumbnailSize.x,
                                                                  gallery.thumbnailSize.y, false,
                                                                  gallery.themes[t].pictureCount));
        }
    }
    // The loader writes into `thumbnails`, which this page owns; the destructor stops the loader
    // first.
    loader = std::make_unique<ThumbnailLoader>(*thumbnails);
    loader->Start();
}

void EditPanel::FillThemeList(int labelTypeId) {
    themeList->Clear();
    GalleryKind gallery = kClipartGallery;
    int selected = 0;
    // Clipart is listed with entry 0 selected, unless the label type has a background gallery;
    // then that gallery is listed and entry 1 is selected.
    if (BackgroundGalleryForLabelType(labelTypeId, &gallery)) {
        selected = 1;
    }
    const Gallery& catalogue = GetGallery(gallery);
    for (int t = 0; t < catalogue.themeCount; ++t) {
        themeList->Insert(catalogue.themes[t].name, static_cast<unsigned>(t));
    }
    // OnGalleryItemActivated resolves items against this gallery, which may differ from
    // currentGallery.
    themeTable = gallery;
    themeList->SetSelection(selected);
    // -1 matches no entry, so the next theme selection or ShowFirstTheme always reloads the
    // thumbnails.
    currentTheme = -1;
}

void EditPanel::SelectBackgroundGallery(int labelTypeId) {
    GalleryKind gallery;
    // An unknown label type keeps the previously chosen background gallery.
    if (BackgroundGalleryForLabelType(labelTypeId, &gallery)) {
        backgroundGallery = gallery;
    }
    currentGallery = backgroundGallery;
    ShowTheme(1);
}

void EditPanel::SetCurrentGallery(int content) {
    // Any other content value leaves the gallery and the thumbnails as they are.
    if (content == ID_TOOL_BACKGROUND) {
        currentGallery = backgroundGallery;
    } else if (content == ID_TOOL_IMAGE) {
        currentGallery = kClipartGallery;
    } else {
        return;
    }
    // The thumbnails follow at once: they must never show the other gallery's.
    ShowTheme(themeList->GetSelection());
}

void EditPanel::SelectThemeEntry(int index) {
    // Out-of-range indexes such as -1 or the entry count are ignored.
    if (index >= 0 && index < static_cast<int>(themeList->GetCount())) {
        themeList->SetSelection(index);
    }
}

int EditPanel::GetThemeSelection() const {
    return themeList->GetSelection();
}

void EditPanel::RecordLabelType(int typeId, int number) {
    // A labelType of -1 means no label; OnViewMode, OnInsertFromFile and OnGalleryItemActivated do
    // nothing until one is recorded.
    labelType = typeId;
    templateNumber = number;
}

void EditPanel::ShowFirstTheme() {
    // Reloads only when another theme is shown, but always selects the first entry.
    if (currentTheme != 0) {
        currentTheme = 0;
        ShowTheme(0);
    }
    SelectThemeEntry(0);
}

void EditPanel::TakeThumbnails(GalleryKind gallery, int theme) {
    // Appends to the theme's image list every thumbnail the store hands over, in order.
    wxImageList& list = *imageLists[gallery][static_cast<size_t>(theme)];
    const wxSize size = GetGallery(gallery).thumbnailSize;
    for (std::unique_ptr<wxImage>& image : thumbnails->TakeThumbnails(gallery, theme)) {
        if (image && image->GetSize() != size) {
            // An image list holds images of one size, so any thumbnail of another size is rescaled
            // to the gallery's size first.
            image->Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
        }
        // A thumbnail that could not be read keeps its place as a blank one,
        // so item j still shows picture j.
        list.Add(image ? wxBitmap(*image) : wxBitmap(size.x, size.y));
    }
}

void EditPanel::ShowTheme(int themeIndex) {
    // The index must fit both the theme list and the current gallery, because the list may have
    // been filled from another gallery.
    if (themeIndex < 0 || currentGallery < 0 ||
        themeIndex >= static_cast<int>(themeList->GetCount())) {
        return;
    }
    const GalleryKind gallery = static_cast<GalleryKind>(currentGallery);
    if (themeIndex >= GetGallery(gallery).themeCount) {
        return;
    }
    const wxString name = themeList->GetString(static_cast<unsigned>(themeIndex));
    // Waits while the worker is loading this theme, so it is never shown half
    // filled; loads it here when the worker has not reached it yet.
    thumbnails->LoadTheme(gallery, themeIndex, nullptr);
    TakeThumbnails(gallery, themeIndex);

    wxImageList* list = imageLists[gallery][static_cast<size_t>(themeIndex)].get();
    // ClearAll drops the items before the image list is swapped, so no item refers to another
    // theme's images.
    thumbnailList->ClearAll();
    thumbnailList->SetImageList(list, wxIMAGE_LIST_NORMAL);
    for (int j = 0; j < list->GetImageCount(); ++j) {
        // Item j shows image j, and its label is the theme name with j + 1, so item 0 reads as the
        // name followed by 1.
        thumbnailList->InsertItem(j, wxString::Format("%s %d", name, j + 1), j);
    }
    thumbnailList->Refresh();
}

void EditPanel::ShowGallery(int subMode) {
    const bool wasGallery = gallerySubMode == ID_TOOL_BACKGROUND || gallerySubMode == ID_TOOL_IMAGE;
    if (subMode == ID_TOOL_BACKGROUND || subMode == ID_TOOL_IMAGE) {
        // The lists are shown only when coming from a non-gallery mode; modes other than text
        // leave their visibility as it was.
        if (!wasGallery) {
            themeList->Show();
            thumbnailList->Show();
        }
    } else if (subMode == ID_TOOL_TEXT) {
        themeList->Hide();
        thumbnailList->Hide();
    }
    gallerySubMode = subMode;
    // Relaid out so the remaining controls take the space the hidden lists leave.
    sidePanel->Layout();
}

void EditPanel::SetTool(int subMode) {
    const bool wasGallery = toolSubMode == ID_TOOL_BACKGROUND || toolSubMode == ID_TOOL_IMAGE;
    if (subMode == ID_TOOL_BACKGROUND || subMode == ID_TOOL_IMAGE) {
        // The strip is refilled only when leaving a non-gallery mode and emptied only when
        // entering text from a gallery mode, so repeated calls never add or remove tools twice.
        if (!wasGallery) {
            FillGalleryToolBar();
            galleryPicture->Show();
            fileButton->Show();
            listViewButton->Show();
            mosaicViewButton->Show();
        }
    } else if (subMode == ID_TOOL_TEXT && wasGallery) {
        EmptyGalleryToolBar();
    }
    toolSubMode = subMode;
    // Realized on every call, so the strip's size matches whatever tools it now holds.
    galleryToolBar->Realize();
    galleryToolBar->Refresh();
}

int EditPanel::ActiveSubMode() const {
    // The top bar's latched sub-mode wins; currentEditMode is used only without a host or top bar.
    if (host != nullptr) {
        if (TopBarPanel* topBar = host->GetTopBar()) {
            return topBar->GetLatchedSubMode();
        }
    }
    return currentEditMode;
}

LabelDoc* EditPanel::CanvasDocument() const {
    LabelView* view = labelWindow->GetView();
    // Null when the canvas has no view or its document is not a LabelDoc.
    return view ? wxDynamicCast(view->GetDocument(), LabelDoc) : nullptr;
}

void EditPanel::OnSize(wxSizeEvent& event) {
    // Lays the children out again for the new size; Skip passes the event on.
    Refresh(true);
    Layout();
    event.Skip();
}

void EditPanel::OnViewMode(wxCommandEvent& event) {
    const int id = event.GetId();
    // Clicking the view that is already shown does nothing.
    if (labelType == -1 || ActiveSubMode() == ID_TOOL_TEXT || id == viewMode) {
        return;
    }
    // Unlatch: the normal and spare pictures change places.
    const wxBitmap normal = activeViewButton->GetBitmapLabel();
    const wxBitmap spare = *activeViewButton->GetSpareBitmap();
    activeViewButton->SetSpareBitmap(normal);
    activeViewButton->SetBitmapLabel(spare);
    activeViewButton->Refresh();

    // Switches the list between icon (mosaic) and list style; only one of the two styles is set at
    // a time.
    if (id == ID_LIST_VIEW) {
        thumbnailList->SetSingleStyle(wxLC_ICON, false);
        thumbnailList->SetSingleStyle(wxLC_LIST, true);
        activeViewButton = listViewButton;
    } else {
        thumbnailList->SetSingleStyle(wxLC_LIST, false);
        thumbnailList->SetSingleStyle(wxLC_ICON, true);
        activeViewButton = mosaicViewButton;
    }
    viewMode = id;
    // SetSingleStyle rebuilds the control without its items.
    ShowTheme(themeList->GetSelection());

    // Latch: the selected and spare pictures change places.
    const wxBitmap selected = activeViewButton->GetBitmapSelected();
    const wxBitmap latched = *activeViewButton->GetSpareBitmap();
    activeViewButton->SetSpareBitmap(selected);
    activeViewButton->SetBitmapSelected(latched);
    activeViewButton->Refresh();
}

void EditPanel::OnThemeSelected(wxCommandEvent& event) {
    // Selecting the theme already shown does not reload its thumbnails.
    const int selection = event.GetSelection();
    if (selection != currentTheme) {
        currentTheme = selection;
        ShowTheme(selection);
    }
    if (selection == 0) {
        // Choosing the first entry acts like double-clicking it.
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, ID_THEME_LIST);
        doubleClick.SetEventObject(themeList);
        doubleClick.SetInt(0);
        // Handled at once, before this handler returns. In the background sub-mode that takes the
        // background picture off the label.
        GetEventHandler()->ProcessEvent(doubleClick);
    }
}

void EditPanel::OnThemeDoubleClick(wxCommandEvent&) {
    // Acts only on entry 0 in the background sub-mode, and uses currentDocument rather than the
    // canvas's document.
    if (themeList->GetSelection() != 0 || ActiveSubMode() != ID_TOOL_BACKGROUND) {
        return;
    }
    auto* doc = wxDynamicCast(currentDocument, LabelDoc);
    if (!doc) {
        return;
    }
    Label& label = doc->GetLabel();
    BackgroundObject* background = label.GetBackground();
    if (!background->HasPicture()) {
        return;
    }
    // The picture is taken into the command before RemoveBackgroundPicture, so the command still
    // holds it.
    auto command =
        std::make_unique<BackgroundCommand>(background->TakePicture(), background, labelWindow);
    label.RemoveBackgroundPicture();
    commandHistory.Add(std::move(command));
    doc->Modify(true);
    labelWindow->RedrawLabel();
    redrawNeeded = true;
    doc->UpdateAllViews();
}

void EditPanel::EndObjectEditing() {
    // Nothing happens when no object is selected.
    if (!selectedObject) {
        return;
    }
    selectedObject->EndEdit();
    // The canvas forgets its selection before the page does, so neither keeps pointing at the
    // object.
    labelWindow->SetSelectedObject(nullptr);
    selectedObject = nullptr;
    redrawNeeded = true;
    labelWindow->Refresh();
}

EditPanel::FileChooser EditPanel::SetFileChooser(FileChooser chooser) {
    // Returns the previous chooser so it can be put back; an empty chooser brings back the real
    // dialog.
    return std::exchange(InstalledFileChooser(), std::move(chooser));
}

void EditPanel::OnInsertFromFile(wxCommandEvent&) {
    if (labelType == -1 || ActiveSubMode() == ID_TOOL_TEXT) {
        return;
    }
    EndObjectEditing();
    wxString path;
    const FileChooser& chooser = InstalledFileChooser();
    // An installed chooser replaces the dialog entirely.
    const bool chosen = chooser ? chooser(this, &path) : ChooseWithDialog(this, &path);
    if (!chosen) {
        return;
    }
    if (wxWindow* frame = wxGetTopLevelParent(this)) {
        // Repaints the frame where the dialog was before the picture is read.
        frame->Refresh();
        frame->Update();
    }
    InsertPicture(path, kPictureFromFile);
}

void EditPanel::OnGalleryItemActivated(wxListEvent& event) {
    // A themeTable below 0 means no theme list has been filled yet.
    if (labelType == -1 || themeTable < 0) {
        return;
    }
    EndObjectEditing();
    const int theme = themeList->GetSelection();
    const Gallery& gallery = GetGallery(static_cast<GalleryKind>(themeTable));
    if (theme < 0 || theme >= gallery.themeCount) {
        return;
    }
    const long item = event.GetIndex();
    // The item index must fall within the selected theme's pictures.
    if (item < 0 || item >= gallery.themes[theme].pictureCount) {
        return;
    }
    // Resource pictures are numbered from 1, so item 0 is picture 1 of the theme's prefix.
    InsertPicture(FullSizeResourceName(gallery.themes[theme].prefix, static_cast<int>(item) + 1),
                  kPictureFromResource);
}

void EditPanel::InsertPicture(const wxString& name, int sourceKind) {
    LabelDoc* doc = CanvasDocument();
    const int subMode = ActiveSubMode();
    // Only the background and image sub-modes insert anything, and only with a label document on
    // the canvas.
    if (!doc || (subMode != ID_TOOL_BACKGROUND && subMode != ID_TOOL_IMAGE)) {
        return;
    }
    if (subMode == ID_TOOL_IMAGE && LabelFileLimits::RefuseAnotherObject(doc->GetLabel())) {
        return;
    }
    wxWindow* frame = wxGetTopLevelParent(this);
    // Every return after this point puts the saved cursor back.
    const wxCursor keptCursor = frame ? frame->GetCursor() : wxNullCursor;
    if (frame) {
        frame->SetCursor(wxCursor(wxCURSOR_WAIT));
    }
    // A file is read once, here, so that a refusal can say why: an
    // unreadable picture would leave an empty object or no background, a
    // costly one is stopped before it holds up the window.
    std::unique_ptr<wxBitmap> filePicture;
    if (sourceKind == kPictureFromFile) {
        wxString refusal;
        // On failure `refusal` holds the reason, which is shown instead of the generic text.
        filePicture = ReadUserPictureFile(name, &refusal);
        if (!filePicture) {
            if (frame) {
                frame->SetCursor(keptCursor);
            }
            platform::ShowErrorBox(kFileErrorCaption, refusal);
            return;
        }
    }
    Label& label = doc->GetLabel();
    bool changed = false;
    {
        // A picture the decoder rejects is reported once, below, not by it.
        wxLogNull quiet;
        if (subMode == ID_TOOL_BACKGROUND) {
            const BackgroundObject source =
                filePicture ? BackgroundObject(std::move(filePicture), labelWindow, -1,
                                               wxDefaultPosition, wxDefaultSize)
                            : BackgroundObject(name, labelWindow, -1, wxDefaultPosition,
                                               wxDefaultSize, sourceKind);
            if (source.HasPicture()) {
                BackgroundObject* background = label.GetBackground();
                // The current background picture goes into the command before the new one replaces
                // it.
                auto command = std::make_unique<BackgroundCommand>(background->TakePicture(),
                                                                   background, labelWindow);
                label.SetBackgroundPicture(source);
                commandHistory.Add(std::move(command));
                labelWindow->ClearCanvas();
                labelWindow->RedrawLabel();
                redrawNeeded = true;
                doc->UpdateAllViews();
                changed = true;
            }
        } else {
            const wxPoint insert = labelWindow->GetInsertPosition();
            auto object = filePicture
                              ? std::make_unique<ImageObject>(std::move(filePicture), labelWindow,
                                                              -1, insert, kInsertBox)
                              : std::make_unique<ImageObject>(name, labelWindow, -1, insert,
                                                              kInsertBox, sourceKind);
            if (object->HasPicture()) {
                int originX = 0;
                int originY = 0;
                labelWindow->GetCanvasOrigin(&originX, &originY);
                // Top-left corner on the insert position, in window pixels.
                object->centreX = static_cast<double>(static_cast<long long>(
                    static_cast<long double>(object->width) * 0.5L + insert.x - originX));
                object->centreY = static_cast<double>(static_cast<long long>(
                    static_cast<long double>(object->height) * 0.5L + insert.y - originY));
                // Released from the unique_ptr before the editor and the label are given the raw
                // pointer.
                ImageObject* added = object.release();
                labelWindow->GetEditor()->AddObject(LabelEditor::kObjectLayer, added,
                                                    &label.GetObjects());
                // The id is the one the label assigns when it takes the object.
                added->id = label.AddObject(added);
                labelWindow->AdvanceInsertPosition();
                // The new object becomes the selection, which the next EndObjectEditing ends.
                selectedObject = added;
                labelWindow->Refresh();
                labelWindow->Update();
                changed = true;
            }
        }
    }
    if (frame) {
        frame->SetCursor(keptCursor);
    }
    if (!changed) {
        // Reached when neither a background nor an object could be made from the picture.
        platform::ShowErrorBox(kFileErrorCaption, kFileErrorText);
        return;
    }
    // The document is marked modified only when the label actually changed.
    doc->Modify(true);
}

void EditPanel::OnToolButton(wxCommandEvent& event) {
    // A fresh button event with the same id, so the canvas sees this page as its source.
    wxCommandEvent relay(wxEVT_BUTTON, event.GetId());
    relay.SetEventObject(this);
    // Locally: a click the canvas does not take must not travel back up here.
    labelWindow->ProcessWindowEventLocally(relay);
}

void EditPanel::OnSpin(wxSpinEvent& event) {
    wxSpinEvent relay(event.GetEventType(), event.GetId());
    // The relay carries only the event type and id; its position is always 0.
    relay.SetPosition(0);
    relay.SetEventObject(this);
    labelWindow->ProcessWindowEventLocally(relay);
}

// The table stays as written: the formatter cannot read these macros.
// clang-format off
wxBEGIN_EVENT_TABLE(EditPanel, BasicWindow)
    EVT_SIZE(EditPanel::OnSize)
    EVT_BUTTON(ID_INSERT_FROM_FILE, EditPanel::OnInsertFromFile)
    EVT_BUTTON(ID_LIST_VIEW, EditPanel::OnViewMode)
    EVT_BUTTON(ID_MOSAIC_VIEW, EditPanel::OnViewMode)
    EVT_LISTBOX(ID_THEME_LIST, EditPanel::OnThemeSelected)
    EVT_LISTBOX_DCLICK(ID_THEME_LIST, EditPanel::OnThemeDoubleClick)
    EVT_LIST_ITEM_ACTIVATED(ID_THUMBNAIL_LIST, EditPanel::OnGalleryItemActivated)
    EVT_COMMAND_RANGE(ID_TRANSPARENCY, ID_TURN_TEXT_RIGHT, wxEVT_BUTTON, EditPanel::OnToolButton)
    EVT_SPIN_UP(ID_RADIUS, EditPanel::OnSpin)
    EVT_SPIN_DOWN(ID_RADIUS, EditPanel::OnSpin)
wxEND_EVENT_TABLE()
