#pragma once

// The Print page as the user reaches it: a new label of a template, the Print
// page shown, its layout list filled and one layout applied through the list.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/CommandIds.h"
#include "engine/LabelCanvas.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "widgets/BasicPanel.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/PageLayoutCatalogue.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/TopBarPanel.h"

namespace printtest {

struct LayoutRef {
    int type;           // 1 to 6
    int templateIndex;  // 0-based
    int layoutIndex;    // 0-based within the template
};

inline std::vector<LayoutRef> AllLayouts() {
    std::vector<LayoutRef> all;
    for (int type = 1; type <= PageLayoutCatalogue::kLabelTypeCount; ++type) {
        for (int t = 0; t < PageLayoutCatalogue::TemplateCount(type); ++t) {
            for (int k = 0; k < PageLayoutCatalogue::LayoutCount(type, t); ++k) {
                all.push_back({type, t, k});
            }
        }
    }
    return all;
}

// Turns of the main loop, each running the idle handlers too (where wx
// destroys closed frames): a count of turns, not a span of time.
inline void RunIdleRounds(int rounds = 10) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// The older name of RunIdleRounds, for the callers that still use it.
inline void Settle(int rounds = 10) {
    RunIdleRounds(rounds);
}

// A new document holding a label of the template, as the Labels page makes it.
inline LabelDoc& NewLabel(int type, int templateIndex) {
    StartProgram();
    wxDocManager* manager = wxGetApp().GetDocManager();
    wxDocument* created = manager->CreateDocument(wxString(), wxDOC_NEW);
    auto* document = dynamic_cast<LabelDoc*>(created);
    if (document == nullptr) {
        ADD_FAILURE() << "no label document";
        std::abort();
    }
    const std::unique_ptr<LblForm> form =
        LblForm::FromResources(LabelTemplateCatalogue::GetFormName(type, templateIndex + 1));
    document->GetLabel().SetForm(type, *form);
    // The canvas laid out for the new label, as the Labels page does: the
    // printed label is drawn by it.
    if (LabelWindow* canvas = wxGetApp().GetFrame()->GetLabelWindow()) {
        canvas->SetupCanvas(true);
    }
    return *document;
}

// The Print page on screen, at the size the main frame gives it.
inline PrintPanel& ShowPrintPage() {
    BasicDocFrame& frame = StartProgram();
    PrintPanel& page = *frame.GetPrintPage();
    if (!frame.IsShown()) {
        frame.Show();
    }
    // No window manager answers under Xvfb: give the frame the screen and
    // the page the main panel below the top bar, as on a desktop.
    const wxRect screen = wxGetClientDisplayRect();
    if (frame.GetSize().x < screen.width - 40) {
        frame.SetSize(screen);
    }
    if (page.GetSize().x < frame.GetClientSize().x - 40) {
        frame.GetMainPanel()->SetSize(frame.GetClientSize());
        page.SetSize(wxRect(wxPoint(0, 50), frame.GetClientSize() - wxSize(0, 50)));
    }
    // The pages of the other modes, as the mode switch hides them.
    for (wxWindow* other : {static_cast<wxWindow*>(frame.GetLabelsPage()),
                            static_cast<wxWindow*>(frame.GetEditPage())}) {
        if (other != nullptr) {
            other->Hide();
        }
    }
    page.Show();
    page.Raise();
    RunIdleRounds();
    return page;
}

// Prepares the page for a new label of the layout's template and applies the
// layout by choosing it in the list (the first entry by the layout button).
inline PrintPanel& ApplyLayout(const LayoutRef& ref) {
    NewLabel(ref.type, ref.templateIndex);
    PrintPanel& page = ShowPrintPage();
    const int typeId = ID_LABEL_TYPE_BASE + ref.type;
    page.FillLayoutList(typeId, ref.templateIndex);
    page.SetTemplate(typeId, ref.templateIndex);
    page.GetPrintView()->FreeLabels();
    page.ResetCalibration();
    auto* list = dynamic_cast<wxListBox*>(page.FindWindow(ID_LAYOUT_LIST));
    if (ref.layoutIndex == 0) {
        wxCommandEvent click(wxEVT_BUTTON, ID_APPLY_LAYOUT);
        page.GetEventHandler()->ProcessEvent(click);
    } else {
        list->SetSelection(ref.layoutIndex);
        wxCommandEvent choose(wxEVT_LISTBOX, ID_LAYOUT_LIST);
        choose.SetInt(ref.layoutIndex);
        choose.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(choose);
    }
    RunIdleRounds();
    return page;
}

// The layout record of the catalogue, read independently of the page.
inline const PageLayout& CatalogueLayout(const LayoutRef& ref) {
    return pageLayoutCatalogue.Layouts(ref.type, ref.templateIndex)[ref.layoutIndex];
}

using testsupport::SamePixels;

// What the page's own paint routine draws.
inline wxImage PaintPage(PrintViewWindow& view) {
    const wxSize size = view.GetPagePanel()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        view.DrawPage(dc);
    }
    return bitmap.ConvertToImage();
}

