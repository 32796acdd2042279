#include "engine/TextObject.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"
#include "platform/DrawingSurface.h"
#include "platform/ErrorBox.h"
#include "platform/FontColourDialog.h"
#include "tests/support/ModalHook.h"
#include "tests/support/ScreenCapture.h"

namespace {

wxFont TestFont(int points = 12) {
    return wxFontInfo(points).FaceName("DejaVu Sans");
}

class TextObjectTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(900, 700));
        canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 480));
        surface = std::make_unique<platform::DrawingSurface>();
        surface->CreateBackBuffer(wxSize(400, 300));
        drawingDC = surface.get();
        baseTransform = platform::WorldTransform::Identity();
        commandHistory.Clear();
        commandHistory.SetEnabled(true);
        currentDocument = nullptr;
        redrawNeeded = false;
    }

    void TearDown() override {
        commandHistory.Clear();
        drawingDC = nullptr;
        currentDocument = nullptr;
        frame->Destroy();
    }

    std::unique_ptr<TextObject> MakeText(const wxString& text = "Write text here...",
                                         wxSize size = wxSize(150, 50)) {
        auto object = std::make_unique<TextObject>(text, canvas, 1, wxPoint(200, 150), size);
        object->font = TestFont();
        return object;
    }

    // Types into the editor as a user would, between opening and closing it.
    static void Edit(TextObject& object, const wxString& text) {
        object.BeginEdit();
        object.GetTextCtrl()->SetValue(text);
        object.EndEdit();
    }

    int CharHeight(const wxFont& font) {
        surface->SetFont(font);
        return surface->GetCharHeight();
    }

    wxFrame* frame = nullptr;    // destroyed in TearDown, with its children
    wxWindow* canvas = nullptr;  // a child of `frame`
    std::unique_ptr<platform::DrawingSurface> surface;
};

// Answers the next modal dialog without showing it.
using ModalAnswer = testsupport::ModalHook;

// --- construction and layout -----------------------------------------------------------

TEST_F(TextObjectTest, NewObjectIsParkedAndFitsRadiusToItsBox) {
    auto object = MakeText();
    EXPECT_EQ(object->radius, 25);  // min(75, 25) less nothing for one line
    EXPECT_EQ(object->GetType(), 3);
    EXPECT_EQ(object->lastText, "Write text here...");
    EXPECT_EQ(object->colour, wxColour(0, 0, 0));

    wxTextCtrl* ctrl = object->GetTextCtrl();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetId(), TextObject::kControlId);
    EXPECT_EQ(ctrl->GetName(), "text");
    EXPECT_EQ(ctrl->GetParent(), canvas);
    EXPECT_EQ(ctrl->GetValue(), "Write text here...");
    EXPECT_EQ(ctrl->GetPosition(), wxPoint(-10000, -10000));
    EXPECT_EQ(ctrl->GetSize(), wxSize(150, 50));
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

TEST_F(TextObjectTest, LayoutLeavesOneCharacterHeightPerExtraLine) {
    auto object = MakeText("one\ntwo\nthree\n", wxSize(200, 120));
    object->Layout();
    EXPECT_EQ(object->radius, 60 - 2 * CharHeight(object->font));
}

TEST_F(TextObjectTest, CloneHasItsOwnControlWithTheCurrentText) {
    auto object = MakeText();
    object->alignment = 2;
    object->mode = TextObject::kVertical;
    object->colour = wxColour(1, 2, 3);
    object->GetTextCtrl()->SetValue("typed");
    std::unique_ptr<LabelObject> copy(object->Clone());
    auto* text = dynamic_cast<TextObject*>(copy.get());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextCtrl(), nullptr);
    EXPECT_NE(text->GetTextCtrl(), object->GetTextCtrl());
    EXPECT_EQ(text->GetText(), "typed");
    EXPECT_EQ(text->lastText, "Write text here...");
    EXPECT_EQ(text->alignment, 2);
    EXPECT_EQ(text->mode, TextObject::kVertical);
    EXPECT_EQ(text->colour, wxColour(1, 2, 3));
    EXPECT_TRUE(text->GetTextCtrl()->HasFlag(wxTE_CENTRE));
}

TEST_F(TextObjectTest, ControlDestroyedWithTheCanvasIsNotDeletedTwice) {
    auto object = MakeText();
    canvas->Destroy();  // a child window goes at once
    EXPECT_EQ(object->GetTextCtrl(), nullptr);
    EXPECT_EQ(object->GetText(), "Write text here...");
    object.reset();
}

TEST_F(TextObjectTest, GetLineGivesTheWrappedLinesAndNothingPastThem) {
    auto object = MakeText("alpha beta gamma", wxSize(80, 60));
    object->font = TestFont(12);
    EXPECT_EQ(object->GetLine(0), "alpha ");
    EXPECT_EQ(object->GetLine(1), "beta ");
    EXPECT_EQ(object->GetLine(2), "gamma");
    EXPECT_EQ(object->GetLine(3), "");
    // A wider box takes the new width at once.
    object->width = 400;
    EXPECT_EQ(object->GetLine(0), "alpha beta gamma");
}

TEST_F(TextObjectTest, MeasureLineAddsCharacterWidths) {
    auto object = MakeText();
    const wxSize a = object->MeasureLine("a");
    const wxSize w = object->MeasureLine("W");
    EXPECT_EQ(object->MeasureLine("aWa\n"), wxSize(2 * a.x + w.x, std::max(a.y, w.y)));
    EXPECT_EQ(object->MeasureLine(""), wxSize(0, CharHeight(object->font)));
}

TEST_F(TextObjectTest, ScaleMultipliesPointSizeAndRadiusByTheHorizontalFactor) {
    auto object = MakeText();
    object->font = TestFont(12);
    object->radius = 25;
    object->Scale(2.0f, 0.5f);
    EXPECT_EQ(object->font.GetPointSize(), 24);
    EXPECT_EQ(object->radius, 50);
    EXPECT_EQ(object->width, 300);
    EXPECT_EQ(object->height, 25);
    EXPECT_DOUBLE_EQ(object->centreX, 400);
    EXPECT_DOUBLE_EQ(object->centreY, 75);
}

