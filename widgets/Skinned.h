#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>

#include <memory>
#include <utility>

#include "widgets/SkinBackground.h"
#include "widgets/SkinPainter.h"

class wxDC;
class wxRect;

// Adds the skin to any window class of the toolkit, as the toolkit itself
// adds behaviour to any window: a background picture, at its own size from
// the client origin or stretched over the client area, painted under the
// children and never cleared by the system first (no flicker). The skinned
// window classes are this over one base each; a class that draws its skin
// differently overrides DrawBackground, one that does more on a resize puts
// its own size handler in its table and calls OnSize from it.
template <class Base>
class Skinned : public Base, public SkinPainter {
public:
    // Takes the base class's own constructor arguments.
    template <class... Arguments>
    explicit Skinned(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {}
    ~Skinned() override = default;

    // Keeps a copy of `bitmap` (sharing its data) as the background picture. Does not repaint.
    void SetBackgroundBitmap(const wxBitmap& bitmap) {
        backgroundBitmap = std::make_unique<wxBitmap>(bitmap);
    }

    // Draws the part of the background picture that falls into `rect`.
    void DrawBackground(wxDC& dc, const wxRect& rect) override;
    // The background over the device context's own size.
    void PaintBackground(wxDC& dc);

    // Event handlers; windows of the same look put them into their own tables.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    // How many times the stretched picture has been scaled so far.
    int GetScaleCount() const { return skin.GetScaleCount(); }

    // Scale the background picture over the client area.
    bool stretch = false;

protected:
    std::unique_ptr<wxBitmap> backgroundBitmap;
    SkinBackground skin;

private:
    wxDECLARE_EVENT_TABLE();
};