inline constexpr double kMmPerInch = 25.4;

inline wxString TempDir() {
    const wxString dir = wxFileName::CreateTempFileName("calvenor-printout");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    return dir;
}

// The first page of `pdf` rasterised at `dpi`.
inline wxImage Rasterise(const wxString& pdf, int dpi) {
    const wxString dir = TempDir();
    const wxString prefix = dir + "/raster";
    const wxString command =
        wxString::Format("pdftoppm -r %d -f 1 -l 1 -png \"%s\" \"%s\"", dpi, pdf, prefix);
    wxImage image;
    if (std::system(command.utf8_str()) != 0) {
        ADD_FAILURE() << command;
    }
    for (const char* suffix : {"-1.png", "-01.png", "-001.png"}) {
        if (wxFileExists(prefix + suffix)) {
            image.LoadFile(prefix + suffix, wxBITMAP_TYPE_PNG);
        }
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return image;
}

// The names of the fonts `pdf` holds, as pdffonts lists them (a subset's
// name keeps its six-letter tag: "ABCDEF+DejaVuSans").
inline std::vector<wxString> PdfFonts(const wxString& pdf) {
    wxArrayString lines;
    std::vector<wxString> fonts;
    if (wxExecute("pdffonts \"" + pdf + "\"", lines, wxEXEC_SYNC) != 0) {
        ADD_FAILURE() << "pdffonts " << pdf;
        return fonts;
    }
    // Two lines of heading, then one font a line, its name first.
    for (size_t i = 2; i < lines.size(); ++i) {
        fonts.push_back(lines[i].BeforeFirst(' '));
    }
    return fonts;
}

// An image `pdf` places, as pdfimages lists it: "image" or, for its alpha,
// "smask"; its size in pixels; the object that stores it (an image placed
// twice from one object is stored once).
struct PdfImage {
    wxString type;
    wxSize size;
    long object = 0;
};

inline std::vector<PdfImage> PdfImageList(const wxString& pdf) {
    wxArrayString lines;
    std::vector<PdfImage> images;
    if (wxExecute("pdfimages -list \"" + pdf + "\"", lines, wxEXEC_SYNC) != 0) {
        ADD_FAILURE() << "pdfimages -list " << pdf;
        return images;
    }
    // Two lines of heading, then "page num type width height color comp bpc
    // enc interp object ID ..." per image.
    for (size_t i = 2; i < lines.size(); ++i) {
        wxArrayString fields;
        for (const wxString& field : wxSplit(lines[i], ' ')) {
            if (!field.empty()) {
                fields.push_back(field);
            }
        }
        long width = 0;
        long height = 0;
        PdfImage image;
        if (fields.size() > 10 && fields[3].ToLong(&width) && fields[4].ToLong(&height) &&
            fields[10].ToLong(&image.object)) {
            image.type = fields[2];
            image.size = wxSize(int(width), int(height));
            images.push_back(image);
        }
    }
    return images;
}

// The size in pixels of every image `pdf` places, as pdfimages lists them.
inline std::vector<wxSize> PdfImages(const wxString& pdf) {
    std::vector<wxSize> sizes;
    for (const PdfImage& image : PdfImageList(pdf)) {
        sizes.push_back(image.size);
    }
    return sizes;
}

inline bool Dark(const wxImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
           image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// The middle (or with `side` -1 and 1 the near and far side) of the dark line crossed nearest to
// `expectedMm` along a row (horizontal) or a column at `acrossMm`, in millimetres; NaN when none
// lies within 1 mm.
inline double LineNear(const wxImage& image, int dpi, double expectedMm, double acrossMm,
                       bool horizontal, int side = 0) {
    const double dots = dpi / kMmPerInch;
    const int centre = int(std::lround(expectedMm * dots));
    const int fixed = int(std::lround(acrossMm * dots));
    const int reach = int(dots);
    double best = NAN;
    for (int p = centre - reach; p <= centre + reach; ++p) {
        const bool dark = horizontal ? Dark(image, p, fixed) : Dark(image, fixed, p);
        if (!dark) {
            continue;
        }
        int end = p;
        while (horizontal ? Dark(image, end + 1, fixed) : Dark(image, fixed, end + 1)) {
            ++end;
        }
        // The line's near side, middle or far side.
        const double middle = (side < 0 ? p : side > 0 ? end + 1 : (p + end + 1) / 2.0) / dots;
        if (std::isnan(best) || std::abs(middle - expectedMm) < std::abs(best - expectedMm)) {
            best = middle;
        }
        p = end;
    }
    return best;
}

// Length in millimetres of the dark run that starts at or after `fromMm`.
inline double DarkRun(const wxImage& image, int dpi, double fromMm, double acrossMm,
                      bool horizontal, double* startMm) {
    const double dots = dpi / kMmPerInch;
    const int fixed = int(std::lround(acrossMm * dots));
    int p = int(fromMm * dots);
    while (p < 4 * dpi && !(horizontal ? Dark(image, p, fixed) : Dark(image, fixed, p))) {
        ++p;
    }
    int end = p;
    while (horizontal ? Dark(image, end, fixed) : Dark(image, fixed, end)) {
        ++end;
    }
    *startMm = p / dots;
    return (end - p) / dots;
}

inline int DarkPixelsIn(const wxImage& image, int dpi, const wxRect& tenths) {
    const double perTenth = dpi / kMmPerInch / 10.0;
    int dark = 0;
    for (int y = int(tenths.y * perTenth); y < int(tenths.GetBottom() * perTenth); y += 2) {
        for (int x = int(tenths.x * perTenth); x < int(tenths.GetRight() * perTenth); x += 2) {
            dark += Dark(image, x, y) ? 1 : 0;
        }
    }
    return dark;
}

inline void Press(PrintPanel& page, int id, int times) {
    for (int i = 0; i < times; ++i) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        page.GetEventHandler()->ProcessEvent(click);
    }
}

inline void ClickLabel(PrintViewWindow& view, int index, int times) {
    for (int i = 0; i < times; ++i) {
        wxCommandEvent click(wxEVT_BUTTON, index + 1);
        view.GetEventHandler()->ProcessEvent(click);
    }
}

// Where each label's outline lies on the printed page, against the layout.
// The pen of the left and top sides is one screen pixel wide, centred on the
// edge; a neighbour's outline may touch it from outside, so the edge is read
// from the line's inner side.
inline void ExpectLabelsAt(const wxImage& page, int dpi, const PrintViewWindow& view,
                           double toleranceMm) {
    const double halfPen = 0.5 * kMmPerInch / 96;
    for (int i = 0; i < view.labelCount; ++i) {
        if (view.labelStates[i] == PrintViewWindow::kHidden) {
            continue;
        }
        const double x = view.positions[i].x / 10.0;
        const double y = view.positions[i].y / 10.0;
        const double w = view.labelWidth / 10.0;
        const double h = view.labelHeight / 10.0;
        EXPECT_NEAR(LineNear(page, dpi, x, y + h / 2, true, 1) - halfPen, x, toleranceMm)
            << "label " << i + 1;
        EXPECT_NEAR(LineNear(page, dpi, y, x + w / 2, false, 1) - halfPen, y, toleranceMm)
            << "label " << i + 1;
    }
}

}  // namespace printtest
