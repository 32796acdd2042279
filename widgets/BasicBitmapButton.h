#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

// A picture button that draws itself over its parent's skin: the normal
// picture, or the selected one while the left button, pressed inside it, is
// held down inside it. A pointer enter exchanges the normal and the selected
// picture and the leave exchanges them back; a crossing that repeats the
// last one changes nothing, so the pictures never drift from the pointer. A
// third, spare picture is kept for owners that latch tools. A click (left
// button pressed and released inside) sends a wxEVT_BUTTON command event with
// the button's id and the button as its object. A dialog's buttons also
// answer the keyboard (SetKeyboardOperable).
class BasicBitmapButton : public wxControl {
public:
    BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~BasicBitmapButton() override;

    void SetBitmapLabel(const wxBitmap& bitmap);
    void SetBitmapSelected(const wxBitmap& bitmap);
    wxBitmap GetBitmapLabel() const;
    wxBitmap GetBitmapSelected() const;

    // Keeps a copy of `bitmap` (sharing its data) as the spare picture.
    void SetSpareBitmap(const wxBitmap& bitmap);
    // The spare picture, or null when none was set.
    const wxBitmap* GetSpareBitmap() const { return spareBitmap.get(); }

    // Draws the button as it looks now: the parent's skin under it, then the
    // picture it shows, through the picture's mask. The paint handler's only
    // routine, so tests and owners can draw it into a bitmap.
    void DrawButton(wxDC& dc);
    // The picture the button shows now (normal, or selected while pressed).
    const wxBitmap& GetShownBitmap() const;
    // Whether the pictures are exchanged for the pointer being over the button.
    bool IsHovered() const { return hovered; }

    bool Enable(bool enable = true) override;

    // Makes the button a dialog's push button for the keyboard as well: while
    // it has the keyboard it shows a dotted focus mark in its foreground
    // colour inside its picture, and Space (pressed, then released) or
    // Return press it. Off by default: tool buttons take no keys.
    void SetKeyboardOperable(bool operable);
    // Sends the click the button sends when pressed.
    void Click();

    // Shows the hover picture exactly when the pointer is over the button.
    void MatchToPointer();
    // The same for every enabled button of the program's windows; done
    // after every modal dialog, which takes the pointer's crossings away.
    static void MatchAllToPointer();

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseEnterLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);

protected:
    wxSize DoGetBestClientSize() const override;

private:
    bool IsPointerInside(const wxMouseEvent& event) const;
    // Exchanges the normal and selected pictures, as one enter or leave does.
    void ExchangePictures();

    std::unique_ptr<wxBitmap> spareBitmap;
    wxBitmap normalBitmap;
    wxBitmap selectedBitmap;
    bool pressed = false;  // the left button went down inside and is still down
    bool inside = false;   // while pressed: the pointer is inside
    bool hovered = false;  // the pictures are exchanged: the pointer is over the button
    bool keyboardOperable = false;
    bool spaceDown = false;  // Space went down on the button and is still down

    wxDECLARE_EVENT_TABLE();
};
