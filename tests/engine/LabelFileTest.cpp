// The label file as Label writes and reads it: exact bytes, round trips, old
// files, and damaged or hostile files that must be refused without harm.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SampleLabelFile.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelEditor.h"
#include "engine/LabelFileReader.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"
#include "resources/ResourceBundle.h"
#include "support/PipeInputStream.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Drives Label::Load and Label::Save through in-memory streams against files built by
// SampleLabelFile, checking exact bytes, every field read back, save-after-load round trips and
// the refusal of damaged input. Each test gets a fresh frame to parent text controls, a
// LabelEditor whose layer 2 the loader fills, and an error-box handler that records each box as
// "caption|text" in boxes instead of showing it. The Load and Save helpers turn byte vectors into
// streams and back, and Layer and List expose the editor's layer and the label's own list, both
// topmost first. Damaged files come from DamagedFiles, and each must leave both a fresh label and
// an already open one untouched.
const wxString kInvalidFormatText =
    wxString::FromUTF8("Invalid Label format!\nThe label couldn\xC2\xB4t be loaded!!");

// Takes `limit` bytes, then refuses, as a full disk does.
class FullDiskStream : public wxOutputStream {
public:
    explicit FullDiskStream(std::size_t limit) : limit(limit) {}

protected:
    // Accepts at most what is left of the limit and returns the count taken; a short count
    // together with wxSTREAM_WRITE_ERROR is how the failure reaches Save. Example: limit 40 with
    // 30 written, a 16-byte write takes 10, returns 10 and sets the error.
    size_t OnSysWrite(const void*, size_t size) override {
        // limit - written cannot wrap below zero: written only grows by n, which is capped at
        // limit - written, so written never passes limit, even when limit is 0.
        const std::size_t n = std::min(size, limit - written);
        written += n;
        if (n < size) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
        }
        return n;
    }

private:
    std::size_t limit;
    std::size_t written = 0;
};

class LabelFileTest : public testing::Test {
protected:
    // XRC handlers and label templates are set up once for the whole suite, before any test builds
    // a form by name or reads one from a file.
    static void SetUpTestSuite() {
        wxXmlResource::Get()->InitAllHandlers();
        InitLabelTemplatesXrc();
    }

    void SetUp() override {
        // commandHistory and selectedObject live outside the fixture, so each test resets them
        // before it starts.
        commandHistory.Clear();
        selectedObject = nullptr;
        frame = new wxFrame(nullptr, wxID_ANY, "label file", wxDefaultPosition, wxSize(800, 600));
        editor = std::make_unique<LabelEditor>();
        // The previous handler is kept so TearDown can put it back; until then every error box is
        // appended to boxes instead of being shown.
        previousHandler =
            platform::SetErrorBoxHandler([this](const wxString& caption, const wxString& text) {
                boxes.push_back(caption + "|" + text);
            });
    }

    void TearDown() override {
        // The handler is restored and the editor released before the frame is destroyed, the frame
        // being the parent of the text objects' controls.
        platform::SetErrorBoxHandler(previousHandler);
        commandHistory.Clear();
        editor.reset();
        selectedObject = nullptr;
        frame->Destroy();
    }

    bool Load(Label& label, const Bytes& bytes) {
        // A memory stream has a known length; StreamWithoutALengthReadsTheSame covers a stream
        // that lacks one.
        wxMemoryInputStream in(bytes.data(), bytes.size());
        return label.Load(in, *editor, frame);
    }

    // A failed save is recorded by EXPECT_TRUE but the bytes written so far are still returned.
    // The default 400 x 300 canvas is the size the Minimal sample holds in its trailer.
    Bytes Save(Label& label, const wxString& title, const wxSize& canvas = wxSize(400, 300)) {
        wxMemoryOutputStream out;
        EXPECT_TRUE(label.Save(out, title, canvas));
        Bytes bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }

    // The editor's object layer, topmost first.
    std::vector<LabelObject*> Layer() const {
        std::vector<LabelObject*> objects;
        // Layer 2 is the object layer, walked through each object's next pointer from its head.
        for (LabelObject* o = editor->GetLayerHead(2); o; o = o->next) {
            objects.push_back(o);
        }
        return objects;
    }

    // Copies the label's own list in its own order, so it can be compared directly with Layer().
    static std::vector<LabelObject*> List(const Label& label) {
        return std::vector<LabelObject*>(label.GetObjects().begin(), label.GetObjects().end());
    }

