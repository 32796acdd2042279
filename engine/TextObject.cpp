#include "engine/TextObject.h"

#include <wx/docview.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "engine/SafeConversion.h"
#include "engine/TextChangeCommand.h"
#include "engine/TextFormatCommand.h"
#include "engine/TextLayout.h"
#include "engine/TextModeCommand.h"
#include "engine/TextSizeCommand.h"
#include "platform/DrawingSurface.h"
#include "platform/FontColourDialog.h"
#include "platform/ParagraphSides.h"
#include "platform/TextEditorKeys.h"
#include "platform/ToolkitText.h"

namespace {

// Where a control waits, out of sight, while it is not the editor.
const wxPoint kParkedPosition(-10000, -10000);

// The editor never comes closer than this to the canvas's left or top edge,
// and is kept this much narrower than a canvas it would not fit in.
constexpr int kEditorMinimumOffset = 30;
constexpr int kEditorMargin = 60;

// Point sizes a font keeps through scaling and loading: no font has a size
// of 0, and the label file holds no larger one.
constexpr int kSmallestPointSize = LegacyFontNumbers::kMinPointSize;
constexpr int kLargestPointSize = LegacyFontNumbers::kMaxPointSize;

long ControlStyle(int alignment) {
    long style = wxBORDER_SIMPLE | wxTE_RICH | wxTE_MULTILINE | wxTE_WORDWRAP;
    if (alignment == TextLayout::kAlignRight) {
        style |= wxTE_RIGHT;
    } else if (alignment == TextLayout::kAlignCentre) {
        style |= wxTE_CENTRE;
    }
    return style;
}

// Shows the editor's text on the side the label draws it: the side the
// alignment names, for right-to-left paragraphs as for the others, from now
// on, whatever is typed.
void PlaceEditorText(wxTextCtrl* ctrl, int alignment) {
    if (ctrl) {
        platform::PlaceParagraphs(*ctrl,
                                  alignment == TextLayout::kAlignRight    ? wxTEXT_ALIGNMENT_RIGHT
                                  : alignment == TextLayout::kAlignCentre ? wxTEXT_ALIGNMENT_CENTRE
                                                                          : wxTEXT_ALIGNMENT_LEFT);
    }
}

int ClampPointSize(double size) {
    if (!(size >= kSmallestPointSize)) {  // also NaN
        return kSmallestPointSize;
    }
    return size > kLargestPointSize ? kLargestPointSize : static_cast<int>(size);
}

// The editor's side: the object's, or, in a canvas too small for it, the
// canvas's less the margin, never less than a pixel.
int EditorExtent(int objectSide, int parentSide) {
    if (parentSide >= objectSide) {
        return objectSide;
    }
    const int side = parentSide - kEditorMargin;
    if (side >= 1) {
        return side;
    }
    return std::max(parentSide, 1);
}

}  // namespace

TextObject::TextObject(wxWindow* parent)
    : LabelObject(parent, -1, wxDefaultPosition, wxDefaultSize),
      parentWindow(parent),
      colour(wxNullColour),
      font(*wxNORMAL_FONT) {}

TextObject::TextObject(const wxString& text, wxWindow* parent, int id, const wxPoint& centre,
                       const wxSize& size)
    : LabelObject(parent, id, centre, size),
      parentWindow(parent),
      colour(0, 0, 0),
      font(*wxNORMAL_FONT),
      lastText(text) {
    CreateControl(parent, text, kParkedPosition, wxDefaultSize, wxNullColour);
    Layout();
}

TextObject::TextObject(const TextObject& other)
    : LabelObject(other),
      parentWindow(other.parentWindow),
      colour(other.colour),
      font(other.font),
      charWidth(other.charWidth),
      mode(other.mode),
      circularAlignment(other.circularAlignment),
      radius(other.radius),
      arcSide(other.arcSide),
      lastText(other.lastText),
      style(other.style),
      alignment(other.alignment),
      charHeight(other.charHeight),
      fileFont(other.fileFont),
      hasFileFont(other.hasFileFont) {
    wxWindow* parent = other.textCtrl ? other.textCtrl->GetParent() : other.parentWindow;
    CreateControl(parent, other.GetText(), kParkedPosition, wxDefaultSize, wxNullColour);
    Layout();
}

