// A real print through CUPS: the tests' own cupsd with its PDF printer as the
// default queue, which ctest starts for these tests and stops after them
// (tests/support/PrintQueue.h). The printed PDF is rasterised and measured.
#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "engine/ImageObject.h"
#include "engine/TextObject.h"
#include "platform/StringTable.h"
#include "tests/support/PrintDialogButtons.h"
#include "tests/support/PrintQueue.h"
#include "tests/workspace/CanvasTestSupport.h"
#include "tests/workspace/PrintTestSupport.h"
#include "workspace/LabelPrintout.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintMessageBox.h"

using namespace printtest;

class PrintQueue : public testing::Test {
protected:
    void SetUp() override {
        outputDir = testsupport::PrintQueueFolder();
        if (outputDir.empty()) {
            GTEST_SKIP() << "no print queue of the tests' own (ctest starts one)";
        }
        ASSERT_TRUE(testsupport::PrintQueueAnswers())
            << "the tests' print queue does not answer (scripts/print-queue)";
    }

    wxArrayString Pdfs() const { return testsupport::QueuedPdfs(outputDir); }
    wxString NewPdf(const wxArrayString& before) const {
        return testsupport::NextQueuedPdf(outputDir, before);
    }

    // Prints the page without the printer dialog and waits for the queue's PDF.
    wxString PrintAndWait(PrintPanel& page) {
        const wxArrayString before = Pdfs();
        LabelPrintout printout(wxGetApp().GetFrame(), platform::LoadStringEntry(9));
        wxPrintDialogData data(page.GetPrintData());
        wxPrinter printer(&data);
        EXPECT_TRUE(printer.Print(nullptr, &printout, false));
        const wxString pdf = NewPdf(before);
        EXPECT_FALSE(pdf.empty()) << "the queue wrote no PDF into " << outputDir;
        return pdf;
    }

    wxString outputDir;
};

TEST_F(PrintQueue, TestPrintLandsWhereTheLayoutAndCalibrationSay) {
    PrintPanel& page = ApplyLayout({2, 0, 0});  // six Mini CDs on Letter
    PrintViewWindow& view = *page.GetPrintView();
    ClickLabel(view, 1, 1);  // locked
    ClickLabel(view, 2, 2);  // hidden
    Press(page, ID_CALIBRATE_RIGHT, 4);
    Press(page, ID_CALIBRATE_DOWN, 2);
    const PageLayout& layout = CatalogueLayout({2, 0, 0});
    ASSERT_EQ(view.positions[0].x, layout.positions[0].x + 20);

    page.SetTestPrint(true);
    const wxString pdf = PrintAndWait(page);
    page.SetTestPrint(false);
    ASSERT_FALSE(pdf.empty());
    constexpr int kDpi = 300;
    const wxImage printed = Rasterise(pdf, kDpi);
    wxRemoveFile(pdf);
    ASSERT_TRUE(printed.IsOk());
    EXPECT_NEAR(printed.GetWidth() / double(kDpi) * kMmPerInch, 215.9, 1.0);  // Letter

    // The square at the paper's corner, about 10 mm wide.
    double start = 0;
    EXPECT_NEAR(DarkRun(printed, kDpi, 0.0, 5.0, true, &start), 10.0, 0.3);
    EXPECT_NEAR(start, 0.0, 0.3);

    // The moved label 2.0 mm right and 1.0 mm down; the locked one in place;
    // the hidden one not printed.
    EXPECT_NEAR(LineNear(printed, kDpi, 25.0, 51.5, true), 25.0, 0.2);
    EXPECT_NEAR(LineNear(printed, kDpi, 11.0, 66.5, false), 11.0, 0.2);
    EXPECT_NEAR(LineNear(printed, kDpi, 113.5, 50.5, true), 113.5, 0.2);
    EXPECT_NEAR(LineNear(printed, kDpi, 10.0, 154.0, false), 10.0, 0.2);
    EXPECT_EQ(DarkPixelsIn(printed, kDpi, wxRect(220, 980, 830, 830)), 0);
    // The queue passes the page through its own PostScript-to-PDF step,
    // which scales it by about a thousandth.
    ExpectLabelsAt(printed, kDpi, view, 0.3);

    // The page itself goes the same way.
    const wxString labels = PrintAndWait(page);
    EXPECT_FALSE(labels.empty());
    wxRemoveFile(labels);
}

