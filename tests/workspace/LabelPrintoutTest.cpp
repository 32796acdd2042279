// The printed page measured on paper: the printout drawn into a PDF (through
// a cairo surface as GTK hands one to a printout, and through a real CUPS
// queue), rasterised and measured in millimetres; and the preview's page.
#include <wx/graphics.h>  // first: wx/dcgraph.h needs what it defines

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/BackgroundObject.h"
#include "engine/Label.h"
#include "engine/TextObject.h"
#include "platform/StringTable.h"
#include "tests/support/EventPump.h"
#include "tests/support/PreviewFrame.h"
#include "tests/support/ScreenCapture.h"
#include "tests/workspace/PrintTestSupport.h"
#include "workspace/LabelPrintout.h"
#include "workspace/LabelWindow.h"

using namespace printtest;

namespace {

// A drawing context on a cairo context that knows the page's size, as the
// printer's does (one made from a bare cairo context reports none).
class PageDCImpl : public wxGCDCImpl {
public:
    PageDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& size)
        : wxGCDCImpl(owner, context), size(size) {}
    void DoGetSize(int* width, int* height) const override {
        *width = size.x;
        *height = size.y;
    }

private:
    wxSize size;
};

class PageDC : public wxDC {
public:
    PageDC(wxGraphicsContext* context, const wxSize& size)
        : wxDC(new PageDCImpl(this, context, size)) {}
};

// The page drawn by `printout` into `pdf`, a PDF of the page's size, as a
// printer of `dpi` dots per inch would be given it.
void WritePdf(LabelPrintout& printout, double widthMm, double heightMm, int dpi,
              const wxString& pdf) {
    const double points = 72.0 / kMmPerInch;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(pdf.utf8_str(), widthMm * points, heightMm * points);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);  // device units are printer dots
    {
        const int w = int(widthMm / kMmPerInch * dpi);
        const int h = int(heightMm / kMmPerInch * dpi);
        PageDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr),
                  wxSize(w, h));
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(dpi, dpi);
        printout.SetPageSizePixels(w, h);
        printout.SetPaperRectPixels(wxRect(0, 0, w, h));
        printout.OnPrintPage(1);
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// That page rasterised at `dpi`.
wxImage PrintToPdf(LabelPrintout& printout, double widthMm, double heightMm, int dpi) {
    const wxString dir = TempDir();
    const wxString pdf = dir + "/page.pdf";
    WritePdf(printout, widthMm, heightMm, dpi, pdf);
    const wxImage page = Rasterise(pdf, dpi);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return page;
}

}  // namespace

TEST(LabelPrintout, EveryLayoutPrintsItsLabelsWithinTwoTenthsOfAMillimetre) {
    constexpr int kDpi = 300;
    for (const LayoutRef& ref : AllLayouts()) {
        SCOPED_TRACE(testing::Message() << "type " << ref.type << " template " << ref.templateIndex
                                        << " layout " << ref.layoutIndex);
        PrintPanel& page = ApplyLayout(ref);
        const PageLayout& layout = CatalogueLayout(ref);
        page.SetTestPrint(true);
        LabelPrintout printout(wxGetApp().GetFrame(), "measure");
        const wxImage printed =
            PrintToPdf(printout, layout.pageWidth / 10.0, layout.pageHeight / 10.0, kDpi);
        page.SetTestPrint(false);
        ASSERT_TRUE(printed.IsOk());
        ASSERT_EQ(page.GetPrintView()->labelCount, layout.labelCount);
        ExpectLabelsAt(printed, kDpi, *page.GetPrintView(), 0.2);

        // The test square at the paper's corner: 37 screen pixels at 96 dpi.
        double start = 0;
        EXPECT_NEAR(DarkRun(printed, kDpi, 0.0, 5.0, true, &start), 37 * kMmPerInch / 96, 0.2);
        EXPECT_NEAR(start, 0.0, 0.1);
    }
}

TEST(LabelPrintout, HiddenLabelsAreLeftOutAndOtherPagesDrawNothing) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    PrintViewWindow& view = *page.GetPrintView();
    ClickLabel(view, 0, 2);
    ClickLabel(view, 1, 2);
    page.SetTestPrint(true);
    LabelPrintout printout(wxGetApp().GetFrame(), "blank");
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.HasPage(1));
    const wxImage printed = PrintToPdf(printout, 215.9, 279.4, 100);
    page.SetTestPrint(false);
    const PageLayout& layout = CatalogueLayout({1, 0, 0});
    for (const PageLayout::Position& p : layout.positions) {
        EXPECT_EQ(DarkPixelsIn(
                      printed, 100,
                      wxRect(p.x - 10, p.y - 10, layout.labelWidth + 20, layout.labelHeight + 20)),
                  0);
    }
    double start = 0;
    EXPECT_GT(DarkRun(printed, 100, 0.0, 5.0, true, &start), 9.0);  // the square stays
}

