#pragma once

#include <wx/imaglist.h>

#include <functional>
#include <memory>
#include <vector>

#include "widgets/BasicWindow.h"
#include "workspace/GalleryCatalogue.h"

class BasicBitmapButton;
class BasicPanel;
class BasicStaticBitmap;
class BasicStatusBar;
class BasicToolBar;
class GalleryThumbnails;
class LabelDoc;
class LabelWindow;
class TextFormatToolBar;
class ThumbnailLoader;
class WorkspaceHost;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxSpinEvent;

// The Edit page: the label canvas with the text strip under it, the status
// bar, and the side panel with the galleries (themes and thumbnails) and the
// insert-from-file button. Activating a thumbnail or choosing a picture file
// replaces the label's background or adds a picture object, undoably.
class EditPanel : public BasicWindow {
public:
    // `host` is the frame the page reaches for the top bar; null on a frame
    // that is no host. The canvas gets the same host.
    EditPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);
    ~EditPanel() override;

    LabelWindow* GetLabelWindow() const { return labelWindow; }
    TextFormatToolBar* GetTextStrip() const { return textStrip; }

    // Label type id (ID_LABEL_TYPE_FIRST..LAST) or -1 for the clip-art themes.
    void FillThemeList(int labelTypeId);
    void SelectBackgroundGallery(int labelTypeId);
    void ShowGallery(int subMode);
    void SetTool(int subMode);
    void ShowTheme(int themeIndex);
    // Makes the galleries show backgrounds (ID_TOOL_BACKGROUND) or clip-art (ID_TOOL_IMAGE).
    void SetCurrentGallery(int content);
    // Selects a theme list entry without any of the effects of the user's
    // selection (the canvas selects "[NO BACKGROUND]" when it removes the
    // background itself). Out-of-range indexes are ignored.
    void SelectThemeEntry(int index);
    // The theme list's selected entry; wxNOT_FOUND when none.
    int GetThemeSelection() const;

    // Asks the user for a picture file: true with the chosen path, false when
    // the user cancelled.
    using FileChooser = std::function<bool(wxWindow* parent, wxString* path)>;
    // Replaces the file dialog (tests answer it without a modal dialog); an
    // empty chooser restores the dialog. Returns the previous one.
    static FileChooser SetFileChooser(FileChooser chooser);

    // The thumbnails shared with the loader thread; for tests.
    GalleryThumbnails& GetThumbnails() { return *thumbnails; }

    // The label type id and 1-based template number the galleries and the
    // Print page were prepared for; -1 and 0 before the first label.
    int GetLabelType() const { return labelType; }
    int GetTemplateNumber() const { return templateNumber; }
    void RecordLabelType(int typeId, int number);

    // The theme last shown through a selection in the theme list; -1 once
    // the list is filled anew.
    int GetCurrentTheme() const { return currentTheme; }
    // Shows theme 0 ("[NO BACKGROUND]" in a background gallery) and selects
    // its entry, without the effects of the user's selection: the canvas does
    // this when it removes the background itself.
    void ShowFirstTheme();

private:
    void StartThumbnailLoader();
    void BuildGalleryToolBar();
    void FillGalleryToolBar();
    void EmptyGalleryToolBar();
    // The sub-mode whose tool is latched on the top bar.
    int ActiveSubMode() const;
    // The document shown on the canvas; null when there is none.
    LabelDoc* CanvasDocument() const;
    // Ends the editing of the selected object and deselects it.
    void EndObjectEditing();
    // Replaces the background or adds a picture object from a file
    // (kPictureFromFile) or a gallery resource (kPictureFromResource).
    void InsertPicture(const wxString& name, int sourceKind);
    // Makes bitmaps of the thumbnails the loader has handed over and adds them
    // to the theme's image list.
    void TakeThumbnails(GalleryKind gallery, int theme);

    void OnSize(wxSizeEvent& event);
    void OnInsertFromFile(wxCommandEvent& event);
    void OnViewMode(wxCommandEvent& event);
    void OnThemeSelected(wxCommandEvent& event);
    void OnThemeDoubleClick(wxCommandEvent& event);
    void OnGalleryItemActivated(wxListEvent& event);
    void OnToolButton(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);

    WorkspaceHost* const host;  // not owned; may be null

    int labelType = -1;
    int templateNumber = 0;
    int currentTheme = -1;

    // Thumbnails first: the loader works on them and must be gone before they are.
    std::unique_ptr<GalleryThumbnails> thumbnails;
    std::unique_ptr<ThumbnailLoader> loader;

    // Child windows, owned by the window tree.
    wxPanel* sidePanel = nullptr;
    BasicPanel* bottomPanel = nullptr;
    BasicToolBar* galleryToolBar = nullptr;
    TextFormatToolBar* textStrip = nullptr;
    BasicStatusBar* statusBar = nullptr;
    wxListBox* themeList = nullptr;
    wxListCtrl* thumbnailList = nullptr;
    LabelWindow* labelWindow = nullptr;
    BasicStaticBitmap* galleryPicture = nullptr;
    BasicBitmapButton* fileButton = nullptr;
    BasicBitmapButton* listViewButton = nullptr;
    BasicBitmapButton* mosaicViewButton = nullptr;
    BasicBitmapButton* activeViewButton = nullptr;  // the list or the mosaic button

    // The gallery whose themes the theme list shows, and the one whose
    // thumbnails the thumbnail list shows; -1 for none.
    int themeTable = -1;
    int currentGallery = -1;
    int backgroundGallery = -1;  // the CD or the rectangular backgrounds

    // The sub-modes ShowGallery and SetTool last handled, and the thumbnail
    // list's view (ID_LIST_VIEW or ID_MOSAIC_VIEW).
    int gallerySubMode;
    int toolSubMode;
    int viewMode;

    // One image list per theme of each gallery; GUI thread only.
    std::vector<std::unique_ptr<wxImageList>> imageLists[kGalleryCount];

    wxDECLARE_EVENT_TABLE();
};
