// The drawing surface on a printer-like target: a printout draws through it
// onto a wxGCDC over a cairo PDF surface, as the GTK printing framework hands a
// printout a cairo-based DC; the PDF is rasterised and measured.
#include <wx/graphics.h>  // first: wx/dcgraph.h needs what it defines

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/DrawingSurface.h"

using platform::DrawingSurface;
using platform::WorldTransform;

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kPrinterDpi = 72.0;  // PDF points
constexpr double kRasterDpi = 100.0;

// Draws in tenths of a millimetre: the world transform turns them into screen
// pixels, and the printout's user scale turns screen pixels into printer dots.
const wxString kSample = "Wide label text, measured alike";

// The sample line at 20 mm from the left, its top at `top` screen pixels.
void DrawSample(DrawingSurface& s, double top) {
    s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 200 * kScreenDpi / 254.0, top});
    s.SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    s.SetTextForeground(*wxBLACK);
    s.DrawText(kSample, 0, 0);
}

// The left and right ends of the ink in rows y0 to y1.
std::pair<int, int> InkSpan(const wxImage& img, int y0, int y1) {
    int left = img.GetWidth(), right = -1;
    for (int y = y0; y < y1 && y < img.GetHeight(); ++y) {
        for (int x = 0; x < img.GetWidth(); ++x) {
            if (img.GetRed(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// Draws the measured page: bars, a masked picture, an AND and a line of text.
void DrawMeasuredPage(DrawingSurface& s) {
    const double px = kScreenDpi / 254.0;  // screen pixels per tenth of a millimetre
    s.SetWorldTransform(WorldTransform{px, 0, 0, px, 200 * px, 300 * px});
    s.SetPen(*wxTRANSPARENT_PEN);
    s.SetBrush(*wxBLACK_BRUSH);
    s.DrawRectangle(0, 0, 1000, 200);  // 100 x 20 mm at (20, 30) mm

    // The same bar turned by 90 degrees about (150, 80) mm: 100 mm tall.
    s.SetWorldTransform(WorldTransform{px, 0, 0, px, 1500 * px, 800 * px}.LeftMultiplied(
        WorldTransform{0, 1, -1, 0, 0, 0}));
    s.DrawRectangle(0, 0, 1000, 200);

    // A picture whose left half is masked, stretched to 40 x 20 mm at (20, 150) mm.
    wxImage picture(20, 10);
    picture.SetRGB(wxRect(0, 0, 10, 10), 0, 255, 0);
    picture.SetRGB(wxRect(10, 0, 10, 10), 0, 0, 255);
    picture.SetMaskColour(0, 255, 0);
    s.SetWorldTransform(WorldTransform{20 * px, 0, 0, 20 * px, 200 * px, 1500 * px});
    s.DrawBitmap(wxBitmap(picture), 0, 0, true);

    // A red bar under an overlay whose right half is black: the AND
    // blackens that half, the white half keeps the red.
    s.SetWorldTransform(WorldTransform{px, 0, 0, px, 1000 * px, 1500 * px});
    s.SetBrush(*wxRED_BRUSH);
    s.DrawRectangle(0, 0, 400, 200);
    wxImage overlay(2, 1);
    overlay.SetRGB(0, 0, 255, 255, 255);
    overlay.SetRGB(1, 0, 0, 0, 0);
    s.SetWorldTransform(WorldTransform{200 * px, 0, 0, 200 * px, 1000 * px, 1500 * px});
    s.AndBitmap(wxBitmap(overlay), 0, 0);

    DrawSample(s, 2000 * px);
}

// A printout that hands its DC, scaled from screen pixels to printer dots, to
// `draw` through a drawing surface.
class SurfacePrintout : public wxPrintout {
public:
    explicit SurfacePrintout(std::function<void(DrawingSurface&)> draw)
        : wxPrintout("measure"), draw(std::move(draw)) {}

    bool OnPrintPage(int) override {
        wxDC* dc = GetDC();
        dc->SetUserScale(kPrinterDpi / kScreenDpi, kPrinterDpi / kScreenDpi);
        DrawingSurface s(*dc);
        draw(s);
        return true;
    }

private:
    std::function<void(DrawingSurface&)> draw;
};

// Prints one A4 page through `draw` into a PDF in `dir` and rasterises it at
// kRasterDpi.
wxImage PrintedPage(const wxString& dir, std::function<void(DrawingSurface&)> draw) {
    const wxString pdf = dir + "/page.pdf";
    const double widthPt = 210.0 / 25.4 * 72.0;
    const double heightPt = 297.0 / 25.4 * 72.0;
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), widthPt, heightPt);
    cairo_t* cr = cairo_create(surface);
    {
        wxGraphicsContext* gc =
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        EXPECT_NE(gc, nullptr);
        if (gc) {
            wxGCDC dc(gc);  // owns gc
            SurfacePrintout printout(std::move(draw));
            printout.SetDC(&dc);
            printout.SetPPIScreen(kScreenDpi, kScreenDpi);
            printout.SetPPIPrinter(kPrinterDpi, kPrinterDpi);
            printout.SetPageSizePixels(int(widthPt), int(heightPt));
            printout.OnPrintPage(1);
            printout.SetDC(nullptr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);

    const wxString command = "pdftoppm -r 100 -png \"" + pdf + "\" \"" + dir + "/page\"";
    EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
    wxImage page;
    wxString png = dir + "/page-1.png";
    if (!wxFileExists(png)) {
        png = dir + "/page-01.png";
    }
    EXPECT_TRUE(page.LoadFile(png)) << png;
    return page;
}

int RunLength(const wxImage& img, int x, int y, int dx, int dy) {
    int n = 0;
    while (x >= 0 && y >= 0 && x < img.GetWidth() && y < img.GetHeight() &&
           img.GetRed(x, y) < 128) {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

}  // namespace

TEST(PrintedSurface, PrintedPageKeepsTrueLengthsMasksAndTextWidths) {
    const wxString dir = wxFileName::CreateTempFileName("calvenor-print");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxFileName::Mkdir(dir));
    const wxImage page = PrintedPage(dir, DrawMeasuredPage);
    ASSERT_TRUE(page.IsOk());

    const auto dots = [](double mm) { return static_cast<int>(mm / 25.4 * kRasterDpi); };
    const double expected = 100.0 / 25.4 * kRasterDpi;  // 393.7 dots

    // The horizontal bar, measured along its middle from its left edge.
    const int y = dots(40);
    int left = 0;
    while (left < page.GetWidth() && page.GetRed(left, y) >= 128) {
        ++left;
    }
    EXPECT_NEAR(left, dots(20), 2);
    EXPECT_NEAR(RunLength(page, left, y, 1, 0), expected, 2.0);

    // The turned bar runs from y = 80 mm to 180 mm, 20 mm to the left of x = 150 mm.
    const int x = dots(140);
    int top = 0;
    while (top < page.GetHeight() && page.GetRed(x, top) >= 128) {
        ++top;
    }
    EXPECT_NEAR(top, dots(80), 2);
    EXPECT_NEAR(RunLength(page, x, top, 0, 1), expected, 2.0);

    // The picture: its masked half leaves the paper white, the other is blue.
    EXPECT_GT(page.GetGreen(dots(30), dots(160)), 200);
    EXPECT_GT(page.GetRed(dots(30), dots(160)), 200);
    EXPECT_LT(page.GetRed(dots(50), dots(160)), 60);
    EXPECT_GT(page.GetBlue(dots(50), dots(160)), 200);

    // The AND over the red bar at (100, 150) mm.
    EXPECT_GT(page.GetRed(dots(110), dots(160)), 200);
    EXPECT_LT(page.GetGreen(dots(110), dots(160)), 60);
    EXPECT_LT(page.GetRed(dots(130), dots(160)), 60);

    // The printed text is as wide as on screen: same start, same end, in mm.
    DrawingSurface screen;
    screen.CreateBackBuffer(wxSize(800, 100));
    DrawSample(screen, 20);
    const auto onScreen = InkSpan(screen.GetBackBufferImage(), 0, 100);
    const auto onPaper = InkSpan(page, dots(200), dots(215));
    ASSERT_GT(onScreen.second, onScreen.first);
    const auto mm = [](int dots, double dpi) { return dots * 25.4 / dpi; };
    EXPECT_NEAR(mm(onPaper.first, kRasterDpi), mm(onScreen.first, kScreenDpi), 0.3);
    EXPECT_NEAR(mm(onPaper.second, kRasterDpi), mm(onScreen.second, kScreenDpi), 0.3);

    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

namespace {

// How many images the PDF file holds (soft masks included): cairo writes each
// image as an object of its own, and this build writes object dictionaries
// uncompressed.
std::vector<int> ImageWidthsInPdf(const wxString& path) {
    wxFile file(path);
    wxString text;
    EXPECT_TRUE(file.ReadAll(&text, wxConvISO8859_1));
    std::vector<int> widths;
    for (size_t at = text.find("/Subtype /Image"); at != wxString::npos;
         at = text.find("/Subtype /Image", at + 1)) {
        const size_t width = text.find("/Width ", at);
        long value = -1;
        if (width != wxString::npos) {
            text.Mid(width + 7).BeforeFirst(' ').BeforeFirst('\n').BeforeFirst('/').ToLong(&value);
        }
        widths.push_back(static_cast<int>(value));
    }
    return widths;
}

int ImagesInPdf(const wxString& path) {
    return static_cast<int>(ImageWidthsInPdf(path).size());
}

wxBitmap Noise(int width, int height, unsigned seed) {
    wxImage image(width, height, false);
    unsigned char* p = image.GetData();
    for (int i = 0; i < width * height * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(seed >> 16);
    }
    return wxBitmap(image);
}

}  // namespace

// A page of two labels paints the same background twice, at slightly
// different sizes and places; the file must hold it once, not once per label.
TEST(PrintedSurface, EachDistinctPictureIsStoredOnceInThePdf) {
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-images");
    const wxBitmap shared = Noise(120, 80, 1);
    const wxBitmap other = Noise(60, 40, 2);
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        DrawingSurface s(dc);
        s.SetWorldTransform(WorldTransform{2.01, 0, 0, 2.0, 20, 20});
        s.DrawBitmap(shared, 0, 0, true);
        s.SetWorldTransform(WorldTransform{2.0, 0.1, -0.1, 2.02, 40, 300});
        s.DrawBitmap(shared, 0, 0, true);
        s.SetWorldTransform(WorldTransform{1.5, 0, 0, 1.5, 300, 600});
        s.DrawBitmap(other, 0, 0, false);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    EXPECT_EQ(ImagesInPdf(pdf), 2);
    wxRemoveFile(pdf);
}

// A label's background is clipped to the label and cropped by its cover
// scaling: only the part the clip shows goes into the file, once for both
// labels of the page, and the page still shows the picture where it was.
TEST(PrintedSurface, AClippedPictureIsStoredAsTheVisiblePartOnce) {
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-part");
    // Blocks of 10 x 10 pixels of random colours: every sample below lies
    // in the middle of a block, where interpolation leaves the colour alone.
    wxImage blocks = Noise(60, 20, 3).ConvertToImage();
    blocks.Rescale(600, 200, wxIMAGE_QUALITY_NEAREST);
    const wxBitmap picture(blocks);
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        DrawingSurface s(dc);
        for (const double top : {20.0, 400.0}) {
            s.SaveState();
            s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 0, top});
            s.ClipToRectangle(200, 0, 400, 200);  // the middle third, as a square label shows it
            s.SetWorldTransform(WorldTransform{1, 0, 0, 1, 0, top + 0.3});
            s.DrawBitmap(picture, 0, 0, false);
            s.RestoreState();
        }
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    const std::vector<int> widths = ImageWidthsInPdf(pdf);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_GE(widths[0], 200);
    EXPECT_LE(widths[0], 400);

    // Rasterised at 72 dpi (one pixel per point): the picture's own pixels
    // at their places, nothing outside the clip.
    const wxString base = pdf + "-page";
    const wxString command = "pdftoppm -r 72 -png -singlefile \"" + pdf + "\" \"" + base + "\"";
    ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
    wxImage page;
    ASSERT_TRUE(page.LoadFile(base + ".png"));
    const wxImage source = picture.ConvertToImage();
    int near = 0, checked = 0;
    for (int y = 5; y < 200; y += 10) {
        for (int x = 205; x < 400; x += 10) {
            ++checked;
            near += std::abs(page.GetRed(x, y + 20) - source.GetRed(x, y)) < 40 &&
                    std::abs(page.GetRed(x, y + 400) - source.GetRed(x, y)) < 40;
        }
    }
    EXPECT_GT(near, checked * 8 / 10);
    EXPECT_GT(page.GetRed(100, 120), 250);  // left of the clip: paper
    EXPECT_GT(page.GetRed(500, 500), 250);  // right of it
    wxRemoveFile(base + ".png");
    wxRemoveFile(pdf);
}

// An emoji draws in its colours, straight and turned as on an arc, on screen
// and on paper; a character that no installed font has draws the stand-in box.
TEST(PrintedSurface, EmojiDrawInColourOnScreenAndPaper) {
    const wxString emoji = wxString::FromUTF8("\U0001F600");  // a yellow face
    const wxString unknown = wxString::FromUTF8("\U000F0000");
    // In screen pixels: the straight emoji at (40, 40), the turned one at
    // (40, 140), the unknown character at (40, 240).
    auto draw = [&](DrawingSurface& s) {
        s.SetWorldTransform(WorldTransform::Identity());
        s.SetFont(wxFontInfo(28).FaceName("DejaVu Sans"));
        s.SetTextForeground(*wxBLACK);
        s.SetTextReference(platform::TextReference::TopCentre);
        s.DrawText(emoji, 40, 40);
        s.DrawRotatedTextPiece(emoji, 0, 60, 140, 30);
        s.DrawText(unknown, 40, 240);
    };
    // Counts the yellow and the dark pixels of a square of `side` at (x, y).
    struct Counts {
        int yellow = 0;
        int dark = 0;
    };
    auto count = [](const wxImage& img, int x0, int y0, int side) {
        Counts c;
        for (int y = y0; y < y0 + side && y < img.GetHeight(); ++y) {
            for (int x = x0; x < x0 + side && x < img.GetWidth(); ++x) {
                const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
                c.yellow += (r > 200 && g > 150 && b < 100) ? 1 : 0;
                c.dark += (r < 100 && g < 100 && b < 100) ? 1 : 0;
            }
        }
        return c;
    };

    DrawingSurface screen;
    screen.CreateBackBuffer(wxSize(200, 320));
    screen.Clear(*wxWHITE);
    draw(screen);
    const wxImage shown = screen.GetBackBufferImage();

    const wxString dir = wxFileName::CreateTempFileName("calvenor-print");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxFileName::Mkdir(dir));
    const wxImage page = PrintedPage(dir, draw);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(page.IsOk());

    const double toPaper = kRasterDpi / kScreenDpi;
    for (int row = 0; row < 3; ++row) {
        const int top = 30 + 100 * row;
        const Counts onScreen = count(shown, 0, top, 100);
        const Counts onPaper =
            count(page, 0, static_cast<int>(top * toPaper), static_cast<int>(100 * toPaper));
        if (row < 2) {
            EXPECT_GT(onScreen.yellow, 100) << "row " << row;
            EXPECT_GT(onPaper.yellow, 100) << "row " << row;
        } else {
            EXPECT_EQ(onScreen.yellow, 0);
            EXPECT_GT(onScreen.dark, 20);
            EXPECT_GT(onPaper.dark, 20);
        }
    }
}

// Text too large for the glyph cache, on paper: a letter stays outlines in
// the file, not a picture, and an emoji, whose glyph is a picture, keeps its
// colours, straight and turned as on an arc.
TEST(PrintedSurface, LargeTextOnPaperKeepsLettersAsOutlinesAndEmojiInColour) {
    const wxString letter = wxString::FromUTF8("\u4E2D");
    const wxString emoji = wxString::FromUTF8("\U0001F600");
    // In screen pixels, 400 a line: the letter at the top of the page, the
    // emoji below it, and the same emoji turned below that.
    auto draw = [&](DrawingSurface& s) {
        s.SetWorldTransform(WorldTransform::Identity());
        s.SetFont(wxFontInfo(250).Family(wxFONTFAMILY_SWISS));
        s.SetTextForeground(*wxBLACK);
        s.SetTextReference(platform::TextReference::TopCentre);
        s.DrawText(letter, 200, 20);
        s.DrawText(emoji, 200, 400);
        s.DrawRotatedTextPiece(emoji, 0, 500, 700, 30);
    };
    const wxString dir = wxFileName::CreateTempFileName("calvenor-print");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxFileName::Mkdir(dir));
    const wxImage page = PrintedPage(dir, draw);
    const int images = ImagesInPdf(dir + "/page.pdf");
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(page.IsOk());
    // One picture with its soft mask: the emoji's glyph, painted twice.
    EXPECT_EQ(images, 2);

    const double toPaper = kRasterDpi / kScreenDpi;
    auto count = [&](int x0, int y0, int x1, int y1, bool yellow) {
        int n = 0;
        const int bottom = std::min(static_cast<int>(y1 * toPaper), page.GetHeight());
        const int right = std::min(static_cast<int>(x1 * toPaper), page.GetWidth());
        for (int y = static_cast<int>(y0 * toPaper); y < bottom; ++y) {
            for (int x = static_cast<int>(x0 * toPaper); x < right; ++x) {
                const int r = page.GetRed(x, y), g = page.GetGreen(x, y), b = page.GetBlue(x, y);
                n += yellow ? (r > 200 && g > 150 && b < 100) : (r < 100 && g < 100 && b < 100);
            }
        }
        return n;
    };
    EXPECT_GT(count(0, 0, 400, 380, false), 3000);  // the letter's strokes
    EXPECT_EQ(count(0, 0, 400, 380, true), 0);
    EXPECT_GT(count(0, 400, 400, 700, true), 20000);     // the straight emoji's face
    EXPECT_GT(count(300, 700, 794, 1123, true), 20000);  // the turned one
}

namespace {

// The lines a command prints.
std::vector<wxString> CommandLines(const wxString& command) {
    std::vector<wxString> lines;
    FILE* out = popen(command.utf8_str(), "r");
    if (out == nullptr) {
        ADD_FAILURE() << command;
        return lines;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        lines.push_back(wxString::FromUTF8(buffer).Trim());
    }
    EXPECT_EQ(pclose(out), 0) << command;
    return lines;
}

// Where a picture lands on a page: how many yellow pixels of a square, and
// their middle.
struct YellowPatch {
    int count = 0;
    double x = 0;
    double y = 0;
};

YellowPatch Yellow(const wxImage& img, int x0, int y0, int side) {
    YellowPatch p;
    for (int y = std::max(y0, 0); y < y0 + side && y < img.GetHeight(); ++y) {
        for (int x = std::max(x0, 0); x < x0 + side && x < img.GetWidth(); ++x) {
            if (img.GetRed(x, y) > 200 && img.GetGreen(x, y) > 150 && img.GetBlue(x, y) < 100) {
                ++p.count;
                p.x += x;
                p.y += y;
            }
        }
    }
    if (p.count > 0) {
        p.x /= p.count;
        p.y /= p.count;
    }
    return p;
}

}  // namespace

// Small text with an emoji on paper, on two labels of a page, one straight
// and one set piece by piece on an arc: the letter stays text in the file's
// font, and the emoji is a picture at its font's own resolution, stored once,
// that lands where the screen draws it.
TEST(PrintedSurface, SmallEmojiOnPaperArePicturesAtTheirFontsResolution) {
    const wxString text = wxString::FromUTF8("A\U0001F600");
    const wxFont font = wxFontInfo(12).FaceName("DejaVu Sans");
    // The arc's middle and radius, in screen pixels; each piece stands on it
    // upright, turned by its angle from the top.
    const double centreX = 200, centreY = 150, radius = 60;
    const double angles[] = {-12, 12};
    auto onArc = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        return wxPoint(static_cast<int>(std::lround(centreX + radius * std::sin(a))),
                       static_cast<int>(std::lround(centreY - radius * std::cos(a))));
    };
    auto straight = [&](DrawingSurface& s, double scale) {
        s.SetWorldTransform(WorldTransform{scale, 0, 0, scale, 0, 0});
        s.SetFont(font);
        s.SetTextForeground(*wxBLACK);
        s.DrawText(text, 40, 40);
    };
    auto arc = [&](DrawingSurface& s, double scale) {
        s.SetWorldTransform(WorldTransform{scale, 0, 0, scale, 0, 0});
        s.SetFont(font);
        s.SetTextForeground(*wxBLACK);
        s.SetTextReference(platform::TextReference::BottomCentre);
        for (std::size_t i = 0; i < 2; ++i) {
            const wxPoint at = onArc(angles[i]);
            s.DrawRotatedTextPiece(text, i, at.x, at.y, -angles[i]);
        }
    };

    // In points, with the printout's scale from screen pixels.
    const wxString pdf = wxFileName::CreateTempFileName("calvenor-emoji");
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.utf8_str(), 300, 200);
    cairo_t* cr = cairo_create(surface);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        dc.SetUserScale(kPrinterDpi / kScreenDpi, kPrinterDpi / kScreenDpi);
        DrawingSurface first(dc);
        straight(first, 1);
        DrawingSurface second(dc);
        arc(second, 1);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);

    bool letterFont = false;
    for (const wxString& line : CommandLines("pdffonts \"" + pdf + "\"")) {
        letterFont = letterFont || line.BeforeFirst(' ').Contains("DejaVuSans");
    }
    EXPECT_TRUE(letterFont) << "the letter is not text";

    // "page num type width height ... object ID ..." for every image placed.
    std::vector<long> widths;
    std::vector<std::string> objects;
    for (const wxString& line : CommandLines("pdfimages -list \"" + pdf + "\"")) {
        std::vector<wxString> fields;
        for (const wxString& field : wxSplit(line, ' ')) {
            if (!field.empty()) {
                fields.push_back(field);
            }
        }
        long width = 0;
        if (fields.size() > 11 && fields[2] == "image" && fields[3].ToLong(&width)) {
            widths.push_back(width);
            objects.push_back((fields[10] + " " + fields[11]).ToStdString());
        }
    }
    ASSERT_EQ(widths.size(), 2u) << "one emoji on each label";
    EXPECT_GE(widths[0], 100) << "the emoji's picture is coarser than its font's";
    EXPECT_EQ(objects[0], objects[1]) << "the emoji's picture is stored twice";

    // At 600 dpi the emoji are as large and where the screen draws them at
    // that scale.
    const double dpi = 600;
    const double scale = dpi / kScreenDpi;
    const wxString png = pdf + "-page";
    const wxString command = wxString::Format("pdftoppm -r %d -png -singlefile \"%s\" \"%s\"",
                                              static_cast<int>(dpi), pdf, png);
    ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
    wxImage page;
    ASSERT_TRUE(page.LoadFile(png + ".png"));
    wxRemoveFile(png + ".png");
    wxRemoveFile(pdf);

    DrawingSurface screen;
    screen.CreateBackBuffer(page.GetSize());
    screen.Clear(*wxWHITE);
    straight(screen, scale);
    arc(screen, scale);
    const wxImage shown = screen.GetBackBufferImage();

    // Squares of 50 screen pixels around the straight line and the arc.
    const wxPoint corners[] = {wxPoint(35, 30), wxPoint(185, 60)};
    const int side = static_cast<int>(50 * scale);
    for (const wxPoint& corner : corners) {
        const int x = static_cast<int>(corner.x * scale), y = static_cast<int>(corner.y * scale);
        const YellowPatch expected = Yellow(shown, x, y, side);
        const YellowPatch printed = Yellow(page, x, y, side);
        ASSERT_GT(expected.count, 2000) << corner.x << ", " << corner.y;
        EXPECT_NEAR(printed.count, expected.count, expected.count * 0.15)
            << corner.x << ", " << corner.y;
        EXPECT_NEAR(printed.x, expected.x, scale) << corner.x << ", " << corner.y;
        EXPECT_NEAR(printed.y, expected.y, scale) << corner.x << ", " << corner.y;
    }
}
