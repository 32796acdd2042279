#pragma once

// The drawing layer every label object, the editor, the renderers and the
// printout draw through. It stands where an advanced-mode device context with a
// world transform would be: a world transform set, left-multiplied and reset by
// the caller; point conversion that is the exact inverse of the drawing mapping;
// pictures, shapes and text that all honour the transform; clipping to a
// rectangle given in object space; rotated text placed by the middle of a
// character's top or bottom edge; and the raster AND that device contexts here
// lack. It draws with cairo, on any target: its own back buffer, a bitmap, a
// window, the printer context of a printout and the print preview.
//
// Coordinates: "logical" units are what the caller draws in (an object's own
// space); the world transform maps them to "device" units, which are the target
// DC's logical coordinates. A DC's own user scale and device origin (set by the
// printout) apply after the world transform, and are applied only once.
//
// Text is measured and drawn in logical units independent of the target and its
// scale (no hinted metrics), so a printed label breaks and places its text
// exactly as the screen does.

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/WorldTransform.h"

class wxDC;

namespace platform {

// How a picture is resampled when the transform scales it.
enum class StretchQuality {
    Smooth,  // area-averaging when shrinking, at least as good as halftone stretching
    Exact,   // nearest neighbour, for one-bit masks
};

// Which point of the text the position given to DrawText/DrawRotatedText names.
enum class TextReference {
    TopLeft,       // the top-left corner of the text's cell (plain text drawing)
    TopCentre,     // the middle of the cell's top edge
    BottomCentre,  // the middle of the cell's bottom edge
};

class DrawingSurface {
public:
    // A surface with no target yet: transforms, point conversion and text
    // measurement work; drawing does nothing.
    DrawingSurface();
    // A surface that draws onto `dc` (window, memory, printer or preview DC).
    // The DC must stay alive while it is the target. The DC's user scale and
    // device origin are the ones it has when drawing happens (for a printer DC,
    // when it becomes the target).
    explicit DrawingSurface(wxDC& dc);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // --- targets --------------------------------------------------------------
    // Draw onto `dc` from now on (null: no target). Drops an owned back buffer.
    void SetTarget(wxDC* dc);
    // Make the target an owned picture of the given size (a zero or negative
    // side gives an empty buffer: nothing is drawn, nothing fails).
    void CreateBackBuffer(wxSize size);
    // Size of the owned back buffer, (0, 0) without one.
    wxSize GetBackBufferSize() const;
    // Copies the whole back buffer onto `dc` at (x, y), 1:1.
    void BlitBackBuffer(wxDC& dc, int x = 0, int y = 0) const;
    // A copy of the back buffer's pixels (for tests and renderers).
    wxImage GetBackBufferImage() const;
    bool HasTarget() const;

    // --- world transform --------------------------------------------------------
    void SetWorldTransform(const WorldTransform& t);
    // `given` acts on points before the current transform.
    void LeftMultiplyWorldTransform(const WorldTransform& given);
    void ResetWorldTransform();
    const WorldTransform& GetWorldTransform() const;

    // Device point to logical point and back under the current world transform,
    // rounded with RoundToPixel. The DC's own scale is not part of it: device
    // units here are the target DC's logical units (window pixels on screen).
    wxPoint DeviceToLogical(wxPoint p) const;
    wxPoint LogicalToDevice(wxPoint p) const;
    void DeviceToLogical(wxPoint* points, int count) const;
    void LogicalToDevice(wxPoint* points, int count) const;

    // --- state ------------------------------------------------------------------
    // Saves pen, brush, font, text colour, text reference and the clip; the
    // world transform is not part of the saved state (callers reset it).
    void SaveState();
    void RestoreState();
    // Intersects the clip with the rectangle (left, top)-(right, bottom) given in
    // logical units under the current world transform (a rotated box on the
    // target). Lasts until the matching RestoreState.
    void ClipToRectangle(int left, int top, int right, int bottom);

    void SetPen(const wxPen& pen);
    void SetBrush(const wxBrush& brush);
    void SetFont(const wxFont& font);
    const wxFont& GetFont() const;
    void SetTextForeground(const wxColour& colour);
    void SetTextReference(TextReference ref);
    TextReference GetTextReference() const;

    // --- drawing, all under the world transform -------------------------------------
    void Clear(const wxColour& colour);
    void DrawRectangle(int x, int y, int width, int height);
    void DrawEllipse(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);
    // The whole picture with its top-left corner at (x, y), one logical unit per
    // picture pixel (the transform does any scaling). With `useMask`, the
    // picture's mask or alpha makes its transparent parts transparent.
    // Pictures are converted once and kept (keyed on the bitmap's data), so
    // redrawing the same wxBitmap is cheap.
    void DrawBitmap(const wxBitmap& bitmap, int x, int y, bool useMask,
                    StretchQuality quality = StretchQuality::Smooth);
    // Logical AND of the picture's colour with what is already there, wherever
    // the picture is opaque (white leaves the target as it is, black blackens
    // it). Done on pixels on the back buffer and on bitmap targets; targets
    // whose pixels cannot be reached (printer, PDF, window) multiply instead,
    // which is the same for black-and-white pictures such as the shape overlay.
    void AndBitmap(const wxBitmap& bitmap, int x, int y);
    void DrawText(const wxString& text, int x, int y);
    // Text turned counter-clockwise by `degrees` about its reference point.
    void DrawRotatedText(const wxString& text, int x, int y, double degrees);

    // Piece `index` of `text` (see GetTextPieceWidths), turned like
    // DrawRotatedText about the reference point of the piece's own cell.
    void DrawRotatedTextPiece(const wxString& text, std::size_t index, int x, int y,
                              double degrees);

    // --- text metrics in logical units, the same on every target --------------------
    wxSize GetTextExtent(const wxString& text) const;
    int GetCharHeight() const;
    int GetCharWidth() const;  // the font's average character width
    // `text` shaped as one line and cut into the pieces that text set one at a
    // time is made of: its glyph clusters, in the order the line shows them
    // from left to right (so a right-to-left run comes last letter first), each
    // in the form shaping gave it. Their widths, in logical units, and, when
    // asked, which of them join up with the next (letters of a joining script
    // such as Arabic, which nothing should be set between).
    std::vector<int> GetTextPieceWidths(const wxString& text,
                                        std::vector<bool>* joinsNext = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
