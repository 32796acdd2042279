/*
 * Prints, test-prints or previews a single page from the host's label canvas and Print page view,
 * read afresh each time the page is drawn. Positions and sizes in the view are tenths of a
 * millimetre. They are turned into screen pixels and drawn through a user scale: the fit scale in
 * preview, or printer dots per screen pixel when printing. Each label that is not hidden is either
 * outlined (test print) or handed to the canvas's print renderer. The DC's pen, brush, scale and
 * origin are then put back.
 */
#include "workspace/LabelPrintout.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

#include "engine/BitmapHelpers.h"
#include "workspace/LabelWindow.h"
#include "workspace/PrintPanel.h"
#include "workspace/PrintViewWindow.h"
#include "workspace/WorkspaceHost.h"

namespace {

// The single-precision constants the page geometry is defined with.
constexpr float kInchesPerMillimetre = 0.03937008f;
// Tenths of a millimetre to millimetres.
constexpr float kTenth = 0.1f;

// Tenths of a millimetre to screen pixels at `pixelsPerMm`.
int ToScreenPixels(int tenths, float pixelsPerMm) {
    // Rounds half up: 100 tenths at 4 px/mm gives 40 pixels.
    return static_cast<int>(
        std::floor(tenths * static_cast<double>(pixelsPerMm) * static_cast<double>(kTenth) + 0.5));
}

}  // namespace

LabelPrintout::LabelPrintout(WorkspaceHost* host, const wxString& title)
    : wxPrintout(title), host(host) {}

bool LabelPrintout::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool LabelPrintout::HasPage(int page) {
    return page == 1;
}

void LabelPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool LabelPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (dc == nullptr) {
        return false;
    }
    // Only page 1 is drawn; any other page number succeeds blank.
    if (page == 1) {
        RenderPage(*dc);
    }
    return true;
}

void LabelPrintout::RenderPage(wxDC& dc) {
    LabelWindow* canvas = host != nullptr ? host->GetLabelWindow() : nullptr;
    const PrintPanel* page = host != nullptr ? host->GetPrintPage() : nullptr;
    const PrintViewWindow* view = page != nullptr ? page->GetPrintView() : nullptr;
    if (canvas == nullptr || view == nullptr) {
        return;
    }

    int sx = 0, sy = 0, px = 0, py = 0, pw = 0, ph = 0;
    GetPPIScreen(&sx, &sy);
    GetPPIPrinter(&px, &py);
    GetPageSizePixels(&pw, &ph);
    int dw = 0, dh = 0;
    dc.GetSize(&dw, &dh);
    // These values are divisors below, so a zero size or resolution leaves the page blank.
    if (sx <= 0 || sy <= 0 || pw <= 0 || ph <= 0 || dw <= 0 || dh <= 0) {
        return;
    }

    // Device pixels per screen pixel. Example: a 96 ppi screen, a 600 ppi printer and a DC as
    // large as the page give 6.25, so a screen-pixel coordinate lands on the matching printer dot.
    const float kx = static_cast<float>(double(px) / sx * (double(dw) / pw));
    const float ky = static_cast<float>(double(py) / sy * (double(dh) / ph));
    // Screen pixels per millimetre, about 3.78 at 96 ppi.
    const float mx = static_cast<float>(sx * static_cast<double>(kInchesPerMillimetre));
    const float my = static_cast<float>(sy * static_cast<double>(kInchesPerMillimetre));
    const int pageW = ToScreenPixels(view->pageWidth, mx);
    const int pageH = ToScreenPixels(view->pageHeight, my);
    // The whole page, in screen pixels, fitted into the DC; used only for the preview.
    const float fit = static_cast<float>(GetFitScale(pageW, pageH, dw, dh, 0, 0));

    if (IsPreview()) {
        dc.SetUserScale(fit, fit);
    } else {
        dc.SetUserScale(kx, ky);
    }
    // Logical (0, 0) is the paper's corner. Where the printer's (0, 0) is the
    // corner of its printable area, the paper starts at a small negative
    // device offset; on GTK both are already the same point.
    wxPoint paperCorner(0, 0);
    if (!IsPreview()) {
        const wxRect paper = GetPaperRectPixels();
        // Only a negative offset moves the origin; a positive paper offset is treated as 0.
        paperCorner = wxPoint(std::min(paper.x, 0), std::min(paper.y, 0));
    }
    dc.SetDeviceOrigin(paperCorner.x, paperCorner.y);

    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const bool test = page->IsTestPrint();
    if (test) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_SOLID));
        // 10 mm on each side, in screen pixels.
        dc.DrawRectangle(0, 0, static_cast<int>(mx * 10.0), static_cast<int>(my * 10.0));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    }
    dc.DestroyClippingRegion();

    // The smallest of the three, with a negative label count treated as 0, so `i` stays within
    // both vectors.
    const size_t count = std::min({static_cast<size_t>(std::max(view->labelCount, 0)),
                                   view->labelStates.size(), view->positions.size()});
    for (size_t i = 0; i < count; ++i) {
        if (view->labelStates[i] == PrintViewWindow::kHidden) {
            continue;
        }
        wxRect rect(ToScreenPixels(view->positions[i].x, mx),
                    ToScreenPixels(view->positions[i].y, my), ToScreenPixels(view->labelWidth, mx),
                    ToScreenPixels(view->labelHeight, my));
        if (test) {
            dc.DrawRectangle(rect);
        } else {
            // `rect` is in logical screen pixels; the renderer reads the DC's scale and origin to
            // place it on the device.
            canvas->RenderForPrint(&dc, &rect);
        }
    }

    dc.DestroyClippingRegion();
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    // Leaves the DC unscaled and unshifted for whoever draws with it next.
    dc.SetUserScale(1.0, 1.0);
    dc.SetDeviceOrigin(0, 0);
}
