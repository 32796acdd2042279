#pragma once

// The program started once inside a benchmark process, as a user meets it:
// its windows reach the application object as the program's own, so that one
// takes the benchmark main's place. Run under xvfb-run.
#include <sys/resource.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandIds.h"
#include "engine/LabelDoc.h"
#include "engine/LabelObject.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "workspace/EditPanel.h"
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
        // The file-type registration writes into the data folder the caller
        // gives (the scripts keep one across their runs, so each measured
        // start is a user's second start, not the first-start registration),
        // else into a folder of its own that goes when the process ends:
        // never into the user's home.
        if (!wxGetEnv("XDG_DATA_HOME", nullptr)) {
            static const std::string home = [] {
                char pattern[] = "/tmp/calvenor-bench-XXXXXX";
                const char* made = mkdtemp(pattern);
                return std::string(made != nullptr ? made : "");
            }();
            if (!home.empty()) {
                wxSetEnv("XDG_DATA_HOME", wxString::FromUTF8(home));
                std::atexit([] {
                    std::error_code ignored;
                    std::filesystem::remove_all(home, ignored);
                });
            }
        }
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
constexpr int kPhotoLabelTexts = 10;
inline LabelDoc& NewPhotoLabel(BasicDocFrame& frame) {
    auto* document =
        dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->CreateDocument(wxString(), wxDOC_NEW));
    const std::unique_ptr<LblForm> form =
        LblForm::FromResources(LabelTemplateCatalogue::GetFormName(kCdType, kProTemplate + 1));
    document->GetLabel().SetForm(kCdType, *form);
    LabelWindow* canvas = frame.GetLabelWindow();
    // On the Edit page at the size a user sees it: objects are kept in the
    // canvas's pixels, so a label made on a canvas not yet laid out would
    // hold texts scaled up many times when it is opened on a real one.
    frame.ShowEditPage();
    const wxSize seen = frame.GetEditPage()->GetClientSize();
    for (int i = 0; i < 200 && canvas->GetClientSize().x < seen.x / 2; ++i) {
        Settle();
    }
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
    // The canvas inserts a text only with the top bar's Text tool pressed, as
    // a user has it.
    const LabelObjectList& objects = document->GetLabel().GetObjects();
    const auto texts = [&objects] {
        return std::count_if(objects.begin(), objects.end(), [](const LabelObject* object) {
            return object->GetType() == LabelObject::kTextType;
        });
    };
    const auto templateTexts = texts();
    // Pressing the tool may insert the first text itself.
    frame.GetTopBar()->PressSubModeButton(ID_TOOL_TEXT);
    for (int i = 0; i < kPhotoLabelTexts && texts() - templateTexts < kPhotoLabelTexts; ++i) {
        canvas->InsertText();
    }
    frame.GetTopBar()->PressSubModeButton(ID_TOOL_BACKGROUND);
    if (texts() - templateTexts != kPhotoLabelTexts) {
        // Measuring a label without its texts would report figures for less work.
        std::fprintf(stderr, "the photo label got %ld texts, not %d\n",
                     static_cast<long>(texts() - templateTexts), kPhotoLabelTexts);
        std::exit(1);
    }
    // Counted as unchanged, so closing the program at the end asks nothing.
    document->Modify(false);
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