    static wxImage PictureOf(const wxBitmap* bitmap) {
        // A missing bitmap gives an empty image, so the size assertion that follows fails instead
        // of dereferencing null.
        return bitmap ? bitmap->ConvertToImage() : wxImage();
    }

    wxFrame* frame = nullptr;  // parent of the text objects' controls; destroyed in TearDown
    std::unique_ptr<LabelEditor> editor;
    // One "caption|text" entry per error box raised since the last clear.
    std::vector<wxString> boxes;
    platform::ErrorBoxHandler previousHandler;
};

// --- exact bytes -----------------------------------------------------------------

TEST_F(LabelFileTest, EmptyLabelIsWrittenByteForByte) {
    Label label;
    // Type 1 with form CDLBL_1, saved under "Minimal" at the default canvas size, must match the
    // Minimal sample byte for byte; Save also gives the label the title as its name.
    label.SetForm(1, *LblForm::FromResources("CDLBL_1"));
    EXPECT_EQ(Save(label, "Minimal"), SampleLabelFile::Minimal().Bytes());
    EXPECT_EQ(label.GetName(), "Minimal");
}

TEST_F(LabelFileTest, EmptyLabelReadsBack) {
    Label label;
    // The reverse direction: type, name, form with its mask, no background picture, no objects, a
    // 400 x 300 canvas and no error box.
    ASSERT_TRUE(Load(label, SampleLabelFile::Minimal().Bytes()));
    EXPECT_EQ(label.GetType(), 1);
    EXPECT_EQ(label.GetName(), "Minimal");
    ASSERT_NE(label.GetForm(), nullptr);
    EXPECT_EQ(label.GetForm()->GetName(), "CDLBL_1");
    EXPECT_NE(label.GetForm()->GetMask(), nullptr);
    EXPECT_FALSE(label.GetBackground()->HasPicture());
    EXPECT_TRUE(label.GetObjects().empty());
    EXPECT_TRUE(Layer().empty());
    EXPECT_TRUE(label.HasSavedCanvasSize());
    EXPECT_EQ(label.GetSavedCanvasWidth(), 400);
    EXPECT_EQ(label.GetSavedCanvasHeight(), 300);
    EXPECT_TRUE(boxes.empty());
}

// --- reading what an independent writer made ----------------------------------------