TextObject::~TextObject() {
    delete textCtrl.get();
}

LabelObject* TextObject::Clone() const {
    return new TextObject(*this);
}

void TextObject::CreateControl(wxWindow* parent, const wxString& text, const wxPoint& position,
                               const wxSize& size, const wxColour& background) {
    wxTextCtrl* old = textCtrl.get();
    textCtrl = nullptr;
    if (parent) {
        // Made hidden: shown first and hidden after, every control of an
        // opened label was realised on the display only to be taken down.
        auto* ctrl = new wxTextCtrl;
        ctrl->Hide();
        ctrl->Create(parent, kControlId, wxString(), position, size, ControlStyle(alignment),
                     wxDefaultValidator, "text");
        textCtrl = ctrl;
        // The keys come before the text: they keep out of the control what
        // the toolkit cannot hold. Undo of the typing starts from the text.
        platform::TextEditorKeys::Attach(*ctrl);
        ctrl->ChangeValue(text);
        platform::TextEditorKeys::BeginTyping(*ctrl);
        ApplyCharacterStyle(background);
        PlaceEditorText(ctrl, alignment);
        ctrl->Bind(wxEVT_TEXT, &TextObject::OnTextUpdated, this, kControlId);
    }
    delete old;
}

void TextObject::ApplyCharacterStyle(const wxColour& background) {
    if (!textCtrl) {
        return;
    }
    const wxTextAttr attr(*wxBLACK, background, font);
    const long last = textCtrl->GetLastPosition();
    textCtrl->SetDefaultStyle(attr);
    textCtrl->SetStyle(0, last, attr);
}

void TextObject::SyncEditorAlignment() {
    if (!textCtrl) {
        return;
    }
    const long others = textCtrl->GetWindowStyleFlag() & ~(wxTE_RIGHT | wxTE_CENTRE | wxTE_LEFT);
    textCtrl->SetWindowStyleFlag(others | (ControlStyle(alignment) & (wxTE_RIGHT | wxTE_CENTRE)));
    PlaceEditorText(textCtrl.get(), alignment);
}

wxString TextObject::GetText() const {
    return textCtrl ? textCtrl->GetValue() : lastText;
}

void TextObject::RestoreText(const wxString& text) {
    lastText = text;
    if (textCtrl) {
        // The change notification marks the document modified, as typing does.
        textCtrl->SetValue(text);
    }
}

void TextObject::OnTextUpdated(wxCommandEvent& event) {
    if (currentDocument) {
        currentDocument->Modify(true);
    }
    event.Skip();
}

int TextObject::CircularAlignmentFor(int alignment, int current) {
    // A text aligned left starts at the anchor, one aligned right ends there.
    switch (alignment) {
        case TextLayout::kAlignLeft:
            return TextLayout::kCircularStartsAtAnchor;
        case TextLayout::kAlignRight:
            return TextLayout::kCircularEndsAtAnchor;
        case TextLayout::kAlignCentre:
            return TextLayout::kCircularCentredOnAnchor;
        default:
            return current;
    }
}

// --- measuring ----------------------------------------------------------------------

platform::DrawingSurface& TextObject::Measurer() {
    // Text metrics do not depend on the target, so without the editor's
    // surface any surface measures alike. Kept for the run, GUI thread only.
    static platform::DrawingSurface* const spare = new platform::DrawingSurface;
    platform::DrawingSurface& dc = drawingDC ? *drawingDC : *spare;
    dc.SetFont(font);
    return dc;
}

