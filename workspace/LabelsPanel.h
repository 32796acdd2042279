#pragma once

#include <array>

#include "engine/LabelTemplateCatalogue.h"
#include "widgets/BasicScrolledWindow.h"
#include "workspace/TemplateDialog.h"

class BasicBitmapButton;
class LabelDoc;
class WorkspaceHost;

// The Labels page: one button per label type; each opens the template dialog
// and, on OK, creates the new label. The only way a label is made from nothing.
class LabelsPanel : public BasicScrolledWindow {
public:
    // `host` is the frame whose documents, pages and canvas a new label
    // prepares; null on a frame that is no host, where no label is made.
    LabelsPanel(WorkspaceHost* host, wxWindow* parent, wxWindowID id,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);
    ~LabelsPanel() override;

    void OnLabelType(wxCommandEvent& event);

    // The button of a label type id (ID_LABEL_TYPE_FIRST..LAST); null for others.
    BasicBitmapButton* GetLabelTypeButton(int labelTypeId) const;

private:
    void OnSize(wxSizeEvent& event);
    // Shows the template dialog of `type`; the chosen 0-based template, or -1
    // when the user cancelled.
    int ChooseTemplate(int type);
    // A new document from the document manager once the current one may go;
    // null when the user kept the current one.
    LabelDoc* CreateLabelDocument();
    // Edit mode, canvas, galleries, page layouts and tools for the new label.
    void PrepareWorkspace(LabelDoc& document, int labelTypeId, int templateIndex);

    WorkspaceHost* const host;  // not owned; may be null
    std::array<BasicBitmapButton*, LabelTemplateCatalogue::kTypeCount>
        labelTypeButtons{};  // owned by the window tree
    // Loaded at the first dialog and kept for the next ones.
    TemplateDialogSkin dialogSkin;

    wxDECLARE_EVENT_TABLE();
};