// Locking a label keeps it where it is, not off the paper: locked labels
// print like unlocked ones, in the print and in the test print alike; only
// hidden ones stay blank.
TEST(LabelPrintout, LockedLabelsPrintAndHiddenOnesDoNot) {
    const LayoutRef ref{2, 0, 0};  // six Mini CDs on Letter
    for (const bool testPrint : {false, true}) {
        SCOPED_TRACE(testPrint ? "test print" : "print");
        PrintPanel& page = ApplyLayout(ref);
        // A black label: wherever it prints, there is ink.
        auto* doc = dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->GetCurrentDocument());
        ASSERT_NE(doc, nullptr);
        wxImage black(64, 64);
        black.SetRGB(wxRect(0, 0, 64, 64), 0, 0, 0);
        const wxBitmap picture(black);
        doc->GetLabel().GetBackground()->SetPicture(&picture);
        wxGetApp().GetFrame()->GetLabelWindow()->RedrawLabel();
        PrintViewWindow& view = *page.GetPrintView();
        ClickLabel(view, 0, 1);
        ClickLabel(view, 1, 2);
        ASSERT_EQ(view.labelStates[0], PrintViewWindow::kLocked);
        ASSERT_EQ(view.labelStates[1], PrintViewWindow::kHidden);

        page.SetTestPrint(testPrint);
        LabelPrintout printout(wxGetApp().GetFrame(), "locked");
        const wxImage printed = PrintToPdf(printout, 215.9, 279.4, 100);
        page.SetTestPrint(false);
        doc->Modify(false);
        ASSERT_TRUE(printed.IsOk());
        const PageLayout& layout = CatalogueLayout(ref);
        for (int i = 0; i < layout.labelCount; ++i) {
            const PageLayout::Position& p = layout.positions[i];
            const int ink = DarkPixelsIn(
                printed, 100,
                wxRect(p.x - 10, p.y - 10, layout.labelWidth + 20, layout.labelHeight + 20));
            if (view.labelStates[i] == PrintViewWindow::kHidden) {
                EXPECT_EQ(ink, 0) << "label " << i + 1;
            } else {
                EXPECT_GT(ink, 0) << "label " << i + 1;
            }
        }
    }
}

TEST(LabelPrintout, PreviewShowsThePagePrinted) {
    PrintPanel& page = ApplyLayout({2, 0, 0});
    PrintViewWindow& view = *page.GetPrintView();
    ClickLabel(view, 1, 2);  // hidden
    Press(page, ID_CALIBRATE_RIGHT, 4);
    page.SetTestPrint(true);

    LabelPrintout printed(wxGetApp().GetFrame(), "printed");
    constexpr int kDpi = 150;
    const wxImage paper = PrintToPdf(printed, 215.9, 279.4, kDpi);

    // The preview the Print page opens, disabling the program meanwhile.
    wxCommandEvent preview(wxEVT_BUTTON, ID_PREVIEW);
    page.GetEventHandler()->ProcessEvent(preview);
    using testsupport::OpenPreviewFrame;
    testsupport::WaitUntil([&] { return OpenPreviewFrame() != nullptr; });
    wxPreviewFrame* frame = OpenPreviewFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), platform::LoadStringEntry(10));
    EXPECT_FALSE(wxGetApp().GetFrame()->IsEnabled());
    wxPreviewCanvas* canvas = nullptr;
    for (wxWindow* child : frame->GetChildren()) {
        canvas = canvas != nullptr ? canvas : dynamic_cast<wxPreviewCanvas*>(child);
    }
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return canvas->IsShownOnScreen(); }));
    // The paper's corner in the preview is the test square's; at zoom 100
    // the page is shown at the screen's 96 dots per inch.
    constexpr int kPreviewDpi = 96;
    const auto pageIn = [](const wxImage& screen) {
        int left = -1, top = -1;
        for (int x = 0; x < screen.GetWidth() && left < 0; ++x) {
            left = Dark(screen, x, 30) ? x : -1;
        }
        for (int y = 0; y < screen.GetHeight() && top < 0; ++y) {
            top = Dark(screen, 30, y) ? y : -1;
        }
        if (left < 0 || top < 0) {
            return wxImage();
        }
        return screen.GetSubImage(
            wxRect(left, top, screen.GetWidth() - left, screen.GetHeight() - top));
    };
    // What the preview shows on the screen, once it shows the page with its
    // square (the preview draws the page in steps of its own).
    const wxImage screen = testsupport::ScreenshotWhen(*canvas, [&](const wxImage& shot) {
        const wxImage shown = pageIn(shot);
        double start = 0;
        return shown.IsOk() && DarkRun(shown, kPreviewDpi, 0.0, 5.0, true, &start) > 1.0;
    });
    frame->Close(true);
    // wx destroys a closed frame when the program is idle.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return OpenPreviewFrame() == nullptr; }));
    page.SetTestPrint(false);
    EXPECT_TRUE(wxGetApp().GetFrame()->IsEnabled());  // usable again

    const wxImage previewPage = pageIn(screen);
    ASSERT_TRUE(previewPage.IsOk()) << "the preview shows no page";
    double squareStart = 0;
    EXPECT_NEAR(DarkRun(previewPage, kPreviewDpi, 0.0, 5.0, true, &squareStart),
                DarkRun(paper, kDpi, 0.0, 5.0, true, &squareStart), 0.6);
    for (int i = 0; i < view.labelCount; ++i) {
        const double y = view.positions[i].y / 10.0;
        const double x = view.positions[i].x / 10.0;
        const double midY = y + view.labelHeight / 20.0;
        if (midY * kPreviewDpi / kMmPerInch >= previewPage.GetHeight() ||
            (x + 1) * kPreviewDpi / kMmPerInch >= previewPage.GetWidth()) {
            continue;  // below the part of the page the preview shows at 100%
        }
        const double onPaper = LineNear(paper, kDpi, x, midY, true);
        const double inPreview = LineNear(previewPage, kPreviewDpi, x, midY, true);
        if (view.labelStates[i] == PrintViewWindow::kHidden) {
            EXPECT_TRUE(std::isnan(onPaper)) << "label " << i + 1;
            EXPECT_TRUE(std::isnan(inPreview)) << "label " << i + 1;
        } else {
            EXPECT_NEAR(inPreview, onPaper, 0.6) << "label " << i + 1;
        }
    }
}