wxSize TextObject::CharExtent(platform::DrawingSurface& dc, wxUniChar c) {
    if (!measuredFont.IsOk() || !(measuredFont == font)) {
        measuredFont = font;
        charExtents.clear();
        wrapValid = false;
    }
    const auto found = charExtents.find(c.GetValue());
    if (found != charExtents.end()) {
        return found->second;
    }
    const wxSize extent = dc.GetTextExtent(wxString(c));
    charExtents.emplace(c.GetValue(), extent);
    return extent;
}

const std::vector<wxString>& TextObject::WrappedLines(platform::DrawingSurface& dc) {
    CharExtent(dc, ' ');  // drops the caches when the font has changed
    const wxString text = GetText();
    if (!wrapValid || wrappedWidth != width || wrappedText != text) {
        wrappedLines =
            TextLayout::WrapLines(text, width, [&](wxUniChar c) { return CharExtent(dc, c).x; });
        wrappedText = text;
        wrappedWidth = width;
        wrapValid = true;
    }
    return wrappedLines;
}

wxString TextObject::GetLine(int line) {
    const std::vector<wxString>& lines = WrappedLines(Measurer());
    if (line < 0 || line >= static_cast<int>(lines.size())) {
        return wxString();
    }
    return lines[line];
}

wxSize TextObject::MeasureLine(const wxString& line) {
    platform::DrawingSurface& dc = Measurer();
    int total = 0;
    int tallest = 0;
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        if (*it == '\r' || *it == '\n') {
            continue;
        }
        const wxSize extent = CharExtent(dc, *it);
        total += extent.x;
        tallest = std::max(tallest, extent.y);
    }
    if (line.empty()) {
        tallest = dc.GetCharHeight();
    }
    return wxSize(total, tallest);
}

// --- layout and editing -----------------------------------------------------------------

void TextObject::Layout() {
    platform::DrawingSurface& dc = Measurer();
    const int lines = TextLayout::CountLines(GetText());
    radius = TextLayout::FittedRadius(width, height, dc.GetCharHeight(), lines);
    if (mode != kCircular && textCtrl) {
        textCtrl->SetSize(kParkedPosition.x, kParkedPosition.y, width, height, wxSIZE_AUTO);
        textCtrl->Show();
    }
}

void TextObject::BeginEdit() {
    if (!textCtrl) {
        return;
    }
    int x = TruncateToInt(centreX - width / 2 + std::trunc(baseTransform.dx));
    int y = TruncateToInt(centreY - height / 2 + std::trunc(baseTransform.dy));
    x = std::max(x, kEditorMinimumOffset);
    y = std::max(y, kEditorMinimumOffset);
    const wxSize parentSize = textCtrl->GetParent()->GetSize();
    textCtrl->SetSize(x, y, EditorExtent(width, parentSize.x), EditorExtent(height, parentSize.y),
                      wxSIZE_AUTO);
    platform::TextEditorKeys::BeginTyping(*textCtrl);
    textCtrl->Show();
    textCtrl->SetCursor(wxCursor(wxCURSOR_IBEAM));
    // The user types right after the double-click, without a second click.
    textCtrl->SetFocus();
}

void TextObject::EndEdit() {
    if (!textCtrl || !textCtrl->IsShown()) {
        return;
    }
    textCtrl->Hide();
    const wxString text = textCtrl->GetValue();
    if (text != lastText && LabelFileLimits::RefuseText(text)) {
        // Too long to save and open again: the edit is dropped whole.
        textCtrl->ChangeValue(lastText);
        return;
    }
    if (text != lastText) {
        auto command = std::make_unique<TextChangeCommand>(this, lastText, text);
        lastText = text;
        commandHistory.Add(std::move(command));
        Layout();
    }
}

void TextObject::HideEditor() {
    if (textCtrl) {
        textCtrl->Hide();
    }
}

