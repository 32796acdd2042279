#pragma once

// The program started once inside a benchmark process, as a user meets it:
// its windows reach the application object as the program's own, so that one
// takes the benchmark main's place. Run under xvfb-run.
#include <sys/resource.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include <memory>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintPanel.h"
#include "workspace/TopBarPanel.h"

namespace bench {

inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
    }
}

inline BasicDocFrame& Program() {
    static BasicDocFrame* frame = nullptr;
    if (frame == nullptr) {
        // The file-type registration writes here, not into the user's home.
        const wxString home = wxFileName::CreateTempFileName("calvenor-bench");
        wxRemoveFile(home);
        wxFileName::Mkdir(home);
        wxSetEnv("XDG_DATA_HOME", home);
        wxApp::SetInstance(new LabelApp);
        wxGetApp().OnInit();
        frame = wxGetApp().GetFrame();
        frame->SetSize(wxGetClientDisplayRect());
        frame->GetPrintPage()->Show();
        Settle();
    }
    return *frame;
}

// The photograph label the printing benchmarks share: CD/DVD template 2
// (0-based 1), whose third page layout (0-based 2) is an A4 sheet of two.
constexpr int kCdType = 1;
constexpr int kProTemplate = 1;
constexpr int kA4Layout = 2;

inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A new CD label on the program's canvas with a 3000 x 2000 photograph-like
// background and 10 texts, as a user would make it.
inline LabelDoc& NewPhotoLabel(BasicDocFrame& frame) {
    auto* document =
        dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->CreateDocument(wxString(), wxDOC_NEW));
    const std::unique_ptr<LblForm> form =
        LblForm::FromResources(LabelTemplateCatalogue::GetFormName(kCdType, kProTemplate + 1));
    document->GetLabel().SetForm(kCdType, *form);
    LabelWindow* canvas = frame.GetLabelWindow();
    canvas->SetupCanvas(true);
    {
        wxImage picture(3000, 2000, false);
        unsigned char* p = picture.GetData();
        for (int y = 0; y < 2000; ++y) {
            for (int x = 0; x < 3000; ++x, p += 3) {
                p[0] = static_cast<unsigned char>(x * 255 / 3000);
                p[1] = static_cast<unsigned char>(y * 255 / 2000);
                p[2] = static_cast<unsigned char>((x + y) & 0xff);
            }
        }
        const wxBitmap background(picture);
        document->GetLabel().GetBackground()->SetPicture(&background);
    }
    canvas->RenderBackground();
    currentEditMode = ID_TOOL_TEXT;
    for (int i = 0; i < 10; ++i) {
        canvas->InsertText();
    }
    currentEditMode = ID_TOOL_BACKGROUND;
    return *document;
}

// Chooses page layout `index` in the Print page's list, as a click does.
inline void ChooseLayout(PrintPanel& page, int index) {
    auto* list = dynamic_cast<wxListBox*>(page.FindWindow(ID_LAYOUT_LIST));
    list->SetSelection(index);
    wxCommandEvent choose(wxEVT_LISTBOX, ID_LAYOUT_LIST);
    choose.SetInt(index);
    list->GetEventHandler()->ProcessEvent(choose);
}

}  // namespace bench