// The canvas shrinks and grows back (a smaller window, then the old one): the
// size and radius the user set come back exactly, each step scaling by the
// ratio of canvas widths as the editor does.
TEST_F(TextObjectTest, ShrinkingAndGrowingBackKeepsSizeAndRadius) {
    const std::vector<std::vector<int>> widths = {
        {700, 500, 700}, {700, 333, 700}, {1000, 401, 1000}, {700, 500, 600, 700}, {640, 97, 640}};
    // Many lines in a small box give a negative radius: it comes back too.
    for (const int radius : {97, -131041}) {
        for (const std::vector<int>& steps : widths) {
            auto object = MakeText();
            object->font = TestFont(31);
            object->radius = radius;
            for (size_t i = 1; i < steps.size(); ++i) {
                const float f = static_cast<float>(steps[i]) / static_cast<float>(steps[i - 1]);
                object->Scale(f, f);
            }
            EXPECT_EQ(object->font.GetPointSize(), 31) << steps[1];
            EXPECT_EQ(object->radius, radius) << steps[1];
        }
    }

    // A size chosen in between is the new starting point.
    auto object = MakeText();
    object->font = TestFont(31);
    object->Scale(0.5f, 0.5f);
    object->font.SetPointSize(20);
    object->Scale(2.0f, 2.0f);
    EXPECT_EQ(object->font.GetPointSize(), 40);
}

TEST_F(TextObjectTest, ScalingDownNeverLeavesAnInvalidFont) {
    for (float factor : {0.01f, 0.0f, -1.0f}) {
        auto object = MakeText();
        object->Scale(factor, factor);
        EXPECT_TRUE(object->font.IsOk()) << factor;
        EXPECT_GE(object->font.GetPointSize(), 1) << factor;
    }
}

// --- editing ----------------------------------------------------------------------------

TEST_F(TextObjectTest, OneCommandPerEdit) {
    auto object = MakeText();
    Edit(*object, "first");
    EXPECT_EQ(commandHistory.GetCount(), 1);
    EXPECT_EQ(object->lastText, "first");

    object->EndEdit();  // the editor is already closed
    object->BeginEdit();
    object->EndEdit();  // opened and closed without typing
    EXPECT_EQ(commandHistory.GetCount(), 1);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->GetText(), "Write text here...");
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(object->GetText(), "first");
}

// A paste past what a label file holds would save and never open again: the
// edit is refused whole, with the limit named.
TEST_F(TextObjectTest, AnEditPastTheFileLimitIsRefusedAndChangesNothing) {
    std::vector<wxString> boxes;
    const platform::ErrorBoxHandler previous =
        platform::SetErrorBoxHandler([&boxes](const wxString& caption, const wxString& text) {
            boxes.push_back(caption + "|" + text);
        });
    auto object = MakeText();
    const wxString atLimit(wxUniChar('x'), LabelFileLimits::kMaxTextBytes);
    for (const wxString& text : {atLimit + "y", wxString::FromUTF8("\xC3\xA9") + atLimit.Mid(1)}) {
        boxes.clear();
        Edit(*object, text);
        EXPECT_EQ(object->GetText(), "Write text here...");
        EXPECT_EQ(object->lastText, "Write text here...");
        EXPECT_EQ(commandHistory.GetCount(), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].StartsWith("Editing Error|The text is too long!")) << boxes[0];
    }
    boxes.clear();
    Edit(*object, atLimit);
    EXPECT_EQ(object->lastText, atLimit);
    EXPECT_TRUE(boxes.empty());
    platform::SetErrorBoxHandler(previous);
}

TEST_F(TextObjectTest, EndingEditAfterUndoKeepsTheRedo) {
    auto object = MakeText();
    Edit(*object, "changed");
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    // The canvas ends editing whenever the selection changes.
    object->BeginEdit();
    object->EndEdit();
    object->EndEdit();
    EXPECT_EQ(commandHistory.GetCount(), 1);
    ASSERT_TRUE(commandHistory.CanRedo());
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(object->GetText(), "changed");
}

TEST_F(TextObjectTest, HideEditorRecordsNothing) {
    auto object = MakeText();
    object->BeginEdit();
    object->GetTextCtrl()->SetValue("typed");
    object->HideEditor();
    EXPECT_FALSE(object->GetTextCtrl()->IsShown());
    object->EndEdit();
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

TEST_F(TextObjectTest, TypingMarksTheDocumentModified) {
    auto object = MakeText();
    wxDocument document;
    currentDocument = &document;
    EXPECT_FALSE(document.IsModified());
    object->GetTextCtrl()->SetValue("typed");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(TextObjectTest, EditorSitsOverTheObjectWithinTheCanvas) {
    struct Case {
        const char* name;
        wxSize canvasSize;
        wxPoint centre;
        wxSize size;
        double offsetX;
        wxRect expected;
    };
    const Case cases[] = {
        {"over the object", {640, 480}, {200, 150}, {150, 50}, 0, {125, 125, 150, 50}},
        {"moved by the base transform",
         {640, 480},
         {200, 150},
         {150, 50},
         20.7,
         {145, 125, 150, 50}},
        {"kept 30 pixels from the edge", {640, 480}, {40, 20}, {150, 50}, 0, {30, 30, 150, 50}},
        {"narrowed in a small canvas", {400, 480}, {300, 150}, {500, 50}, 0, {50, 125, 340, 50}},
        {"never negative in a tiny canvas", {50, 40}, {100, 100}, {150, 50}, 0, {30, 75, 50, 40}},
    };
    for (const Case& c : cases) {
        canvas->SetSize(c.canvasSize);
        baseTransform = platform::WorldTransform{1, 0, 0, 1, c.offsetX, 0};
        auto object = std::make_unique<TextObject>("x", canvas, 1, c.centre, c.size);
        object->BeginEdit();
        wxTextCtrl* ctrl = object->GetTextCtrl();
        EXPECT_TRUE(ctrl->IsShown()) << c.name;
        EXPECT_EQ(ctrl->GetRect(), c.expected) << c.name;
    }
}

// --- format operations ----------------------------------------------------------------

TEST_F(TextObjectTest, AlignmentChangeKeepsTheEditorAndRecordsOneCommand) {
    auto object = MakeText();
    object->GetTextCtrl()->SetValue("kept");
    object->HideEditor();
    const wxRect rect = object->GetTextCtrl()->GetRect();

    struct Case {
        int alignment;
        int circularAlignment;
        long flag;
    };
    for (const Case& c : {Case{1, 2, wxTE_RIGHT}, Case{2, 1, wxTE_CENTRE}, Case{0, 0, 0}}) {
        object->SetAlignment(c.alignment);
        wxTextCtrl* ctrl = object->GetTextCtrl();
        EXPECT_EQ(object->alignment, c.alignment);
        EXPECT_EQ(object->circularAlignment, c.circularAlignment);
        EXPECT_EQ(ctrl->GetValue(), "kept");
        EXPECT_EQ(ctrl->GetRect(), rect);
        EXPECT_FALSE(ctrl->IsShown());
        EXPECT_EQ(ctrl->GetWindowStyleFlag() & (wxTE_RIGHT | wxTE_CENTRE), c.flag);
        EXPECT_TRUE(redrawNeeded);
    }
    EXPECT_EQ(commandHistory.GetCount(), 3);

    // Undo walks back through right and centre, redo forward again; the
    // circular alignment and the editor follow.
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->alignment, 2);
    EXPECT_EQ(object->circularAlignment, 1);
    EXPECT_TRUE(object->GetTextCtrl()->HasFlag(wxTE_CENTRE));
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->alignment, 1);
    EXPECT_EQ(object->circularAlignment, 2);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(object->alignment, 2);
    EXPECT_EQ(object->circularAlignment, 1);
    EXPECT_EQ(object->GetText(), "kept");
}

