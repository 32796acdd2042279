#pragma once

// Prints the Print page of `host` as the printing framework would, into an A4
// PDF at `dpi`: a LabelPrintout on a drawing context over a cairo PDF surface
// that knows the page's size, as the printer's does.
#include <wx/graphics.h>  // first: wx/dcgraph.h needs what it defines

#include <cairo-pdf.h>
#include <wx/dcgraph.h>

#include <fstream>
#include <iterator>
#include <string>

#include "workspace/LabelPrintout.h"

namespace bench {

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

inline void PrintA4PageToPdf(WorkspaceHost* host, const wxString& pdf, int dpi) {
    const double widthMm = 210.0, heightMm = 297.0;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(pdf.utf8_str(), widthMm / 25.4 * 72.0, heightMm / 25.4 * 72.0);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
    {
        const int w = int(widthMm / 25.4 * dpi);
        const int h = int(heightMm / 25.4 * dpi);
        PageDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr),
                  wxSize(w, h));
        LabelPrintout printout(host, "bench");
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

// How many images (soft masks included) the PDF holds: cairo writes each as
// an object of its own with an uncompressed dictionary. Read as bytes: a
// wide string of the file would take four times its size.
inline int ImagesInPdf(const wxString& pdf) {
    std::ifstream file(static_cast<const char*>(pdf.fn_str()), std::ios::binary);
    if (!file) {
        return -1;
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::string image = "/Subtype /Image";
    int count = 0;
    for (std::size_t at = text.find(image); at != std::string::npos;
         at = text.find(image, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace bench
