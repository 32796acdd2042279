#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <unordered_map>
#include <vector>

#include "engine/LabelObject.h"
#include "engine/LegacyFontNumbers.h"

class wxCommandEvent;
class wxTextCtrl;
class wxWindow;
namespace platform {
class DrawingSurface;
}

// Text placed on a label, drawn in horizontal lines, in vertical columns of
// upright characters, or along concentric arcs of a circle. The text itself
// lives in a hidden multi-line text control that doubles as the in-place
// editor; the lines the horizontal and vertical layouts draw are wrapped here,
// at the object's width, with the same measurements the drawing uses, so the
// screen, a picture and the printed label break the text alike.
class TextObject : public LabelObject {
public:
    // Layout modes.
    enum { kHorizontal = 1, kVertical = 2, kCircular = 3 };
    // The four layouts of the text strip, as the label file numbers them in
    // `style`: the convex and the concave arc are both circular mode.
    static constexpr int kStyleHorizontal = 0;
    static constexpr int kStyleVertical = 1;
    static constexpr int kStyleConvex = 2;
    static constexpr int kStyleConcave = 3;
    // Every text object's control has this id and the window name "text". The
    // library takes window ids only below 32767, so the id is not 80000.
    static constexpr int kControlId = 30000;

    // An empty object for the label file reader, which then lets it read its
    // record; the control is built by Load.
    explicit TextObject(wxWindow* parent);
    // A new text with `centre` and `size` as its box, left aligned, black.
    TextObject(const wxString& text, wxWindow* parent, int id, const wxPoint& centre,
               const wxSize& size);
    // A copy with a control of its own showing the source control's text.
    TextObject(const TextObject& other);
    ~TextObject() override;

    int GetType() const override { return kTextType; }
    void Draw(bool highQuality) override;
    LabelObject* Clone() const override;
    // The base scale, then the point size and radius by the horizontal factor.
    void Scale(float fx, float fy) override;
    void OnResized() override { Layout(); }
    void BeginEdit() override;
    void EndEdit() override;
    void HideEditor() override;
    bool Save(LabelFileWriter& out) override;
    bool Load(LabelFileReader& in) override;

    // Re-fits the base radius to the box and parks the control at the box's
    // size (so the editor wraps where the drawing does).
    void Layout();
    // The operations of the text-format strip; each records one command.
    void SetAlignment(int newAlignment);
    void SetMode(int newMode, int newStyle);
    void SetRadius(int newRadius);
    void ChooseFont(wxWindow* parent);
    // The box of a circular text sized to its lines after a mode change.
    void FitCircle();

    // The object's text: the control's value (the last known text without one).
    wxString GetText() const;
    // Puts `text` into the control as undo and redo do, and takes it as the
    // last ended edit, so the next end of editing sees no change to record.
    void RestoreText(const wxString& text);
    // Line `line` of the horizontal and vertical layouts, empty past the last.
    wxString GetLine(int line);
    // Total width of a line's characters each measured alone, and the height
    // of its tallest (one character's height when empty).
    wxSize MeasureLine(const wxString& line);
    // Black text in `font` over the whole text and as the typing style, with
    // `background` behind it (invalid: left as it is).
    void ApplyCharacterStyle(const wxColour& background);
    // Gives the control the justification of `alignment` (after undo or redo).
    void SyncEditorAlignment();

    // The circular alignment that goes with an alignment: left starts the line
    // at the anchor, right ends it there, centre centres it; other values keep
    // `current`. One mapping for the alignment change and its undo and redo.
    static int CircularAlignmentFor(int alignment, int current);

    wxTextCtrl* GetTextCtrl() const { return textCtrl.get(); }

    wxWindow* parentWindow = nullptr;  // the label canvas; not owned
    // The text control, a child of the canvas that this object destroys; the
    // reference clears itself should the canvas destroy it first.
    wxWeakRef<wxTextCtrl> textCtrl;
    wxColour colour;
    wxFont font;
    int charWidth = 10;  // average character width at the last draw
    int mode = kHorizontal;
    int circularAlignment =
        0;                // TextLayout::kCircular... (start at, centred on, end at the anchor)
    int radius = 0;       // circular text: where the innermost line lies, pixels
    bool arcSide = true;  // true: along the top of the circle (convex)
    wxString lastText;    // the text at construction, load or the last ended edit
    int style = kStyleHorizontal;  // kStyle...: which of the four layouts
    int alignment = 0;             // TextLayout::kAlignLeft, kAlignRight or kAlignCentre
    int charHeight = 0;            // character height at the last draw

    // The font as the label file last gave it: GTK cannot report every number
    // back (family, face, encoding), so saving starts from these.
    LegacyFontNumbers fileFont;
    bool hasFileFont = false;

private:
    // Builds the control with `parent`, showing `text`, with the style of the
    // current alignment, the character style and the change notification; the
    // control is left hidden. Replaces any control the object had.
    void CreateControl(wxWindow* parent, const wxString& text, const wxPoint& position,
                       const wxSize& size, const wxColour& background);
    void OnTextUpdated(wxCommandEvent& event);

    void DrawHorizontal(platform::DrawingSurface& dc);
    void DrawVertical(platform::DrawingSurface& dc);
    void DrawCircular(platform::DrawingSurface& dc);

    // The surface text is measured on: the drawing surface when there is one.
    // Selects `font` into it.
    platform::DrawingSurface& Measurer();
    // One character measured alone, cached per font.
    wxSize CharExtent(platform::DrawingSurface& dc, wxUniChar c);
    // The wrapped lines of the current text, width and font, cached.
    const std::vector<wxString>& WrappedLines(platform::DrawingSurface& dc);

    // A whole number that scaling truncated, and the exact value it stands
    // for: the next scale starts from the exact value while the number is
    // still the one scaling left, so a shrink and the grow back give the
    // size and radius the user set.
    struct ScaledValue {
        int shown = 0;
        double exact = 0.0;
        // Scales `current` by `factor`, truncated to a whole number.
        int Scale(int current, double factor);
    };
    ScaledValue scaledPointSize;
    ScaledValue scaledRadius;

    wxFont measuredFont;  // the font the caches below were measured in
    std::unordered_map<wxUniChar::value_type, wxSize> charExtents;
    std::vector<wxString> wrappedLines;
    wxString wrappedText;
    int wrappedWidth = 0;
    bool wrapValid = false;
};