TEST_F(TextObjectTest, ModeChangeSetsArcSideFromTheStyleAndUndoes) {
    struct Case {
        int mode, style;
        bool arcSide;
    };
    const Case cases[] = {{TextObject::kCircular, TextObject::kStyleConcave, false},
                          {TextObject::kCircular, TextObject::kStyleConvex, true},
                          {TextObject::kVertical, TextObject::kStyleVertical, true},
                          {TextObject::kHorizontal, TextObject::kStyleHorizontal, true}};
    auto object = MakeText();
    for (const Case& c : cases) {
        object->SetMode(c.mode, c.style);
        EXPECT_EQ(object->mode, c.mode);
        EXPECT_EQ(object->style, c.style);
        EXPECT_EQ(object->arcSide, c.arcSide);
    }
    EXPECT_EQ(commandHistory.GetCount(), 4);  // single lines: no circle refit recorded
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->mode, TextObject::kVertical);
    EXPECT_EQ(object->style, TextObject::kStyleVertical);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->mode, TextObject::kCircular);
    EXPECT_EQ(object->style, TextObject::kStyleConcave);
    EXPECT_FALSE(object->arcSide);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_TRUE(object->arcSide);
}

TEST_F(TextObjectTest, EnteringCircularModeFitsTheBoxToTheLines) {
    auto object = MakeText("first\nsecond");
    const int ch = CharHeight(object->font);
    object->SetMode(TextObject::kCircular, TextObject::kStyleConvex);
    EXPECT_EQ(object->radius, ch + 5);
    EXPECT_EQ(object->width, 2 * (ch + 5 + ch));
    EXPECT_EQ(object->height, object->width);
    EXPECT_DOUBLE_EQ(object->centreX, 200);  // the centre stays
    EXPECT_EQ(commandHistory.GetCount(), 2);
}

TEST_F(TextObjectTest, RadiusChangesOnlyCircularTextsAboveTheSmallestBox) {
    auto object = MakeText();
    object->SetRadius(40);  // horizontal: ignored
    EXPECT_EQ(object->width, 150);
    EXPECT_EQ(commandHistory.GetCount(), 0);

    object->mode = TextObject::kCircular;
    const int radius = object->radius;
    redrawNeeded = false;
    object->SetRadius(5);  // a box of 10: too small
    EXPECT_EQ(object->width, 150);
    EXPECT_EQ(object->radius, radius);
    EXPECT_EQ(commandHistory.GetCount(), 0);
    EXPECT_TRUE(redrawNeeded);

    object->SetRadius(11);
    EXPECT_EQ(object->width, 22);
    EXPECT_EQ(object->height, 22);
    EXPECT_EQ(object->radius, 11);
    ASSERT_EQ(commandHistory.GetCount(), 1);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->width, 150);
    EXPECT_EQ(object->height, 50);
    EXPECT_EQ(object->radius, radius);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(object->width, 22);
    EXPECT_EQ(object->radius, 11);
}