// What reaches paper is the label as drawn: its text in the label's font,
// its picture as the picture itself, not a picture of the whole page, with
// every pixel it has, however fine it lies on the page.
TEST_F(PrintQueue, PrintedLabelKeepsItsTextAsTextAndItsPictureAtItsOwnSize) {
    const struct {
        const char* name;
        wxSize picture;
    } cases[] = {
        // Some 70 dpi on the label: the printer, not the program, enlarges it.
        {"small picture", wxSize(160, 120)},
        // Some 850 dpi on the label, finer than the printer prints, still sent
        // whole. (A camera's 4032 x 3024 would do as well, but its job takes
        // the queue near the minute a print is waited for on a busy machine.)
        {"photograph", wxSize(2016, 1512)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPanel& page = ApplyLayout({4, 0, 0});  // one jewel-case front on Letter
        auto* doc = dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->GetCurrentDocument());
        ASSERT_NE(doc, nullptr);
        LabelWindow& canvas = *wxGetApp().GetFrame()->GetLabelWindow();
        const wxSize label = canvas.GetCanvasPictureSize();
        // Drawn over half the label.
        auto* picture = new ImageObject(canvastest::Gradient(c.picture.x, c.picture.y));
        picture->width = label.x / 2;
        picture->height = picture->width * c.picture.y / c.picture.x;
        picture->centreX = label.x / 2.0;
        picture->centreY = label.y * 0.6;
        auto* text = new TextObject("Printed title", &canvas, -1, wxPoint(0, 0),
                                    wxSize(label.x * 3 / 4, label.y / 5));
        text->font = wxFontInfo(label.y / 20.0).FaceName("DejaVu Sans");
        text->ApplyCharacterStyle(wxNullColour);
        text->Layout();
        text->centreX = label.x / 2.0;
        text->centreY = label.y * 0.25;
        for (LabelObject* object :
             {static_cast<LabelObject*>(picture), static_cast<LabelObject*>(text)}) {
            canvas.GetEditor()->AddObject(2, object, &doc->GetLabel().GetObjects());
            object->id = doc->GetLabel().AddObject(object);
        }

        const wxString pdf = PrintAndWait(page);
        doc->Modify(false);
        ASSERT_FALSE(pdf.empty());
        const std::vector<wxString> fonts = PdfFonts(pdf);
        EXPECT_TRUE(
            std::any_of(fonts.begin(), fonts.end(),
                        [](const wxString& font) { return font.AfterLast('+') == "DejaVuSans"; }))
            << "fonts: " << wxJoin(wxArrayString(fonts.size(), fonts.data()), ' ');
        const std::vector<wxSize> images = PdfImages(pdf);
        wxString sizes;
        for (const wxSize& image : images) {
            sizes << " " << image.x << " x " << image.y;
            EXPECT_LE(image.x, c.picture.x) << image.x << " x " << image.y;
            EXPECT_LE(image.y, c.picture.y) << image.x << " x " << image.y;
        }
        EXPECT_NE(std::find(images.begin(), images.end(), c.picture), images.end())
            << "images:" << sizes;
        wxRemoveFile(pdf);
    }
}

TEST_F(PrintQueue, PrintingThroughTheDialogKeepsWhatWasChosen) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    const wxArrayString before = Pdfs();
    // Print in the printer dialog prints on the printer it offers, the queue's.
    // It is clicked once the dialog has filled itself; a click the dialog did
    // not take is repeated every second while it is up.
    int clicks = 0;
    {
        const testsupport::PrintDialogAnswer accept(GTK_RESPONSE_OK);
        wxCommandEvent print(wxEVT_BUTTON, ID_PRINT);
        page.GetEventHandler()->ProcessEvent(print);
        clicks = accept.Clicks();
    }
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(page.GetPrintData().GetPrinterName(), "PDF");
    EXPECT_EQ(page.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    const wxString pdf = NewPdf(before);
    EXPECT_FALSE(pdf.empty()) << "the dialog's print reached no queue";
    wxRemoveFile(pdf);
}

// The printer dialog as the user meets it, offering the queue's printer.
TEST_F(PrintQueue, CancellingThePrinterDialogSaysSoAndEndsTheTestPrint) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    std::vector<wxString> messages;
    const PrintMessageHandler previous =
        SetPrintMessageHandler([&](const wxString& text, const wxString& caption, long) {
            messages.push_back(caption + ": " + text);
        });
    // The printer dialog runs its own loop; its Cancel button is clicked once
    // the dialog is up and has filled itself.
    bool testPrintWhileAsked = false;
    int clicks = 0;
    wxStopWatch sinceClick;
    wxTimer cancel;
    cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        testPrintWhileAsked = testPrintWhileAsked || page.IsTestPrint();
        // A click the dialog did not take is repeated after a while.
        if ((clicks == 0 || sinceClick.Time() > 3000) &&
            testsupport::ClickPrintDialogButton(GTK_RESPONSE_CANCEL)) {
            ++clicks;
            sinceClick.Start();
        }
    });
    cancel.Start(200);
    Press(page, ID_TEST_PRINT, 1);
    cancel.Stop();
    EXPECT_EQ(clicks, 1);
    SetPrintMessageHandler(previous);
    EXPECT_TRUE(testPrintWhileAsked);
    EXPECT_FALSE(page.IsTestPrint());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Printing: You canceled printing");
}
