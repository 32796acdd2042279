// The label renderers of the canvas: the label picture for the Print page
// (its mask) and the printed label (a cairo PDF surface as the GTK printing
// framework hands a printout, rasterised with pdftoppm): clipped exactly to the
// label's shape at 300 and 1200 dpi, the background cropped as on the canvas,
// and the device context, the undo history, the modified mark and the objects
// as they were.
#include <wx/graphics.h>  // first: wx/dcgraph.h needs what it defines

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/BitmapHelpers.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "tests/support/EventPump.h"
#include "tests/support/ProgramFixture.h"
#include "tests/workspace/CanvasTestSupport.h"
#include "workspace/LabelWindow.h"

namespace {

LabelDoc& NewLabel(int type, int templateNumber) {
    LabelDoc& doc = canvastest::CreateLabelDocument(type, templateNumber);
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    canvas.SetupCanvas(true);
    // A resize still to come would lay the label out again under the test.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !canvas.IsResizePending(); }));
    return doc;
}

using canvastest::Gradient;

ImageObject* AddPicture(LabelDoc& doc, double cx, double cy, int w, int h) {
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 0, 0, 0);
    auto* object = new ImageObject(wxBitmap(image));
    object->centreX = cx;
    object->centreY = cy;
    canvas.GetEditor()->AddObject(2, object, &doc.GetLabel().GetObjects());
    object->id = doc.GetLabel().AddObject(object);
    return object;
}

// The form's mask sampled as a nearest-neighbour scaling to w x h would.
std::vector<bool> ReferenceShape(const LblForm& form, int w, int h) {
    const wxImage mask = form.GetMask()->ConvertToImage();
    std::vector<bool> inside(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(static_cast<int>((2LL * y + 1) * mask.GetHeight() / (2LL * h)),
                                mask.GetHeight() - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(static_cast<int>((2LL * x + 1) * mask.GetWidth() / (2LL * w)),
                                    mask.GetWidth() - 1);
            inside[static_cast<size_t>(y) * w + x] = mask.GetRed(sx, sy) > 127;
        }
    }
    return inside;
}

}  // namespace

// Leaves the program's documents unmodified after each test.
class LabelRenderTest : public canvastest::KeepDocumentsUnmodified {};