void TextObject::SetAlignment(int newAlignment) {
    commandHistory.Add(std::make_unique<TextModeCommand>(
        this, TextModeCommand::kAlignment, TextModeCommand::Values{alignment, 0, 0},
        TextModeCommand::Values{newAlignment, 0, 0}));
    alignment = newAlignment;
    circularAlignment = CircularAlignmentFor(newAlignment, circularAlignment);
    // A control in the new alignment takes over the old one's text, place and
    // size.
    if (textCtrl) {
        CreateControl(textCtrl->GetParent(), textCtrl->GetValue(), textCtrl->GetPosition(),
                      textCtrl->GetSize(), wxNullColour);
    }
    redrawNeeded = true;
}

void TextObject::SetMode(int newMode, int newStyle) {
    const TextModeCommand::Values before = {mode, style, arcSide ? 1 : 0};
    mode = newMode;
    style = newStyle;
    if (newStyle == kStyleHorizontal || newStyle == kStyleVertical || newStyle == kStyleConvex) {
        arcSide = true;
    } else if (newStyle == kStyleConcave) {
        arcSide = false;
    }
    commandHistory.Add(
        std::make_unique<TextModeCommand>(this, TextModeCommand::kLayout, before,
                                          TextModeCommand::Values{mode, style, arcSide ? 1 : 0}));
    FitCircle();
    redrawNeeded = true;
}

void TextObject::FitCircle() {
    if (mode != kCircular) {
        return;
    }
    platform::DrawingSurface& dc = Measurer();
    const int lines = TextLayout::CountLines(GetText());
    SetRadius(dc.GetCharHeight() * (lines - 1) + 5);
}

void TextObject::SetRadius(int newRadius) {
    if (mode != kCircular) {
        return;
    }
    platform::DrawingSurface& dc = Measurer();
    const int lines = TextLayout::CountLines(GetText());
    // The radius may come from a file: keep the sum from overflowing.
    const int size = ClampToInt(2 * (static_cast<long long>(newRadius) +
                                     static_cast<long long>(dc.GetCharHeight()) * (lines - 1)));
    if (size > 20) {
        auto command =
            std::make_unique<TextSizeCommand>(this, width, height, size, size, radius, newRadius);
        width = size;
        height = size;
        radius = newRadius;
        commandHistory.Add(std::move(command));
    }
    redrawNeeded = true;
}

void TextObject::ChooseFont(wxWindow* parent) {
    FontColourDialog dialog(parent, font, colour);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    auto command = std::make_unique<TextFormatCommand>(
        this, TextFormatCommand::kFont | TextFormatCommand::kColour, font, dialog.GetChosenFont(),
        colour, dialog.GetChosenColour(), radius);
    font = dialog.GetChosenFont();
    colour = dialog.GetChosenColour();
    ApplyCharacterStyle(*wxWHITE);
    redrawNeeded = true;
    if (parent) {
        parent->Refresh(true);
    }
    Layout();
    // Completed before it is handed over: with recording switched off the
    // history deletes it at once.
    command->newRadius = radius;
    commandHistory.Add(std::move(command));
}

// --- label file record ----------------------------------------------------------------

bool TextObject::Save(LabelFileWriter& out) {
    SaveBase(out);
    out.WriteString(GetText());
    out.WriteInt32(style);
    out.WriteInt32(alignment);
    out.WriteInt32(mode);
    out.WriteInt32(radius);
    out.WriteInt32(circularAlignment);
    out.WriteInt32(arcSide ? 1 : 0);
    const wxColour c = colour.IsOk() ? colour : *wxBLACK;
    out.WriteByte(c.Red());
    out.WriteByte(c.Green());
    out.WriteByte(c.Blue());
    const LegacyFontNumbers numbers =
        LegacyFontNumbers::FromFont(font, hasFileFont ? &fileFont : nullptr);
    out.WriteInt32(numbers.pointSize);
    out.WriteInt32(numbers.family);
    out.WriteInt32(numbers.style);
    out.WriteInt32(numbers.weight);
    out.WriteInt32(numbers.underlined ? 1 : 0);
    out.WriteString(numbers.faceName);
    out.WriteInt32(numbers.encoding);
    return !out.Failed();
}

