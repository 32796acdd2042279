#pragma once

#include <wx/iconbndl.h>
#include <wx/imaglist.h>

#include <vector>

#include "engine/OwnedPtrArray.h"
#include "widgets/BasicDialog.h"

class BasicBitmapButton;
class BasicStaticBitmap;
class BasicStaticText;
class wxListBox;
class wxListCtrl;

// The pictures of the dialog's own look, the same for every opening: whoever
// opens the dialog again and again decodes them once and keeps them.
struct TemplateDialogSkin {
    wxBitmap background;
    wxIconBundle icons;

    static TemplateDialogSkin Load();
};

// The modal dialog in which the user picks one template of a label type: the
// type's templates in a list, the chosen one's preview picture, and the page
// layouts it prints with as icons. ShowModal returns wxID_OK (5100) or
// wxID_CANCEL (5101). Made for one use: build the layout lists, set the
// templates, show it, read the chosen template, destroy it.
class TemplateDialog : public BasicDialog {
public:
    static constexpr int kPreviewSide = 300;
    static constexpr int kLayoutPictureSide = 150;

    TemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const TemplateDialogSkin& skin, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(650, 567),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~TemplateDialog() override;

    // One icon list per template, template after template: `layoutCounts[i]`
    // pictures named `pagePicturePrefixes[i]` followed by 1, 2, ...
    // `layoutNames` are the display names of all the type's layouts in the
    // same order. Must run before SetTemplates.
    void BuildLayoutImageLists(const std::vector<int>& layoutCounts,
                               const std::vector<wxString>& pagePicturePrefixes,
                               const std::vector<wxString>& layoutNames);
    // Lists the templates, selects the first and shows its preview and layouts.
    // `previewNames[i]` is the resource name of template i's preview picture.
    void SetTemplates(const std::vector<wxString>& templateNames,
                      const std::vector<wxString>& previewNames);
    void ShowPreview(int templateIndex);
    void ShowLayouts(int templateIndex);

    // The chosen template, 0-based; -1 before SetTemplates.
    int GetCurrentTemplate() const { return currentTemplate; }

    BasicStaticBitmap* GetPreview() const { return preview; }
    wxListBox* GetTemplateList() const { return templateList; }
    wxListCtrl* GetLayoutIcons() const { return layoutIcons; }

private:
    void OnTemplateSelected(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSizeGiven(wxSizeEvent& event);
    // The client size to have: the room it was given, as far as the screen
    // holds it with the manager's frame around it.
    wxSize RoomOnScreen() const;

    int currentTemplate = -1;
    // The client size the dialog was given, at least what its contents need.
    wxSize room;
    // The client sizes the dialog has asked to change, each asked once.
    std::vector<wxSize> sizesAskedToChange;
    // Whether the dialog has been centred where the window manager put it.
    bool centredWhereFramed = false;
    // Children, owned by the window tree.
    BasicStaticBitmap* preview = nullptr;
    BasicStaticText* caption = nullptr;
    wxListCtrl* layoutIcons = nullptr;
    wxListBox* templateList = nullptr;
    BasicBitmapButton* okButton = nullptr;
    BasicBitmapButton* cancelButton = nullptr;
    // One list per template; the icon list only borrows them, so they are
    // freed after the children (see the destructor).
    OwnedPtrArray<wxImageList> layoutImageLists;
    std::vector<wxString> previewNames;
    std::vector<wxString> layoutNames;

    wxDECLARE_EVENT_TABLE();
};