TEST_F(LabelRenderTest, LabelPictureIsTransparentExactlyWhereTheScaledMaskIsBlack) {
    struct Case {
        int type;
        int number;
        wxSize size;
    };
    const Case cases[] = {
        {1, 1, wxSize(120, 120)}, {1, 1, wxSize(333, 211)}, {5, 1, wxSize(260, 170)},
        {6, 4, wxSize(20, 300)},  {3, 1, wxSize(97, 61)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.size.x << "x" << c.size.y);
        LabelDoc& doc = NewLabel(c.type, c.number);
        LabelWindow& canvas = *StartProgram().GetLabelWindow();
        const wxBitmap picture = Gradient(400, 300);
        doc.GetLabel().GetBackground()->SetPicture(&picture);
        canvas.RedrawLabel();

        const std::unique_ptr<wxBitmap> result =
            canvas.RenderToBitmap(wxRect(wxPoint(5, 9), c.size));
        ASSERT_TRUE(result);
        ASSERT_EQ(result->GetSize(), c.size);
        const wxImage image = result->ConvertToImage();
        const LblForm& form = *doc.GetLabel().GetForm();
        const std::unique_ptr<wxBitmap> scaled =
            ScaleBitmap(*form.GetMask(), static_cast<float>(c.size.x) / form.GetWidth(),
                        static_cast<float>(c.size.y) / form.GetHeight());
        const wxImage mask = scaled->ConvertToImage();
        int mismatches = 0;
        int opaque = 0;
        for (int y = 0; y < c.size.y; ++y) {
            for (int x = 0; x < c.size.x; ++x) {
                const bool black = mask.GetRed(x, y) < 128;
                if (image.IsTransparent(x, y) != black) {
                    ++mismatches;
                }
                if (!black) {
                    ++opaque;
                    // The background covers the whole label: no paper shows.
                    if (image.GetGreen(x, y) > 120) {
                        ++mismatches;
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(opaque, 0);
    }

    // Without a bound view there is no picture.
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    LabelView* view = canvas.GetView();
    canvas.SetView(nullptr);
    EXPECT_FALSE(canvas.RenderToBitmap(wxRect(0, 0, 50, 50)));
    canvas.SetView(view);
    EXPECT_FALSE(canvas.RenderToBitmap(wxRect(0, 0, 0, 50)));
}

TEST_F(LabelRenderTest, PrintedLabelStaysInsideItsShapeAndLeavesEverythingAsItWas) {
    struct Case {
        int type;
        int number;
        int dpi;
        wxRect rect;  // screen pixels (96 dpi)
    };
    const Case cases[] = {
        {1, 1, 300, wxRect(30, 20, 300, 300)},
        {3, 1, 300, wxRect(10, 40, 320, 190)},
        {1, 1, 1200, wxRect(16, 12, 160, 160)},
        {5, 1, 1200, wxRect(8, 8, 180, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dpi << " dpi");
        LabelDoc& doc = NewLabel(c.type, c.number);
        LabelWindow& canvas = *StartProgram().GetLabelWindow();
        const wxBitmap picture = Gradient(500, 220);
        doc.GetLabel().GetBackground()->SetPicture(&picture);
        canvas.RedrawLabel();
        // Black pictures over the top-left corner and the middle, selected.
        const wxSize label = canvas.GetCanvasPictureSize();
        AddPicture(doc, 10, 10, 120, 120);
        ImageObject* middle = AddPicture(doc, label.x / 2, label.y / 2, 60, 40);
        ASSERT_EQ(selectedObject, middle);
        doc.Modify(false);
        const int commands = commandHistory.GetCount();
        const bool canUndo = commandHistory.CanUndo();
        const LabelObjectList objects = doc.GetLabel().GetObjects();
        std::vector<LabelObject*> layer;
        for (LabelObject* o = canvas.GetEditor()->GetLayerHead(2); o; o = o->next) {
            layer.push_back(o);
        }

        const wxString dir = wxFileName::CreateTempFileName("calvenor-render");
        wxRemoveFile(dir);
        ASSERT_TRUE(wxFileName::Mkdir(dir));
        const wxString pdf = dir + "/label.pdf";
        const double dotsPerPixel = c.dpi / 96.0;
        const wxPoint deviceOrigin(7, 5);
        const int pageDots = static_cast<int>((c.rect.GetRight() + 40) * dotsPerPixel) + 7;
        const int pageDotsY = static_cast<int>((c.rect.GetBottom() + 40) * dotsPerPixel) + 5;
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), pageDots * 72.0 / c.dpi,
                                                            pageDotsY * 72.0 / c.dpi);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / c.dpi, 72.0 / c.dpi);  // device units are printer dots
        {
            wxGraphicsContext* gc =
                wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
            ASSERT_NE(gc, nullptr);
            wxGCDC dc(gc);
            dc.SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
            dc.SetUserScale(dotsPerPixel, dotsPerPixel);
            wxRect rect = c.rect;
            canvas.RenderForPrint(&dc, &rect);

            EXPECT_EQ(dc.GetDeviceOrigin(), deviceOrigin);
            double ux = 0;
            double uy = 0;
            dc.GetUserScale(&ux, &uy);
            EXPECT_DOUBLE_EQ(ux, dotsPerPixel);
            EXPECT_DOUBLE_EQ(uy, dotsPerPixel);
            wxRect box;
            EXPECT_FALSE(dc.GetClippingBox(box)) << box.x << "," << box.y << " " << box.width;
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);

        // Nothing of the print stays behind but the dropped selection.
        EXPECT_EQ(selectedObject, nullptr);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(commandHistory.GetCount(), commands);
        EXPECT_EQ(commandHistory.CanUndo(), canUndo);
        EXPECT_EQ(doc.GetLabel().GetObjects(), objects);
        std::vector<LabelObject*> after;
        for (LabelObject* o = canvas.GetEditor()->GetLayerHead(2); o; o = o->next) {
            after.push_back(o);
        }
        EXPECT_EQ(after, layer);

        // The label area of the page, rasterised at the printer's resolution.
        const int x0 = static_cast<int>(std::floor(c.rect.x * dotsPerPixel + 0.5)) + 7;
        const int y0 = static_cast<int>(std::floor(c.rect.y * dotsPerPixel + 0.5)) + 5;
        const int w = static_cast<int>(std::floor(c.rect.width * dotsPerPixel + 0.5));
        const int h = static_cast<int>(std::floor(c.rect.height * dotsPerPixel + 0.5));
        const wxString command =
            wxString::Format("pdftoppm -r %d -x %d -y %d -W %d -H %d -png \"%s\" \"%s/page\"",
                             c.dpi, x0 - 4, y0 - 4, w + 8, h + 8, pdf, dir);
        ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
        wxImage page;
        wxString png = dir + "/page-1.png";
        if (!wxFileExists(png)) {
            png = dir + "/page-01.png";
        }
        ASSERT_TRUE(page.LoadFile(png)) << png;
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);

        const std::vector<bool> shape = ReferenceShape(*doc.GetLabel().GetForm(), w, h);
        const auto insideAt = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && shape[static_cast<size_t>(y) * w + x];
        };
        const auto inkAt = [&](int x, int y) {
            const int px = x + 4;
            const int py = y + 4;
            return std::min({page.GetRed(px, py), page.GetGreen(px, py), page.GetBlue(px, py)}) <
                   235;
        };
        int outsideInk = 0;
        int bareInside = 0;
        int inked = 0;
        for (int y = -4; y < h + 4; ++y) {
            for (int x = -4; x < w + 4; ++x) {
                bool nearInside = false;
                bool deepInside = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        nearInside = nearInside || insideAt(x + dx, y + dy);
                        deepInside = deepInside && insideAt(x + dx, y + dy);
                    }
                }
                const bool ink = inkAt(x, y);
                inked += ink;
                if (ink && !nearInside) {
                    ++outsideInk;
                }
                if (!ink && deepInside) {
                    ++bareInside;
                }
            }
        }
        EXPECT_EQ(outsideInk, 0);
        EXPECT_EQ(bareInside, 0);
        EXPECT_GT(inked, w * h / 3);

        // The background shows the canvas's crop: the printed middle row runs
        // over the same reds as the canvas's middle row (left end to right end).
        const wxImage onCanvas = canvas.GetCanvasBitmap()->ConvertToImage();
        const int row = h * 3 / 4;
        const int canvasRow = label.y * 3 / 4;
        for (const double f : {0.1, 0.9}) {
            const int px = static_cast<int>(w * f);
            const int cx = static_cast<int>(label.x * f);
            if (insideAt(px, row) && inkAt(px, row) && page.GetGreen(px + 4, row + 4) > 30) {
                EXPECT_NEAR(page.GetRed(px + 4, row + 4), onCanvas.GetRed(cx, canvasRow), 12) << f;
            }
        }
    }
}

// The shape clip is made from the form being printed: a form without a mask
// is clipped to its rectangle, not to the shape of the form printed before.
TEST_F(LabelRenderTest, AFormWithoutAMaskIsNotClippedToThePreviousShape) {
    LabelDoc& doc = NewLabel(1, 1);  // a disc: its corners lie outside the shape
    LabelWindow& canvas = *StartProgram().GetLabelWindow();
    AddPicture(doc, 10, 10, 120, 120);  // black over the top-left corner
    auto render = [&] {
        wxBitmap bitmap(200, 200, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxRect rect(0, 0, 200, 200);
            canvas.RenderForPrint(&dc, &rect);
        }
        return bitmap.ConvertToImage();
    };
    EXPECT_GT(render().GetRed(4, 4), 200);  // outside the disc

    Label& label = doc.GetLabel();
    const LblForm disc(*label.GetForm());
    label.SetForm(label.GetType(), LblForm("plain", disc.GetSize(), wxNullBitmap, wxNullBitmap));
    EXPECT_LT(render().GetRed(4, 4), 60);  // the picture fills the corner
    label.SetForm(label.GetType(), disc);
}