bool TextObject::Load(LabelFileReader& in) {
    if (!LoadBase(in)) {
        return false;
    }
    wxString text;
    std::int32_t newStyle = 0, newAlignment = 0, newMode = 0, newRadius = 0, newCircular = 0,
                 newArcSide = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
    std::int32_t pointSize = 0, family = 0, fontStyle = 0, weight = 0, underlined = 0, encoding = 0;
    wxString faceName;
    const bool read =
        in.ReadString(&text) && in.ReadInt32(&newStyle) && in.ReadInt32(&newAlignment) &&
        in.ReadInt32(&newMode) && in.ReadInt32(&newRadius) && in.ReadInt32(&newCircular) &&
        in.ReadInt32(&newArcSide) && in.ReadByte(&red) && in.ReadByte(&green) &&
        in.ReadByte(&blue) && in.ReadInt32(&pointSize) && in.ReadInt32(&family) &&
        in.ReadInt32(&fontStyle) && in.ReadInt32(&weight) && in.ReadInt32(&underlined) &&
        in.ReadString(&faceName) && in.ReadInt32(&encoding);
    if (!read) {
        return false;  // a record cut short: what follows would be out of step
    }
    // A text control holds nothing at all of a text with a character GTK
    // refuses (another tool may write a NUL): the rest is kept, the character
    // shows as a stand-in, and a save writes what the user sees.
    text = platform::ShowableText(text);
    style = newStyle;
    alignment = newAlignment;
    mode = newMode;
    radius = newRadius;
    circularAlignment = newCircular;
    arcSide = newArcSide != 0;
    colour = wxColour(red, green, blue);

    fileFont.pointSize = ClampPointSize(pointSize);
    fileFont.family = family;
    fileFont.style = fontStyle;
    fileFont.weight = weight;
    fileFont.underlined = underlined != 0;
    // Pango would cut the face name at a NUL: the same stand-in as in the text.
    fileFont.faceName = platform::ShowableText(faceName);
    fileFont.encoding = encoding;
    // A number no writer of the format produces falls back to the default of
    // its field rather than costing the user the whole label.
    fileFont.ReplaceUnknownNumbers();
    hasFileFont = fileFont.ToFont(&font);
    if (!hasFileFont) {
        font = *wxNORMAL_FONT;
    }

    // The control is rebuilt with the text and alignment read; the radius read
    // stays as it is (no re-layout).
    CreateControl(parentWindow, text, kParkedPosition, wxSize(width, height), wxNullColour);
    // As the control holds it, so that an edit that changes nothing records
    // nothing.
    lastText = textCtrl ? textCtrl->GetValue() : text;
    return true;
}

int TextObject::ScaledValue::Scale(int current, double factor) {
    const double from = current == shown ? exact : current;
    exact = from * factor;
    // The factors are ratios of canvas sizes in single precision (relative
    // error near 1e-7 each): a product that should be whole may come out a
    // hair nearer zero than it, by more the larger it is.
    const double slack = std::max(1e-4, std::fabs(exact) * 1e-6);
    shown = TruncateToInt(std::trunc(exact + std::copysign(slack, exact)));
    return shown;
}

void TextObject::Scale(float fx, float fy) {
    LabelObject::Scale(fx, fy);
    const int points = scaledPointSize.Scale(font.GetPointSize(), fx);
    font.SetPointSize(ClampPointSize(points));
    scaledPointSize.shown = font.GetPointSize();  // what the clamp left
    radius = scaledRadius.Scale(radius, fx);
}

// --- drawing ----------------------------------------------------------------------------