// Every label of a page draws its text through a surface of its own: an
// emoji in it still prints from one picture at its font's own resolution,
// stored once in the file, beside its letters kept as text.
TEST(LabelPrintout, EmojiPrintAtTheirFontsResolutionStoredOncePerPage) {
    const LayoutRef ref{2, 0, 0};  // six Mini CDs on Letter
    ApplyLayout(ref);
    auto* doc = dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    LabelWindow& canvas = *wxGetApp().GetFrame()->GetLabelWindow();
    const wxSize label = canvas.GetCanvasPictureSize();
    auto* text = new TextObject(wxString::FromUTF8("Title \U0001F600"), &canvas, -1, wxPoint(0, 0),
                                wxSize(label.x / 2, label.y / 5));
    text->font = wxFontInfo(label.y / 20.0).FaceName("DejaVu Sans");
    text->ApplyCharacterStyle(wxNullColour);
    text->Layout();
    text->centreX = label.x / 2.0;
    text->centreY = label.y * 0.25;
    canvas.GetEditor()->AddObject(2, text, &doc->GetLabel().GetObjects());
    text->id = doc->GetLabel().AddObject(text);

    constexpr int kDpi = 300;
    const wxString dir = TempDir();
    const wxString pdf = dir + "/page.pdf";
    LabelPrintout printout(wxGetApp().GetFrame(), "emoji");
    WritePdf(printout, 215.9, 279.4, kDpi, pdf);
    doc->Modify(false);
    const std::vector<wxString> fonts = PdfFonts(pdf);
    const std::vector<PdfImage> images = PdfImageList(pdf);
    const wxImage printed = Rasterise(pdf, kDpi);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);

    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const wxString& font) {
        return font.AfterLast('+') == "DejaVuSans";
    }));
    const PageLayout& layout = CatalogueLayout(ref);
    std::vector<long> objects;
    for (const PdfImage& image : images) {
        if (image.type == "image") {
            EXPECT_GE(image.size.x, 100) << "the emoji's picture is coarser than its font's";
            objects.push_back(image.object);
        }
    }
    EXPECT_EQ(objects.size(), static_cast<std::size_t>(layout.labelCount));
    EXPECT_EQ(std::count(objects.begin(), objects.end(), objects.front()),
              static_cast<long>(objects.size()))
        << "the emoji's picture is stored more than once";

    // Each label shows the emoji's yellow face.
    ASSERT_TRUE(printed.IsOk());
    const double perTenth = kDpi / kMmPerInch / 10.0;
    for (int i = 0; i < layout.labelCount; ++i) {
        const PageLayout::Position& p = layout.positions[i];
        int yellow = 0;
        for (int y = int(p.y * perTenth); y < int((p.y + layout.labelHeight) * perTenth); ++y) {
            for (int x = int(p.x * perTenth); x < int((p.x + layout.labelWidth) * perTenth); ++x) {
                yellow += x < printed.GetWidth() && y < printed.GetHeight() &&
                          printed.GetRed(x, y) > 200 && printed.GetGreen(x, y) > 150 &&
                          printed.GetBlue(x, y) < 100;
            }
        }
        EXPECT_GT(yellow, 200) << "label " << i + 1;
    }
}