TEST_F(TextObjectTest, CancelledFontDialogChangesNothing) {
    auto object = MakeText();
    const wxFont before = object->font;
    ModalAnswer cancel([](wxDialog* dialog) {
        auto* d = dynamic_cast<FontColourDialog*>(dialog);
        d->SetChosenFont(TestFont(30));
        d->SetChosenColour(*wxRED);
        return wxID_CANCEL;
    });
    object->ChooseFont(canvas);
    EXPECT_EQ(object->font, before);
    EXPECT_EQ(object->colour, wxColour(0, 0, 0));
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

TEST_F(TextObjectTest, ChosenFontAndColourUndoAndRedoTogether) {
    auto object = MakeText("one\ntwo", wxSize(150, 150));
    const int oldRadius = object->radius;
    const wxFont big = wxFontInfo(30).FaceName("DejaVu Serif").Bold().Underlined();
    ModalAnswer ok([&](wxDialog* dialog) {
        auto* d = dynamic_cast<FontColourDialog*>(dialog);
        EXPECT_EQ(d->GetChosenColour(), wxColour(0, 0, 0));  // opens with the object's colour
        d->SetChosenFont(big);
        d->SetChosenColour(wxColour(200, 10, 10));
        return wxID_OK;
    });
    object->ChooseFont(canvas);
    ASSERT_EQ(commandHistory.GetCount(), 1);
    EXPECT_EQ(object->font.GetFaceName(), "DejaVu Serif");
    EXPECT_TRUE(object->font.GetUnderlined());
    EXPECT_EQ(object->colour, wxColour(200, 10, 10));
    const int newRadius = object->radius;
    EXPECT_EQ(newRadius, 75 - CharHeight(object->font));  // re-laid out in the new font
    // The editor shows the new font, in black.
    wxTextAttr attr;
    ASSERT_TRUE(object->GetTextCtrl()->GetStyle(1, attr));
    EXPECT_EQ(attr.GetFont().GetFaceName(), "DejaVu Serif");

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(object->font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(object->colour, wxColour(0, 0, 0));
    EXPECT_EQ(object->radius, oldRadius);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(object->font.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(object->colour, wxColour(200, 10, 10));
    EXPECT_EQ(object->radius, newRadius);
}

TEST_F(TextObjectTest, FontChoiceWithRecordingOffStillApplies) {
    commandHistory.SetEnabled(false);
    auto object = MakeText();
    ModalAnswer ok([](wxDialog* dialog) {
        dynamic_cast<FontColourDialog*>(dialog)->SetChosenColour(*wxBLUE);
        return wxID_OK;
    });
    object->ChooseFont(nullptr);
    EXPECT_EQ(object->colour, *wxBLUE);
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

// --- label file record ----------------------------------------------------------------------

std::vector<std::uint8_t> SavedRecord(TextObject& object) {
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    EXPECT_TRUE(object.Save(writer));
    std::vector<std::uint8_t> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST_F(TextObjectTest, RecordRoundTripKeepsTextLayoutColourAndFont) {
    auto object = MakeText("two\nlines", wxSize(160, 90));
    object->style = 3;
    object->alignment = 2;
    object->mode = 3;
    object->radius = 42;
    object->circularAlignment = 1;
    object->arcSide = false;
    object->colour = wxColour(10, 20, 30);
    object->font = wxFontInfo(18).FaceName("DejaVu Serif").Bold().Italic().Underlined();
    object->angle = 0.25f;
    const std::vector<std::uint8_t> bytes = SavedRecord(*object);

    wxMemoryInputStream in(bytes.data(), bytes.size());
    LabelFileReader reader(in);
    TextObject loaded(canvas);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_EQ(loaded.GetText(), "two\nlines");
    EXPECT_EQ(loaded.lastText, "two\nlines");
    EXPECT_EQ(loaded.style, 3);
    EXPECT_EQ(loaded.alignment, 2);
    EXPECT_EQ(loaded.mode, 3);
    EXPECT_EQ(loaded.radius, 42);  // no re-layout after reading
    EXPECT_EQ(loaded.circularAlignment, 1);
    EXPECT_FALSE(loaded.arcSide);
    EXPECT_EQ(loaded.colour, wxColour(10, 20, 30));
    EXPECT_EQ(loaded.font.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(loaded.font.GetPointSize(), 18);
    EXPECT_EQ(loaded.font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(loaded.font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(loaded.font.GetUnderlined());
    EXPECT_EQ(loaded.width, 160);
    EXPECT_FLOAT_EQ(loaded.angle, 0.25f);

    wxTextCtrl* ctrl = loaded.GetTextCtrl();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FALSE(ctrl->IsShown());
    EXPECT_EQ(ctrl->GetRect(), wxRect(-10000, -10000, 160, 90));
    EXPECT_TRUE(ctrl->HasFlag(wxTE_CENTRE));

    // Opening and closing its editor without typing records nothing.
    loaded.BeginEdit();
    loaded.EndEdit();
    EXPECT_EQ(commandHistory.GetCount(), 0);

    // Written again, the record is the same bytes.
    EXPECT_EQ(SavedRecord(loaded), bytes);
}

TEST_F(TextObjectTest, RecordFieldsFollowTheCommonPartInFileOrder) {
    auto object = MakeText("ab");
    object->style = 2;
    object->alignment = 1;
    object->mode = 3;
    object->radius = 7;
    object->circularAlignment = 2;
    object->arcSide = true;
    object->colour = wxColour(1, 2, 3);
    object->font = wxFontInfo(11).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Light();
    const std::vector<std::uint8_t> bytes = SavedRecord(*object);

    wxMemoryInputStream in(bytes.data(), bytes.size());
    LabelFileReader reader(in);
    TextObject common(nullptr);
    ASSERT_TRUE(common.LoadBase(reader));
    wxString text, face;
    std::int32_t v[6];
    std::uint8_t rgb[3];
    std::int32_t font[5];
    std::int32_t encoding = -1;
    ASSERT_TRUE(reader.ReadString(&text));
    for (std::int32_t& x : v) {
        ASSERT_TRUE(reader.ReadInt32(&x));
    }
    for (std::uint8_t& x : rgb) {
        ASSERT_TRUE(reader.ReadByte(&x));
    }
    for (std::int32_t& x : font) {
        ASSERT_TRUE(reader.ReadInt32(&x));
    }
    ASSERT_TRUE(reader.ReadString(&face));
    ASSERT_TRUE(reader.ReadInt32(&encoding));
    EXPECT_EQ(reader.BytesLeft(), 0u);

    EXPECT_EQ(text, "ab");
    EXPECT_EQ(std::vector<std::int32_t>(v, v + 6), (std::vector<std::int32_t>{2, 1, 3, 7, 2, 1}));
    EXPECT_EQ(rgb[0], 1);
    EXPECT_EQ(rgb[1], 2);
    EXPECT_EQ(rgb[2], 3);
    // Size, family swiss, style normal, weight light, not underlined.
    EXPECT_EQ(std::vector<std::int32_t>(font, font + 5),
              (std::vector<std::int32_t>{11, 74, 90, 91, 0}));
    EXPECT_EQ(face, "DejaVu Sans");
    EXPECT_EQ(encoding, 0);
}

TEST_F(TextObjectTest, DamagedRecordsAreRefusedOrRepaired) {
    auto object = MakeText("hello");
    object->font = TestFont(12);
    const std::vector<std::uint8_t> bytes = SavedRecord(*object);

    // Cut anywhere inside the text part: refused.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 10, std::size_t{50}}) {
        wxMemoryInputStream in(bytes.data(), cut);
        LabelFileReader reader(in);
        TextObject loaded(canvas);
        EXPECT_FALSE(loaded.Load(reader)) << cut;
    }

    // Font numbers no writer produces: the font falls back field by field.
    std::vector<std::uint8_t> damaged = bytes;
    // From the end: encoding (4), face "DejaVu Sans" (4 + 11), underline,
    // weight, style, family, point size (4 each).
    const std::size_t sizeAt = damaged.size() - 4 - 15 - 5 * 4;
    const std::int32_t zero = 0, family = 99;
    std::memcpy(&damaged[sizeAt], &zero, 4);
    std::memcpy(&damaged[sizeAt + 4], &family, 4);
    wxMemoryInputStream in(damaged.data(), damaged.size());
    LabelFileReader reader(in);
    TextObject loaded(canvas);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_TRUE(loaded.font.IsOk());
    EXPECT_EQ(loaded.font.GetPointSize(), 1);
    EXPECT_EQ(loaded.GetText(), "hello");
}

// The toolkit aborts when the caret moves over a paragraph separator alone
// in a paragraph: a text that carries one (another tool may write it) opens
// with a line feed in its place, the label holds that, and an edit that
// changes nothing records nothing.
TEST_F(TextObjectTest, AParagraphSeparatorInAFileOpensAsALineFeed) {
    // Written with U+2030 in its place, which has as many bytes.
    auto object = MakeText(wxString::FromUTF8("x\n\u2030y"));
    std::vector<std::uint8_t> bytes = SavedRecord(*object);
    const std::uint8_t stand[] = {0xE2, 0x80, 0xB0};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(stand), std::end(stand));
    ASSERT_NE(at, bytes.end());
    at[2] = 0xA9;  // U+2029

    wxMemoryInputStream in(bytes.data(), bytes.size());
    LabelFileReader reader(in);
    TextObject loaded(canvas);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_EQ(loaded.GetText(), "x\n\ny");
    EXPECT_EQ(loaded.lastText, "x\n\ny");
    loaded.BeginEdit();
    loaded.EndEdit();
    EXPECT_EQ(commandHistory.GetCount(), 0);
}

// --- drawing ------------------------------------------------------------------------------

// Pixels darker than this count as ink.
bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 160;
}

// The bounding box of the ink within `area` of the image.
wxRect InkBox(const wxImage& image, const wxRect& area) {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        for (int x = area.x; x < area.GetRight() + 1; ++x) {
            if (IsInk(image, x, y)) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
    }
    return x2 < 0 ? wxRect() : wxRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

class TextDrawingTest : public TextObjectTest {
protected:
    // Draws the object on a white buffer and returns the picture.
    wxImage Render(TextObject& object) {
        surface->ResetWorldTransform();
        surface->Clear(*wxWHITE);
        object.Draw(false);
        surface->ResetWorldTransform();
        return surface->GetBackBufferImage();
    }

    const wxRect whole{0, 0, 400, 300};
};

TEST_F(TextDrawingTest, RotatedTextIsClippedToItsBox) {
    auto object = MakeText("WWWWWWWWWWWW\nWWWWWWWWWWWW\nWWWWWWWWWWWW", wxSize(120, 40));
    object->font = wxFontInfo(30).FaceName("DejaVu Sans").Bold();
    object->angle = 0.5f;
    const wxImage image = Render(*object);

    const double c = std::cos(0.5), s = std::sin(0.5);
    int inside = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Back into the object's space; one pixel of slack for smoothing.
            const double dx = x + 0.5 - 200, dy = y + 0.5 - 150;
            const double ox = dx * c + dy * s, oy = -dx * s + dy * c;
            if (std::fabs(ox) > 61 || std::fabs(oy) > 21) {
                ASSERT_FALSE(IsInk(image, x, y)) << x << "," << y << " lies outside the box";
            } else if (IsInk(image, x, y)) {
                ++inside;
            }
        }
    }
    EXPECT_GT(inside, 1000);  // the box is mostly covered by the big letters
}

TEST_F(TextDrawingTest, HorizontalLinesFollowTheAlignment) {
    // Box 300 x 60 at (200, 150): x from 50 to 349.
    struct Case {
        int alignment;
        const char* name;
    };
    for (const Case& c : {Case{0, "left"}, Case{1, "right"}, Case{2, "centre"}}) {
        auto object = MakeText("HHHH\nHH", wxSize(300, 60));
        object->font = wxFontInfo(16).FaceName("DejaVu Sans");
        object->alignment = c.alignment;
        const wxImage image = Render(*object);
        const int ch = object->charHeight;
        const wxRect first = InkBox(image, wxRect(50, 120, 300, ch));
        const wxRect second = InkBox(image, wxRect(50, 120 + ch, 300, ch));
        ASSERT_FALSE(first.IsEmpty()) << c.name;
        ASSERT_FALSE(second.IsEmpty()) << c.name;
        EXPECT_NEAR(second.width * 2, first.width, 4) << c.name;
        if (c.alignment == 0) {
            EXPECT_NEAR(first.x, 50, 3) << c.name;
            EXPECT_NEAR(second.x, 50, 3) << c.name;
        } else if (c.alignment == 1) {
            EXPECT_NEAR(first.GetRight(), 348, 3) << c.name;  // one pixel short of the edge
            EXPECT_NEAR(second.GetRight(), 348, 3) << c.name;
        } else {
            EXPECT_NEAR(first.x + first.width / 2, 199, 2) << c.name;
            EXPECT_NEAR(second.x + second.width / 2, 199, 2) << c.name;
        }
    }
}

TEST_F(TextDrawingTest, VerticalLinesBecomeColumnsTwoCharacterWidthsApart) {
    auto object = MakeText("AiA\nii", wxSize(200, 120));
    object->font = wxFontInfo(16).FaceName("DejaVu Sans");
    object->mode = TextObject::kVertical;
    const wxImage image = Render(*object);
    const int cw = object->charWidth;
    const int ch = object->charHeight;
    const int left = 100, top = 90;
    const int widest = object->MeasureLine("A").x;
    const int narrow = object->MeasureLine("i").x;

    // Column 0: three characters stacked, each centred on the 'A'.
    for (int row = 0; row < 3; ++row) {
        const wxRect ink = InkBox(image, wxRect(left, top + row * ch, 2 * cw, ch));
        ASSERT_FALSE(ink.IsEmpty()) << "row " << row;
        EXPECT_NEAR(ink.x + ink.width * 0.5, left + widest / 2, 2.5) << "row " << row;
    }
    // Column 1 starts two character widths on, centred on its own widest 'i'.
    const wxRect column = InkBox(image, wxRect(left + 2 * cw, top, 2 * cw, 2 * ch));
    ASSERT_FALSE(column.IsEmpty());
    EXPECT_NEAR(column.x + column.width * 0.5, left + 2 * cw + narrow / 2, 2.5);
    EXPECT_TRUE(InkBox(image, wxRect(left + 2 * cw, top + 2 * ch, 2 * cw, ch)).IsEmpty());
}

TEST_F(TextDrawingTest, CircularTextLiesOnItsArc) {
    for (bool convex : {true, false}) {
        auto object = MakeText("ABCDEF", wxSize(200, 200));
        object->font = wxFontInfo(14).FaceName("DejaVu Sans");
        object->SetMode(TextObject::kCircular,
                        convex ? TextObject::kStyleConvex : TextObject::kStyleConcave);
        object->radius = 80;
        object->circularAlignment = 1;
        const wxImage image = Render(*object);
        const wxRect ink = InkBox(image, whole);
        ASSERT_FALSE(ink.IsEmpty()) << convex;
        // Centred on the anchor, the outer edge of the cells on the circle
        // half a line height inside the radius, all on the anchor's side.
        const int height = object->MeasureLine("A").y;
        const int outer = 80 - static_cast<int>(std::floor(height * 0.5 + 0.5));
        EXPECT_NEAR(ink.x + ink.width * 0.5, 200, 3) << convex;
        if (convex) {
            EXPECT_GE(ink.y, 150 - outer - 1);
            EXPECT_LE(ink.y, 150 - outer + height / 2);
            EXPECT_LT(ink.GetBottom(), 150 - 30);
        } else {
            EXPECT_LE(ink.GetBottom(), 150 + outer + 1);
            EXPECT_GE(ink.GetBottom(), 150 + outer - height / 2);
            EXPECT_GT(ink.y, 150 + 30);
        }
    }
}

// A file from another tool may hold a radius larger than the box: the text
// still shows, inside its box, on the anchor's side.
TEST_F(TextDrawingTest, CircularTextWithARadiusBeyondItsBoxShowsInTheBox) {
    struct Case {
        const char* name;
        wxString text;
        bool convex;
    };
    const Case cases[] = {
        {"latin convex", "Hello", true},
        {"latin concave", "Hello", false},
        {"hebrew convex", wxString::FromUTF8("\u05E9\u05DC\u05D5\u05DD"), true},
        {"arabic concave", wxString::FromUTF8("\u0645\u0631\u062D\u0628\u0627"), false},
    };
    for (const Case& c : cases) {
        // Box 300 x 120 about (200, 150): x 50..349, y 90..209.
        auto object = MakeText(c.text, wxSize(300, 120));
        object->mode = TextObject::kCircular;
        object->style = c.convex ? TextObject::kStyleConvex : TextObject::kStyleConcave;
        object->arcSide = c.convex;
        object->circularAlignment = 1;
        object->radius = 120;
        const wxImage image = Render(*object);
        const wxRect ink = InkBox(image, whole);
        ASSERT_FALSE(ink.IsEmpty()) << c.name;
        EXPECT_TRUE(wxRect(50, 90, 300, 120).Contains(ink)) << c.name;
        EXPECT_NEAR(ink.x + ink.width * 0.5, 200, 4) << c.name;
        if (c.convex) {
            EXPECT_LT(ink.GetBottom(), 150) << c.name;
        } else {
            EXPECT_GT(ink.y, 150) << c.name;
        }
        EXPECT_EQ(object->radius, 120) << c.name;  // what the file said is kept
    }
}

// Right-to-left words on an arc read as they do straight: lamed then vav
// shows the narrow vav on the left and the wide lamed on the right; joined
// Arabic letters keep their narrow joined forms.
TEST_F(TextDrawingTest, RightToLeftTextOnAnArcReadsAsItDoesStraight) {
    const wxString lamedVav = wxString::FromUTF8("\u05DC\u05D5");
    for (bool convex : {true, false}) {
        auto object = MakeText(lamedVav, wxSize(240, 240));
        object->font = wxFontInfo(28).FaceName("DejaVu Sans");
        object->SetMode(TextObject::kCircular,
                        convex ? TextObject::kStyleConvex : TextObject::kStyleConcave);
        object->radius = 110;
        object->circularAlignment = 1;
        const wxImage image = Render(*object);
        // The letters as runs of inked columns, left to right.
        std::vector<int> widths;
        bool inRun = false;
        for (int x = 0; x < image.GetWidth(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.GetHeight() && !ink; ++y) {
                ink = IsInk(image, x, y);
            }
            if (ink && !inRun) {
                widths.push_back(0);
            }
            if (ink) {
                ++widths.back();
            }
            inRun = ink;
        }
        ASSERT_EQ(widths.size(), 2u) << convex;
        EXPECT_LT(widths[0] * 3 / 2, widths[1]) << convex;
    }

    const wxString beh = wxString::FromUTF8("\u0628");
    auto object = MakeText(beh + beh + beh + beh, wxSize(240, 240));
    object->font = wxFontInfo(28).FaceName("DejaVu Sans");
    object->SetMode(TextObject::kCircular, TextObject::kStyleConvex);
    object->radius = 110;
    object->circularAlignment = 1;
    const wxRect ink = InkBox(Render(*object), whole);
    ASSERT_FALSE(ink.IsEmpty());
    // Four letters alone, as they stand isolated, would be wider than this.
    EXPECT_LT(ink.width, 4 * object->MeasureLine(beh).x * 3 / 4);
}

// The inked pixels of a text on an arc about `centre`, grouped into the
// letters they belong to: runs of directions from the centre, in steps of a
// quarter degree, that hold ink, at least a degree of clear directions apart.
struct ArcLetter {
    double firstDegrees = 0;  // where its ink starts and ends, clockwise from +x
    double lastDegrees = 0;
    std::vector<wxPoint> ink;
};

std::vector<ArcLetter> LettersAround(const wxImage& image, wxPoint centre) {
    constexpr double kStep = 0.25;
    std::vector<std::vector<wxPoint>> bins(static_cast<int>(360 / kStep));
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (IsInk(image, x, y)) {
                const double degrees =
                    std::atan2(y - centre.y, x - centre.x) * 180 / M_PI + 180;  // 0..360
                const int bin =
                    std::min(static_cast<int>(degrees / kStep), static_cast<int>(bins.size()) - 1);
                bins[bin].push_back(wxPoint(x, y));
            }
        }
    }
    // A thin stroke at a slant may leave a step of its own letter empty.
    constexpr double kLeastGap = 1.0;
    std::vector<ArcLetter> letters;
    for (std::size_t b = 0; b < bins.size(); ++b) {
        if (bins[b].empty()) {
            continue;
        }
        const double degrees = b * kStep - 180;
        if (letters.empty() || degrees - letters.back().lastDegrees >= kLeastGap) {
            letters.push_back(ArcLetter{degrees, degrees, {}});
        }
        letters.back().lastDegrees = degrees + kStep;
        letters.back().ink.insert(letters.back().ink.end(), bins[b].begin(), bins[b].end());
    }
    return letters;
}

// Letters on an arc are spaced one from the next, all alike: the f's and the
// i of "office" stand apart as the o, c and e do, rather than as one tight
// ligature among spaced letters.
TEST_F(TextDrawingTest, EveryLetterOnAnArcIsSpacedFromTheNext) {
    for (bool convex : {true, false}) {
        auto object = MakeText("office", wxSize(280, 280));
        object->font = wxFontInfo(26).FaceName("DejaVu Sans");
        object->SetMode(TextObject::kCircular,
                        convex ? TextObject::kStyleConvex : TextObject::kStyleConcave);
        object->radius = 135;
        object->circularAlignment = 1;
        const wxImage image = Render(*object);
        const std::vector<ArcLetter> letters = LettersAround(image, wxPoint(200, 150));
        ASSERT_EQ(letters.size(), 6u) << (convex ? "convex" : "concave");
        // About seven pixels of spacing lie between letters (3.5 degrees on
        // this circle), give or take the letters' own margins.
        for (std::size_t i = 1; i < letters.size(); ++i) {
            const double gap = letters[i].firstDegrees - letters[i - 1].lastDegrees;
            EXPECT_GT(gap, 2.0) << (convex ? "convex" : "concave") << " before letter " << i;
        }
    }
}

// Each character on an arc stands along the radius: the long axis of an
// upright I's ink points at the centre of the circle, on the bottom arc
// (standing inwards) as on the top arc (hanging inwards).
TEST_F(TextDrawingTest, LettersOnAnArcPointAtItsCentre) {
    for (bool convex : {false, true}) {
        const char* side = convex ? "convex" : "concave";
        auto object = MakeText("IIII", wxSize(280, 280));
        object->font = wxFontInfo(36).FaceName("DejaVu Sans");
        object->SetMode(TextObject::kCircular,
                        convex ? TextObject::kStyleConvex : TextObject::kStyleConcave);
        object->radius = 130;
        object->circularAlignment = 1;
        const wxImage image = Render(*object);
        const wxPoint centre(200, 150);
        const std::vector<ArcLetter> letters = LettersAround(image, centre);
        ASSERT_EQ(letters.size(), 4u) << side;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // The principal axis of the ink: the direction its pixels spread most.
            const std::vector<wxPoint>& ink = letters[i].ink;
            double mx = 0, my = 0;
            for (const wxPoint& p : ink) {
                mx += p.x;
                my += p.y;
            }
            mx /= ink.size();
            my /= ink.size();
            double sxx = 0, syy = 0, sxy = 0;
            for (const wxPoint& p : ink) {
                sxx += (p.x - mx) * (p.x - mx);
                syy += (p.y - my) * (p.y - my);
                sxy += (p.x - mx) * (p.y - my);
            }
            const double axis = 0.5 * std::atan2(2 * sxy, sxx - syy);
            const double ux = std::cos(axis), uy = std::sin(axis);
            // How far the axis, drawn on through the ink's middle, passes
            // from the centre; an I leaning the wrong way misses it by tens
            // of pixels.
            const double miss = std::fabs((centre.x - mx) * uy - (centre.y - my) * ux);
            EXPECT_LT(miss, 4) << side << " letter " << i;
            // And the I really is set along the arc, not upright everywhere.
            const double turn = std::fabs(std::atan2(mx - centre.x, std::fabs(my - centre.y)));
            if (i == 0 || i + 1 == letters.size()) {
                EXPECT_GT(turn, 0.2) << side << " letter " << i;
            }
        }
    }
}

// Paints the canvas as a label shows there: white, with one object drawn on it.
class CanvasPainter {
public:
    explicit CanvasPainter(wxWindow& canvas) : canvas_(canvas) {
        canvas_.Bind(wxEVT_PAINT, &CanvasPainter::OnPaint, this);
    }
    ~CanvasPainter() { canvas_.Unbind(wxEVT_PAINT, &CanvasPainter::OnPaint, this); }
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    TextObject* object = nullptr;

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(&canvas_);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (object) {
            platform::DrawingSurface target(dc);
            platform::DrawingSurface* const kept = drawingDC;
            drawingDC = &target;
            object->Draw(false);
            drawingDC = kept;
        }
    }
    wxWindow& canvas_;
};