TEST_F(LabelFileTest, RichFileReadsEveryField) {
    Label label;
    ASSERT_TRUE(Load(label, SampleLabelFile::Rich().Bytes()));
    EXPECT_EQ(label.GetType(), 4);
    EXPECT_EQ(label.GetName(), wxString::FromUTF8("Caf\xC3\xA9 label"));
    EXPECT_EQ(label.GetForm()->GetName(), "CDCASELBL_2");

    // The background keeps only its picture.
    ASSERT_TRUE(label.GetBackground()->HasPicture());
    const wxImage background = label.GetBackground()->GetBitmap().ConvertToImage();
    // The same spec the sample was written with, so Pixels regenerates the RGB bytes the
    // background must hold: 16 * 12 * 3 = 576 of them.
    const SampleLabelFile::Picture backgroundSpec{16, 12, 24, false, 3};
    const Bytes backgroundPixels = SampleLabelFile::Pixels(backgroundSpec);
    ASSERT_EQ(background.GetWidth(), 16);
    ASSERT_EQ(background.GetHeight(), 12);
    EXPECT_EQ(0,
              std::memcmp(background.GetData(), backgroundPixels.data(), backgroundPixels.size()));

    // File order is bottom first; the list and the layer are topmost first.
    const std::vector<LabelObject*> objects = List(label);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects, Layer());
    // The file's first object, the picture, ends at the bottom, index 2; ids 1 to 3 follow file
    // order, so the topmost object carries id 3.
    EXPECT_EQ(objects[2]->GetType(), 2);
    EXPECT_EQ(objects[1]->GetType(), 3);
    EXPECT_EQ(objects[0]->GetType(), 3);
    EXPECT_EQ(objects[2]->id, 1);
    EXPECT_EQ(objects[1]->id, 2);
    EXPECT_EQ(objects[0]->id, 3);

    auto* picture = static_cast<ImageObject*>(objects[2]);
    EXPECT_EQ(picture->centreX, 120.5);
    EXPECT_EQ(picture->centreY, 90.25);
    EXPECT_EQ(picture->width, 80);
    EXPECT_EQ(picture->height, 60);
    EXPECT_EQ(picture->angle, 0.5f);
    EXPECT_TRUE(picture->mirrorX);
    EXPECT_FALSE(picture->mirrorY);
    const SampleLabelFile::Picture pictureSpec{8, 6, 24, true, 5};
    const wxImage full = PictureOf(picture->GetFullPicture());
    ASSERT_EQ(full.GetWidth(), 8);
    ASSERT_TRUE(picture->GetFullPicture()->GetMask() != nullptr);
    const Bytes pixels = SampleLabelFile::Pixels(pictureSpec);
    const Bytes mask = SampleLabelFile::MaskPixels(pictureSpec);
    // Each pixel's three bytes start at (y * 8 + x) * 3, e.g. (1, 2) gives (2 * 8 + 1) * 3 = 51. A
    // mask byte of 255 marks an opaque pixel; transparent pixels have only their transparency
    // checked, never their colour.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::size_t at = (y * 8 + x) * 3;
            const bool opaque = mask[at] == 255;
            EXPECT_EQ(full.IsTransparent(x, y), !opaque) << x << "," << y;
            if (opaque) {
                EXPECT_EQ(full.GetRed(x, y), pixels[at]) << x << "," << y;
                EXPECT_EQ(full.GetGreen(x, y), pixels[at + 1]);
                EXPECT_EQ(full.GetBlue(x, y), pixels[at + 2]);
            }
        }
    }

    auto* circular = static_cast<TextObject*>(objects[1]);
    EXPECT_EQ(circular->GetText(),
              wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC 5\n\xE6\x97\xA5\xE6\x9C\xAC"));
    EXPECT_EQ(circular->angle, 4.712389f);
    EXPECT_TRUE(circular->mirrorY);
    EXPECT_EQ(circular->style, 3);
    EXPECT_EQ(circular->alignment, 1);
    EXPECT_EQ(circular->mode, 3);
    EXPECT_EQ(circular->radius, 44);
    EXPECT_EQ(circular->circularAlignment, 2);
    EXPECT_FALSE(circular->arcSide);
    EXPECT_EQ(circular->colour, wxColour(200, 16, 99));
    EXPECT_EQ(circular->font.GetPointSize(), 18);
    EXPECT_EQ(circular->font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(circular->font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(circular->font.GetUnderlined());
    EXPECT_EQ(circular->font.GetFaceName(), "DejaVu Serif");

    auto* vertical = static_cast<TextObject*>(objects[0]);
    EXPECT_EQ(vertical->GetText(), wxString::FromUTF8("\xC3\x85sa"));
    EXPECT_EQ(vertical->mode, 2);
    EXPECT_EQ(vertical->alignment, 2);
    EXPECT_EQ(vertical->font.GetStyle(), wxFONTSTYLE_SLANT);
    EXPECT_EQ(vertical->font.GetWeight(), wxFONTWEIGHT_LIGHT);
    EXPECT_EQ(vertical->font.GetPointSize(), 9);
}

TEST_F(LabelFileTest, SavingWhatWasReadGivesTheSameFileAgain) {
    // Every value the file keeps survives a load and a save; what the program
    // writes it reads back to the same bytes.
    Label first;
    ASSERT_TRUE(Load(first, SampleLabelFile::Rich().Bytes()));
    // once is the program's own output, not the sample's bytes, so the second save is compared
    // with it rather than with what the independent writer made.
    const Bytes once = Save(first, first.GetName());

    Label second;
    ASSERT_TRUE(Load(second, once));
    EXPECT_EQ(Save(second, second.GetName()), once);
}

TEST_F(LabelFileTest, WindowsTextOfOldFilesIsRead) {
    SampleLabelFile file;
    // Header strings that are not valid UTF-8 are read as Windows text and converted to the
    // matching characters.
    file.Header(1, "\xC9tiquette \x80 \xB4", "CDLBL_1");
    file.NoBackground();
    file.ObjectCount(1);
    SampleLabelFile::Text text;
    text.text = "na\xEFve \x93quoted\x94";
    file.TextObject(SampleLabelFile::Geometry{}, text);
    file.Trailer(400, 300);

    Label label;
    ASSERT_TRUE(Load(label, file.Bytes()));
    EXPECT_EQ(label.GetName(), wxString::FromUTF8("\xC3\x89tiquette \xE2\x82\xAC \xC2\xB4"));
    EXPECT_EQ(static_cast<TextObject*>(label.GetObjects().front())->GetText(),
              wxString::FromUTF8("na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D"));
}

TEST_F(LabelFileTest, CharactersTheToolkitRefusesShowAsStandInsAndSaveAsShown) {
    // Another tool may write a NUL into a text, the name or a face name. GTK
    // holds nothing of such a text; the label keeps the rest, the NUL shows as
    // U+FFFD, and saving writes what the user sees. UTF-8 and Windows text alike.
    struct Case {
        const char* encoding;
        std::string name, text, face;
        wxString shownName, shownText, shownFace;
    };
    const wxString standIn(wxUniChar(0xFFFD));
    const Case cases[] = {
        {"UTF-8", std::string("Disc\0One", 8), std::string("Side A\0Side B", 13),
         std::string("DejaVu\0Sans", 11), "Disc" + standIn + "One", "Side A" + standIn + "Side B",
         "DejaVu" + standIn + "Sans"},
        {"Windows", std::string("\0Disc \xC9", 7), std::string("Side A\0\0Side \xC9", 14),
         std::string("Sans\0", 5), standIn + wxString::FromUTF8("Disc \xC3\x89"),
         "Side A" + standIn + standIn + wxString::FromUTF8("Side \xC3\x89"), "Sans" + standIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        SampleLabelFile file;
        file.Header(1, c.name, "CDLBL_1");
        file.NoBackground();
        file.ObjectCount(1);
        SampleLabelFile::Text text;
        text.text = c.text;
        text.faceName = c.face;
        text.rawText = true;
        SampleLabelFile::Geometry box;
        box.width = 300;
        file.TextObject(box, text);
        file.Trailer(400, 300);

        Label label;
        ASSERT_TRUE(Load(label, file.Bytes()));
        ASSERT_EQ(label.GetObjects().size(), 1u);
        auto* read = static_cast<TextObject*>(label.GetObjects().front());
        EXPECT_EQ(label.GetName(), c.shownName);
        ASSERT_NE(read->GetTextCtrl(), nullptr);
        EXPECT_EQ(read->GetTextCtrl()->GetValue(), c.shownText);
        EXPECT_EQ(read->GetLine(0), c.shownText);
        EXPECT_EQ(read->fileFont.faceName, c.shownFace);

        const Bytes saved = Save(label, label.GetName());
        Label again;
        ASSERT_TRUE(Load(again, saved));
        auto* reread = static_cast<TextObject*>(again.GetObjects().front());
        EXPECT_EQ(again.GetName(), c.shownName);
        EXPECT_EQ(reread->GetText(), c.shownText);
        EXPECT_EQ(reread->fileFont.faceName, c.shownFace);
        label.GetObjects().clear();
        again.GetObjects().clear();
    }
}

// --- a label made in the program ----------------------------------------------------

TEST_F(LabelFileTest, LabelMadeInTheProgramComesBackAsSaved) {
    Label label;
    label.SetForm(5, *LblForm::FromResources("DVDCASELBL_1"));
    wxImage backgroundImage(30, 20);
    backgroundImage.SetRGB(wxRect(0, 0, 30, 20), 10, 120, 230);
    const wxBitmap backgroundBitmap(backgroundImage);
    // A BackgroundObject serves only to carry the bitmap into SetBackgroundPicture.
    BackgroundObject carrier;
    carrier.SetPicture(&backgroundBitmap);
    label.SetBackgroundPicture(carrier);

    wxImage pictureImage(300, 200);  // large enough for a preview
    pictureImage.SetRGB(wxRect(0, 0, 300, 200), 250, 40, 40);
    // The left 100 columns get colour (1, 2, 3), which then becomes the mask colour, so x below
    // 100 reads back transparent, as the checks on (50, 100) and (200, 100) show.
    pictureImage.SetRGB(wxRect(0, 0, 100, 200), 1, 2, 3);
    pictureImage.SetMaskColour(1, 2, 3);
    auto picture = std::make_unique<ImageObject>(wxBitmap(pictureImage));
    picture->centreX = 150.5;
    picture->centreY = 99.0;
    picture->width = 150;
    picture->height = 100;
    picture->BuildPreview(false);
    // The expected angle is taken from the object after Rotate, not as 33. Flip(false) here shows
    // up as mirrorY, and Flip(true) on the text below as mirrorX.
    picture->Rotate(33.0f);
    picture->Flip(false);

    auto text = std::make_unique<TextObject>(wxString::FromUTF8("\xC3\x9C"
                                                                "ber \xE2\x82\xAC"),
                                             frame, -1, wxPoint(200, 120), wxSize(150, 50));
    text->font = wxFontInfo(14).FaceName("DejaVu Sans").Bold().Underlined();
    text->colour = wxColour(1, 2, 3);
    // Read back as mode 3 and style 2.
    text->SetMode(TextObject::kCircular, TextObject::kStyleConvex);
    text->Flip(true);

    LabelObject* const bottom = picture.get();
    LabelObject* const top = text.get();
    // Each object is released to the label, which returns its id, and is also added to the
    // editor's layer. The picture goes in first, so the text ends up topmost and comes back as
    // objects[0].
    for (LabelObject* o : {static_cast<LabelObject*>(picture.release()),
                           static_cast<LabelObject*>(text.release())}) {
        o->id = label.AddObject(o);
        editor->AddObject(2, o, nullptr);
    }
    // What the reader must give back; reading replaces the objects shown.
    const double pictureCentreX = bottom->centreX;
    const double pictureCentreY = bottom->centreY;
    const int pictureWidth = bottom->width;
    const float pictureAngle = bottom->angle;
    auto* frontText = static_cast<TextObject*>(top);
    const wxString words = frontText->GetText();
    const double textCentreX = frontText->centreX;
    const float textAngle = frontText->angle;
    const int radius = frontText->radius;
    const wxFontFamily family = frontText->font.GetFamily();
    // The 500 x 400 canvas given here must come back from the trailer.
    const Bytes saved = Save(label, "Made here", wxSize(500, 400));
    label.GetObjects().clear();

    Label back;
    ASSERT_TRUE(Load(back, saved));
    EXPECT_EQ(back.GetName(), "Made here");
    EXPECT_EQ(back.GetType(), 5);
    EXPECT_EQ(back.GetSavedCanvasWidth(), 500);
    EXPECT_EQ(back.GetSavedCanvasHeight(), 400);
    const wxImage backBackground = back.GetBackground()->GetBitmap().ConvertToImage();
    EXPECT_EQ(backBackground.GetSize(), wxSize(30, 20));
    EXPECT_EQ(backBackground.GetRed(5, 5), 10);
    EXPECT_EQ(backBackground.GetBlue(29, 19), 230);

    const std::vector<LabelObject*> objects = List(back);
    ASSERT_EQ(objects.size(), 2u);
    // dynamic_cast, so a wrong order after reading shows up as a null pointer instead of a misread
    // object.
    auto* backText = dynamic_cast<TextObject*>(objects[0]);
    auto* backPicture = dynamic_cast<ImageObject*>(objects[1]);
    ASSERT_NE(backText, nullptr);
    ASSERT_NE(backPicture, nullptr);

    EXPECT_EQ(backPicture->centreX, pictureCentreX);
    EXPECT_EQ(backPicture->centreY, pictureCentreY);
    EXPECT_EQ(backPicture->width, pictureWidth);
    EXPECT_EQ(backPicture->angle, pictureAngle);
    EXPECT_TRUE(backPicture->mirrorY);
    EXPECT_FALSE(backPicture->mirrorX);
    // The full picture was saved, not the preview in front.
    const wxImage full = PictureOf(backPicture->GetFullPicture());
    ASSERT_EQ(full.GetSize(), wxSize(300, 200));
    EXPECT_TRUE(full.IsTransparent(50, 100));
    EXPECT_FALSE(full.IsTransparent(200, 100));
    EXPECT_EQ(full.GetRed(200, 100), 250);

    EXPECT_EQ(backText->GetText(), words);
    EXPECT_EQ(backText->centreX, textCentreX);
    EXPECT_EQ(backText->angle, textAngle);
    EXPECT_TRUE(backText->mirrorX);
    EXPECT_EQ(backText->mode, 3);
    EXPECT_EQ(backText->style, 2);
    EXPECT_EQ(backText->radius, radius);
    EXPECT_EQ(backText->colour, wxColour(1, 2, 3));
    EXPECT_EQ(backText->font.GetPointSize(), 14);
    EXPECT_EQ(backText->font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(backText->font.GetUnderlined());
    EXPECT_EQ(backText->font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(backText->font.GetFamily(), family);
}

// --- what the format leaves to the reader ---------------------------------------------

TEST_F(LabelFileTest, BackgroundFlagOtherThanOneMeansNone) {
    SampleLabelFile file;
    file.Header(2, "flag", "MINICDLBL_2");
    // Any value other than 1, here 2, reads as no background, and the file still reads on to its
    // trailer.
    file.Int32("background flag", 2);
    file.ObjectCount(0);
    file.Trailer(321, 123);
    Label label;
    ASSERT_TRUE(Load(label, file.Bytes()));
    EXPECT_FALSE(label.GetBackground()->HasPicture());
    EXPECT_EQ(label.GetSavedCanvasWidth(), 321);
}

TEST_F(LabelFileTest, NoOrNegativeObjectCountReadsNoObjectsAndGoesOn) {
    // Zero, -1 and INT_MIN all read as no objects, and the trailer after the count is still read:
    // height 66 comes back.
    for (const int count : {0, -1, INT_MIN}) {
        SampleLabelFile file;
        file.Header(1, "none", "CDLBL_2");
        file.NoBackground();
        file.ObjectCount(count);
        file.Trailer(77, 66);
        Label label;
        ASSERT_TRUE(Load(label, file.Bytes())) << count;
        EXPECT_TRUE(label.GetObjects().empty());
        EXPECT_TRUE(label.HasSavedCanvasSize());
        EXPECT_EQ(label.GetSavedCanvasHeight(), 66);
    }
}

TEST_F(LabelFileTest, FileEndingInsideTheCanvasSizeStillOpensWithoutIt) {
    const SampleLabelFile rich = SampleLabelFile::Rich();
    // Cut at the start of the width, two bytes into it, at the start of the height, and one byte
    // short of the end: every cut opens with all three objects but without a saved canvas size.
    for (const std::size_t cut : {rich.OffsetOf("canvas width"), rich.OffsetOf("canvas width") + 2,
                                  rich.OffsetOf("canvas height"), rich.Bytes().size() - 1}) {
        Label label;
        ASSERT_TRUE(Load(label, rich.Prefix(cut))) << cut;
        EXPECT_FALSE(label.HasSavedCanvasSize());
        EXPECT_EQ(label.GetObjects().size(), 3u);
    }
}

TEST_F(LabelFileTest, StreamWithoutALengthReadsTheSame) {
    Label label;
    // A pipe stream cannot report its length, and the reader must still find all three objects.
    PipeInputStream in(SampleLabelFile::Rich().Bytes());
    ASSERT_TRUE(label.Load(in, *editor, frame));
    EXPECT_EQ(label.GetObjects().size(), 3u);
}

TEST_F(LabelFileTest, DepthFieldCannotMakeAColourPictureMonochrome) {
    SampleLabelFile file;
    file.Header(1, "depth", "CDLBL_1");
    // Written with a depth field of 1, the picture must still come back with its full RGB bytes, 6
    // * 4 * 3 = 72 of them.
    file.Background(SampleLabelFile::Picture{6, 4, 1, false, 8});
    file.ObjectCount(0);
    file.Trailer(400, 300);
    Label label;
    ASSERT_TRUE(Load(label, file.Bytes()));
    const wxImage picture = label.GetBackground()->GetBitmap().ConvertToImage();
    const Bytes pixels = SampleLabelFile::Pixels(SampleLabelFile::Picture{6, 4, 1, false, 8});
    ASSERT_EQ(picture.GetSize(), wxSize(6, 4));
    EXPECT_EQ(0, std::memcmp(picture.GetData(), pixels.data(), pixels.size()));
}

TEST_F(LabelFileTest, ThinPicturesDrawWithoutReadingPastTheirPixels) {
    // One pixel wide or high, stretched, turned and mirrored: the smooth
    // stretch has no neighbour pixel to blend with.
    SampleLabelFile file;
    file.Header(1, "thin", "CDLBL_1");
    file.NoBackground();
    file.ObjectCount(2);
    SampleLabelFile::Geometry box;
    box.width = 80;
    box.height = 60;
    box.angle = 0.5;
    box.mirrorX = true;
    box.mirrorY = true;
    // A 1 x 8 and an 8 x 1 picture share the same stretched, turned, doubly mirrored box.
    file.PictureObject(box, SampleLabelFile::Picture{1, 8, 24, true, 4});
    file.PictureObject(box, SampleLabelFile::Picture{8, 1, 24, false, 6});
    file.Trailer(400, 300);
    Label label;
    ASSERT_TRUE(Load(label, file.Bytes()));

    // The back buffer matches the 320 x 240 canvas drawn into.
    editor->ResizeBackBuffer(wxSize(320, 240));
    wxBitmap canvas(320, 240);
    wxMemoryDC dc(canvas);
    // Both drawing paths are run; redrawNeeded is set before each pass so neither skips its work.
    for (const bool direct : {false, true}) {
        redrawNeeded = true;
        editor->Draw(&dc, direct);
    }
    // The bitmap is deselected from the DC before it is converted, as wxWidgets requires.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = canvas.ConvertToImage();
    // The second picture lies on top, across the box's centre.
    EXPECT_NE(wxColour(drawn.GetRed(100, 80), drawn.GetGreen(100, 80), drawn.GetBlue(100, 80)),
              *wxBLACK);
}

// --- damaged and hostile files ---------------------------------------------------------

struct Damage {
    std::string what;
    Bytes bytes;
    bool notALabelFile;  // the "ERROR" box is due
};

// Builds every damaged variant from the Rich sample or from a small header-only file, each tagged
// with whether the "ERROR" box is due.
std::vector<Damage> DamagedFiles() {
    std::vector<Damage> files;
    const SampleLabelFile rich = SampleLabelFile::Rich();

    // Cut short at every field and inside it (the trailer may be cut: it opens).
    const std::size_t trailer = rich.OffsetOf("canvas width");
    // Fields are taken in file order and the loop stops at the trailer. A cut landing within the
    // first 8 bytes counts as not a label file; any later cut must fail without a box.
    for (const SampleLabelFile::Field& field : rich.Fields()) {
        if (field.offset >= trailer) {
            break;
        }
        files.push_back({"cut at " + field.name, rich.Prefix(field.offset), field.offset < 8});
        files.push_back(
            {"cut inside " + field.name, rich.Prefix(field.offset + 1), field.offset + 1 < 8});
    }

    // Copies the sample and replaces one 32-bit field; such a file still begins like a label file,
    // so no box is expected.
    auto patched = [&](const std::string& what, const std::string& field, std::int32_t value) {
        SampleLabelFile copy = rich;
        copy.PatchInt32(field, value);
        files.push_back({what, copy.Bytes(), false});
    };
    auto patchedReal = [&](const std::string& what, const std::string& field, double value) {
        SampleLabelFile copy = rich;
        copy.PatchExt80(field, value);
        files.push_back({what, copy.Bytes(), false});
    };
    // A minimal file with no background and no objects, so only its type and form name can make it
    // fail.
    auto header = [&](const std::string& what, int type, const std::string& form) {
        SampleLabelFile file;
        file.Header(type, "bad", form);
        file.NoBackground();
        file.ObjectCount(0);
        file.Trailer(400, 300);
        files.push_back({what, file.Bytes(), false});
    };

    Bytes wrongMagic = rich.Bytes();
    // Byte 4 lies inside the magic and is overwritten.
    wrongMagic[4] = 'X';
    files.push_back({"wrong magic", wrongMagic, true});
    files.push_back({"empty file", {}, true});
    {
        SampleLabelFile file;
        // A magic string of 1 << 20 = 1,048,576 bytes.
        file.String("magic", std::string(1 << 20, 'V'));
        files.push_back({"huge magic", file.Bytes(), true});
    }
    patched("magic length of 2 GB", "magic", INT_MAX);
    // patched records such a file as not due a box, so the entry just pushed is flagged
    // afterwards.
    files.back().notALabelFile = true;

    header("type 7", 7, "CDLBL_1");
    header("type 0", 0, "CDLBL_1");
    header("negative type", -3, "CDLBL_1");
    header("form name without underscore", 1, "CDLBL1");
    header("form of another type", 1, "MINICDLBL_1");
    header("template the type lacks", 1, "CDLBL_3");
    header("template number written oddly", 1, "CDLBL_01");
    header("template number missing", 1, "CDLBL_");
    header("empty form name", 1, "");
    header("form name that is no kind key", 6, "WHATEVER_1");

    patched("name length of 2 GB", "name", INT_MAX);
    patched("negative name length", "name", -5);
    patched("form name length of 2 GB", "form", INT_MAX);
    patched("object kind 3", "object kind", 3);
    patched("object kind 0", "object kind", 0);
    patched("object count of 2 billion", "object count", INT_MAX);
    // The sample holds 3 objects, so a count of 4 runs past the end of the file.
    patched("more objects than the file holds", "object count", 4);
    patched("picture width 0", "picture width", 0);
    patched("negative picture width", "picture width", -16);
    // 65536 * 65536 = 4,294,967,296 pixels, beyond any 32-bit count before it is even multiplied
    // by 3.
    patched("picture of 65536 x 65536", "picture width", 65536);
    // 16 * 12 * 3 - 1 = 575, one byte short of the picture's pixels.
    patched("byte count that is not width x height x 3", "byte count", 16 * 12 * 3 - 1);
    patched("byte count of 2 GB", "byte count", INT_MAX);
    patched("text length of 2 GB", "text", INT_MAX);
    patched("face name length of 2 GB", "face name", INT_MAX);
    patched("negative box width", "width", -60);
    patched("box wider than any window", "width", INT_MAX);
    patchedReal("infinite angle", "angle", HUGE_VAL);
    patchedReal("NaN angle", "angle", std::numeric_limits<double>::quiet_NaN());
    patchedReal("infinite centre", "centre x", -HUGE_VAL);
    patchedReal("centre far off any canvas", "centre y", 1e300);
    {
        // A NaN as another writer might store it: all-ones exponent, significand set.
        SampleLabelFile copy = rich;
        copy.PatchExt80("angle", HUGE_VAL);
        Bytes bytes = copy.Bytes();
        // Offset 2 is the first significand byte, after the two sign-and-exponent bytes of the
        // big-endian layout; setting it to 0xC0 turns the infinity written above into a NaN.
        bytes[copy.OffsetOf("angle") + 2] = 0xC0;
        files.push_back({"NaN angle with payload", bytes, false});
    }
    return files;
}

TEST_F(LabelFileTest, DamagedFilesLoadNothingAndChangeNothing) {
    // What the user has open: a loaded label, shown by the editor.
    Label open;
    ASSERT_TRUE(Load(open, SampleLabelFile::Rich().Bytes()));
    const std::vector<LabelObject*> shown = Layer();
    // The middle object is selected, so any change to the selection during a failed load shows.
    selectedObject = shown[1];
    // The open label's bytes before any damaged load, to compare with at the end.
    const Bytes before = Save(open, open.GetName());

    for (const Damage& damage : DamagedFiles()) {
        SCOPED_TRACE(damage.what);
        boxes.clear();
        Label fresh;
        // A fresh label must stay in its default state: type 0, "No Name", no form and no objects.
        EXPECT_FALSE(Load(fresh, damage.bytes));
        EXPECT_EQ(fresh.GetType(), 0);
        EXPECT_EQ(fresh.GetName(), "No Name");
        EXPECT_EQ(fresh.GetForm(), nullptr);
        EXPECT_TRUE(fresh.GetObjects().empty());

        // Also into the open label itself.
        EXPECT_FALSE(Load(open, damage.bytes));
        EXPECT_EQ(Layer(), shown);
        EXPECT_EQ(List(open), shown);
        EXPECT_EQ(selectedObject, shown[1]);

        if (damage.notALabelFile) {
            // Two identical boxes are due, one for each of the two Load calls made on this damaged
            // file.
            EXPECT_EQ(boxes, std::vector<wxString>(2, "ERROR|" + kInvalidFormatText));
        } else {
            // gtest evaluates the streamed message only when the check fails, so front() is
            // reached only when boxes is not empty.
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
    }
    // After every damaged load, saving the open label must still give the bytes it gave before.
    EXPECT_EQ(Save(open, open.GetName()), before);
}

// --- saving that fails -----------------------------------------------------------------

TEST_F(LabelFileTest, LabelWithoutAFormIsNotSaved) {
    Label label;
    wxMemoryOutputStream out;
    // With no form set, Save must refuse even before it writes anything.
    EXPECT_FALSE(label.Save(out, "formless", wxSize(0, 0)));
}

TEST_F(LabelFileTest, SaveCutShortAnywhereReportsFailure) {
    Label label;
    ASSERT_TRUE(Load(label, SampleLabelFile::Rich().Bytes()));
    const Bytes whole = Save(label, label.GetName());
    // Every limit is below the full size, from nothing at all to one byte short, so each save must
    // report failure.
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{3}, std::size_t{40}, whole.size() / 3, whole.size() / 2,
          whole.size() - 5, whole.size() - 1}) {
        FullDiskStream out(limit);
        EXPECT_FALSE(label.Save(out, label.GetName(), wxSize(400, 300))) << limit;
    }
}

}  // namespace