void TextObject::Draw(bool /*highQuality*/) {
    if (!drawingDC) {
        return;
    }
    platform::DrawingSurface& dc = *drawingDC;
    dc.SetFont(font);
    dc.SetTextForeground(colour.IsOk() ? colour : *wxBLACK);
    dc.ResetWorldTransform();
    charHeight = dc.GetCharHeight();
    charWidth = dc.GetCharWidth();
    ApplyTransform(false);
    dc.SaveState();
    dc.ClipToRectangle(-(width / 2), -(height / 2), width / 2, height / 2);
    switch (mode) {
        case kHorizontal:
            DrawHorizontal(dc);
            break;
        case kVertical:
            DrawVertical(dc);
            break;
        case kCircular:
            DrawCircular(dc);
            break;
        default:
            break;
    }
    dc.RestoreState();
}

void TextObject::DrawHorizontal(platform::DrawingSurface& dc) {
    const int left = static_cast<int>(-width * 0.5);
    const int top = static_cast<int>(-height * 0.5);
    const std::vector<wxString>& lines = WrappedLines(dc);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = dc.GetTextExtent(lines[i]).x;
        const int offset = TextLayout::HorizontalOffset(alignment, width, w);
        dc.DrawText(lines[i], left + offset, top + charHeight * static_cast<int>(i));
    }
}

void TextObject::DrawVertical(platform::DrawingSurface& dc) {
    const int left = -(width / 2);
    const int top = -(height / 2);
    const std::vector<wxString>& lines = WrappedLines(dc);
    for (size_t column = 0; column < lines.size(); ++column) {
        const wxString& text = lines[column];
        const int x = left + charWidth * static_cast<int>(column) * 2;
        int columnWidth = 0;
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
            columnWidth = std::max(columnWidth, CharExtent(dc, *it).x);
        }
        // Bounded by the line's own length, never by a count read elsewhere.
        int row = 0;
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++row) {
            const wxUniChar c = *it;
            if (c == '\r' || c == '\n') {
                break;
            }
            const int w = CharExtent(dc, c).x;
            dc.DrawText(wxString(c), x + columnWidth / 2 - w / 2, top + charHeight * row);
        }
    }
}

void TextObject::DrawCircular(platform::DrawingSurface& dc) {
    const int ch = dc.GetCharHeight();
    const int cw = dc.GetCharWidth();
    const int gap = static_cast<int>(std::floor(ch * 0.5 + 0.5));
    const int spacing = static_cast<int>(std::floor(cw * 0.5 + 0.5));
    const platform::TextReference oldReference = dc.GetTextReference();
    // A character hangs inwards from its top edge on the top arc and stands
    // inwards on its bottom edge on the bottom arc.
    dc.SetTextReference(arcSide ? platform::TextReference::TopCentre
                                : platform::TextReference::BottomCentre);

    // Each line is shaped whole and set cluster by cluster in the order it
    // shows, so right-to-left words read as they do straight and joined
    // letters keep their joined forms.
    const std::vector<wxString> lines = TextLayout::SplitLines(GetText());
    std::vector<TextLayout::LineMetrics> metrics(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        metrics[i].charWidths = dc.GetTextPieceWidths(lines[i], &metrics[i].joinsNext);
        metrics[i].height = lines[i].empty() ? ch : dc.GetTextExtent(lines[i]).y;
    }

    // Every edit here keeps the radius within the box, but a file written
    // elsewhere may hold a larger one (120 in a 300 x 120 box), which would
    // set every line outside the box and its clip: such a text is set on the
    // largest circle its box holds.
    const int fitted = TextLayout::FittedRadius(width, height, ch, static_cast<int>(lines.size()));
    const std::vector<TextLayout::PlacedChar> placed = TextLayout::LayoutCircular(
        metrics, std::min(radius, fitted), arcSide, circularAlignment, spacing, gap);
    for (const TextLayout::PlacedChar& c : placed) {
        dc.DrawRotatedTextPiece(lines[c.line], static_cast<std::size_t>(c.index), c.x, c.y,
                                c.rotation);
    }
    dc.SetTextReference(oldReference);
}