// The editor shows the text where the label draws it, on the side the
// alignment names, whatever the direction of the script: a left-aligned
// Hebrew text at the left in both, a right-aligned one at the right. Compared
// on screen, while editing and after.
TEST_F(TextDrawingTest, EditorShowsTheTextOnTheSideTheLabelDrawsIt) {
    const wxString hebrew = wxString::FromUTF8("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    const wxString arabic = wxString::FromUTF8("\u0645\u0631\u062D\u0628\u0627");
    // Lines of Latin with a line of digits among them, which runs as the line
    // before it does; near the top, where the editor shows it.
    wxString latinText;
    for (int i = 0; i < 300; ++i) {
        latinText << "Label\n" << (i == 0 ? "2024\n" : "");
    }
    // Lines of digits alone, which run as the first line with letters after
    // them while none comes before; "12:00" lies far below what the editor
    // shows.
    wxString digitsText;
    for (int i = 0; i < 300; ++i) {
        digitsText << (i == 150 ? "12:00\n" : "2024\n");
    }
    enum class Entry {
        kThere,  // the object holds the text when the editor opens
        kSet,    // the open editor is given the text whole
        kTyped,  // the text is typed, key by key, into a long text, just
                 // before the line break ahead of `before`
    };
    struct Case {
        const char* name;
        wxString text;
        Entry entry;
        int sides;                       // left and right, or left, right and centre
        const wxString* into = nullptr;  // the long text typed into
        const char* before = "";
    };
    const Case texts[] = {
        {"latin", "Label text", Entry::kThere, 3},
        {"hebrew", hebrew, Entry::kThere, 3},
        {"arabic typed", arabic, Entry::kSet, 2},
        {"latin over hebrew", "Label\n" + hebrew, Entry::kThere, 2},
        // The editor breaks the line at a lone carriage return too.
        {"latin, return, hebrew", "Label\r" + hebrew, Entry::kThere, 2},
        // Digits alone take the direction of the line before them.
        {"digits under hebrew", hebrew + "\n2024", Entry::kSet, 2},
        // Only the lines typing touches are placed again: the new line, and
        // the digits after it, which now run right to left.
        {"hebrew typed into a long text", "\n" + hebrew, Entry::kTyped, 2, &latinText, "2024"},
        // And the digits before it too, with no letters above them, up to
        // the first line, far from where the typing is.
        {"hebrew typed into long digits", "\n" + hebrew, Entry::kTyped, 2, &digitsText, "12:00"},
    };
    const char* const sides[] = {"left", "right", "centre"};

    frame->Show();
    CanvasPainter painter(*canvas);
    // The box: 300 x 80 about (200, 150), x 50..349 on the canvas.
    const wxRect box(50, 110, 300, 80);
    // Where the ink of a picture of the canvas from `left` on lies across
    // the canvas, the picture's edges (the editor's border) left out, and
    // `bar` pixels at its right (the editor's scroll bar).
    auto inkOnScreen = [&](const wxImage& shot, int left, int bar = 0) {
        wxRect ink = InkBox(shot, wxRect(4, 4, shot.GetWidth() - 8 - bar, shot.GetHeight() - 8));
        if (!ink.IsEmpty()) {
            ink.x += left;
        }
        return ink;
    };
    // `bar`: the width of a scroll bar at the box's right.
    auto onTheSide = [&](const wxRect& ink, int alignment,
                         int bar = 0) -> testing::AssertionResult {
        if (ink.IsEmpty()) {
            return testing::AssertionFailure() << "no ink";
        }
        // Every line of these texts is well under half the box wide.
        const bool placed = alignment == 0 ? ink.x < box.x + 15 && ink.GetRight() < box.x + 150
                            : alignment == 1
                                ? ink.GetRight() > box.GetRight() - bar - 15 && ink.x > box.x + 150
                                : std::abs(ink.x + ink.width / 2 - 199) < 8;
        if (placed) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "ink from x " << ink.x << " to " << ink.GetRight() << " in the box from " << box.x
               << " to " << box.GetRight();
    };

    for (const Case& c : texts) {
        for (int alignment = 0; alignment < c.sides; ++alignment) {
            const wxString name = wxString::Format("%s %s", c.name, sides[alignment]);
            const wxString start = c.entry == Entry::kThere ? c.text
                                   : c.entry == Entry::kSet ? wxString("x")
                                                            : *c.into;
            auto object = MakeText(start, box.GetSize());
            object->font = TestFont(16);
            object->SetAlignment(alignment);
            object->ApplyCharacterStyle(wxNullColour);
            painter.object = nullptr;

            object->BeginEdit();
            wxTextCtrl* editor = object->GetTextCtrl();
            // The long text scrolls.
            const int bar =
                c.entry == Entry::kTyped ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, editor) : 0;
            if (c.entry == Entry::kSet) {
                editor->SetValue(c.text);
            } else if (c.entry == Entry::kTyped) {
                editor->SetInsertionPoint(
                    static_cast<long>(c.into->find("\n" + wxString(c.before))));
                for (const wxUniChar key : c.text) {
                    editor->WriteText(wxString(key));
                }
            }
            ASSERT_TRUE(testsupport::WaitUntil([&] { return editor->IsShownOnScreen(); })) << name;
            ASSERT_EQ(editor->GetPosition(), box.GetPosition()) << name;
            const int left = canvas->ScreenToClient(editor->ClientToScreen(wxPoint(0, 0))).x;
            const wxImage editing = testsupport::ScreenshotWhen(*editor, [&](const wxImage& shot) {
                return onTheSide(inkOnScreen(shot, left, bar), alignment, bar);
            });
            EXPECT_TRUE(onTheSide(inkOnScreen(editing, left, bar), alignment, bar))
                << name << ", while editing";
            testsupport::SaveShot(*canvas, "text_editing_" + name);

            object->EndEdit();
            painter.object = object.get();
            canvas->Refresh();
            const auto drawnInk = [&](const wxImage& shot) {
                return inkOnScreen(shot.GetSubImage(box), box.x);
            };
            const wxImage drawn = testsupport::ScreenshotWhen(
                *canvas, [&](const wxImage& shot) { return onTheSide(drawnInk(shot), alignment); });
            EXPECT_TRUE(onTheSide(drawnInk(drawn), alignment)) << name << ", drawn after editing";
            testsupport::SaveShot(*canvas, "text_drawn_" + name);
        }
    }
}

TEST_F(TextDrawingTest, UnknownModeDrawsNothingButMeasures) {
    for (int mode : {0, 4}) {
        auto object = MakeText();
        object->mode = mode;
        object->charHeight = 0;
        const wxImage image = Render(*object);
        EXPECT_TRUE(InkBox(image, whole).IsEmpty()) << mode;
        EXPECT_GT(object->charHeight, 0) << mode;
    }
}

}  // namespace
