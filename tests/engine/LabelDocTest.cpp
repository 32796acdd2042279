// The label document and view on wx's document framework, with a recording
// stand-in for the frame, the canvas and the pages.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FakeDocumentHost.h"
#include "SampleLabelFile.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/EditCommand.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelFileLimits.h"
#include "engine/LabelView.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "platform/ErrorBox.h"
#include "resources/ResourceBundle.h"
#include "support/ChildProcess.h"
#include "support/ScopedFileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Each expected box is written as caption|text, the same form the handler set in SetUp records, so
// vectors of these compare directly with boxes.
const wxString kLoadingError = "Loading Error|Internal error!\nThe label couldn't be loaded!!";
const wxString kCouldNotOpen = "File error|Sorry, could not open this file.";
const wxString kSavingError = "Saving Error|Internal error!\nThe label couldn't be saved!!";
const wxString kDiskFull = "Saving Error|The label couldn't be saved!!\nThe disk is full.";

// Answers every save prompt with `answer` (wxID_YES, wxID_NO, wxID_CANCEL) and
// counts the prompts; no dialog is shown.
class PromptAnswer : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor tie the hook to a scope:
    // only prompts raised while the object lives are answered and counted.
    explicit PromptAnswer(int answer) : answer(answer) { Register(); }
    ~PromptAnswer() override { Unregister(); }
    int prompts = 0;

protected:
    // Returning an id other than wxID_NONE tells wx not to show the dialog and to use that id as
    // its result.
    int Enter(wxDialog*) override {
        ++prompts;
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    int answer;
};

// Any dialog nobody expected fails the test instead of waiting for a click.
class UnexpectedDialog : public wxModalDialogHook {
public:
    // The fixture holds one for the whole test, so a modal dialog that a test does not expect
    // fails that test instead of blocking it.
    UnexpectedDialog() { Register(); }
    ~UnexpectedDialog() override { Unregister(); }

protected:
    // Cancel is returned so that the code under test goes on as it would after a refused dialog.
    int Enter(wxDialog* dialog) override {
        ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// A command that changes nothing: it only has to be in the history.
class MarkCommand : public EditCommand {
public:
    // Both steps succeed and change nothing, so adding one only makes the history non-empty, and
    // the tests can then check that it gets emptied.
    bool Do() override { return true; }
    bool Undo() override { return true; }
};

// A file with one picture and one text, drawn on a canvas of the given size.
SampleLabelFile TwoObjects(const std::string& name, int type, const std::string& form,
                           int canvasWidth, int canvasHeight) {
    // The picture sits at (100, 50) with size 80 x 40. The text sits at (200, 150) with size 120 x
    // 60 and 20 points, and holds the label's name as its words. Trailer writes the canvas size
    // the file was saved on, and Open compares that size with the current canvas to scale the
    // objects.
    SampleLabelFile file;
    file.Header(type, name, form);
    file.NoBackground();
    file.ObjectCount(2);
    SampleLabelFile::Geometry picture;
    picture.centreX = 100.0;
    picture.centreY = 50.0;
    picture.width = 80;
    picture.height = 40;
    file.PictureObject(picture, SampleLabelFile::Picture{4, 4, 24, false, 2});
    SampleLabelFile::Geometry text;
    text.centreX = 200.0;
    text.centreY = 150.0;
    text.width = 120;
    text.height = 60;
    SampleLabelFile::Text words;
    words.text = name;
    words.pointSize = 20;
    file.TextObject(text, words);
    file.Trailer(canvasWidth, canvasHeight);
    return file;
}

// Each test gets its own folder, a new wxDocManager with the Labels template, a new
// FakeDocumentHost and an error-box handler that records each box. The editor globals
// commandHistory, selectedObject and currentDocument outlive single tests, so both SetUp and
// TearDown reset them.
class LabelDocTest : public testing::Test {
protected:
    // XRC handlers and the label templates load once for the suite, before any test builds a label
    // form.
    static void SetUpTestSuite() {
        wxXmlResource::Get()->InitAllHandlers();
        InitLabelTemplatesXrc();
    }

    void SetUp() override {
        // The process id and the test name keep the folders of concurrent runs and of different
        // tests apart, and a folder left by an earlier run is removed first.
        folder = fs::temp_directory_path() /
                 ("labeldoc-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        commandHistory.Clear();
        selectedObject = nullptr;
        currentDocument = nullptr;
        host = std::make_unique<FakeDocumentHost>();
        manager = new wxDocManager;
        // The view test raises this to 3 so that two documents can stay open side by side.
        manager->SetMaxDocsOpen(2);
        // The manager owns the template and deletes it with itself. The *.vlb filter is the one a
        // later test matches a copy's file name against.
        new wxDocTemplate(manager, "Labels", "*.vlb", "", "vlb", "Label Doc", "Label View",
                          CLASSINFO(LabelDoc), CLASSINFO(LabelView));
        // The previous handler is kept so that TearDown can put it back.
        previousHandler =
            platform::SetErrorBoxHandler([this](const wxString& caption, const wxString& text) {
                boxes.push_back(caption + "|" + text);
            });
    }

    void TearDown() override {
        // Every document is marked unmodified first, so that Clear(true) closes them without a
        // save prompt, which UnexpectedDialog would fail.
        for (wxDocument* doc : manager->GetDocumentsVector()) {
            doc->Modify(false);
        }
        manager->Clear(true);
        delete manager;
        platform::SetErrorBoxHandler(previousHandler);
        commandHistory.Clear();
        host.reset();
        selectedObject = nullptr;
        currentDocument = nullptr;
        fs::remove_all(folder);
    }

    wxString Path(const std::string& name) const { return (folder / name).string(); }

    wxString Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out((folder / name).string(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    // Reads a whole file as bytes. A missing file gives an empty vector, because the stream has
    // nothing to read.
    Bytes Read(const wxString& path) const {
        std::ifstream in(path.fn_str(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Sorted names in the test folder, used to check that a save, failed or not, leaves no extra
    // file behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    LabelDoc* Open(const wxString& path) {
        // wxDOC_SILENT opens the given path without asking for a name. The cast gives null if the
        // manager returns no document or something other than a LabelDoc.
        return wxDynamicCast(manager->CreateDocument(path, wxDOC_SILENT), LabelDoc);
    }

    // What the Labels page does for a new label of a type and template.
    LabelDoc* NewLabel(int type, const wxString& form) {
        // The form is set and the canvas prepared only after the manager has made and bound the
        // document.
        auto* doc = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
        if (doc) {
            doc->GetLabel().SetForm(type, *LblForm::FromResources(form));
            host->SetupCanvas(true);
        }
        return doc;
    }

    // The editor's object layer, topmost first.
    std::vector<LabelObject*> Layer() const {
        std::vector<LabelObject*> objects;
        // Layer 2 holds the label's objects, linked through next from the head.
        for (LabelObject* o = host->editor->GetLayerHead(2); o; o = o->next) {
            objects.push_back(o);
        }
        return objects;
    }

    static std::vector<LabelObject*> List(LabelDoc* doc) {
        const LabelObjectList& list = doc->GetLabel().GetObjects();
        return std::vector<LabelObject*>(list.begin(), list.end());
    }

    // The centre x of every object a file holds, bottom first.
    std::vector<double> CentresInFile(const wxString& path) {
        // A fresh Label and editor read the file, so the centres show what was written to disk,
        // not what an open document holds. The list runs topmost first, so the reverse walk gives
        // the objects bottom first.
        const Bytes bytes = Read(path);
        Label label;
        LabelEditor editor;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        std::vector<double> centres;
        if (label.Load(in, editor, host->canvas)) {
            for (auto it = label.GetObjects().rbegin(); it != label.GetObjects().rend(); ++it) {
                centres.push_back((*it)->centreX);
            }
        }
        label.GetObjects().clear();
        return centres;
    }

    // The boxes shown so far, one after the other.
    std::string ShownBoxes() const {
        // The boxes are joined with no separator, so that one string can carry them out of a child
        // process and a single box equals its caption|text constant.
        std::string shown;
        for (const wxString& box : boxes) {
            shown += box.utf8_string();
        }
        return shown;
    }

    fs::path folder;
    std::unique_ptr<FakeDocumentHost> host;
    wxDocManager* manager = nullptr;  // deleted in TearDown, with its templates
    std::vector<wxString> boxes;
    platform::ErrorBoxHandler previousHandler;
    // Being a member, the hook stays registered for the whole test.
    UnexpectedDialog unexpectedDialog;
};

// --- opening -------------------------------------------------------------------

TEST_F(LabelDocTest, OpenTakesTheTitleStoredInTheFileAndSwitchesTheWorkspace) {
    // The file's stored title differs from its file name, and the document and the frame title
    // must take the stored one.
    const wxString path = Write("renamed.vlb", SampleLabelFile::Rich().Bytes());
    // A command in the history and stale opened and openFailed flags let the test show that Open
    // empties the history, raises opened and lowers openFailed.
    commandHistory.Add(std::make_unique<MarkCommand>());
    host->opened = true;  // left over from an earlier open
    host->openFailed = true;

    LabelDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), wxString::FromUTF8("Caf\xC3\xA9 label"));
    EXPECT_EQ(host->frameTitle, wxString::FromUTF8("Calvenor V2.5 : Caf\xC3\xA9 label"));
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_TRUE(host->opened);
    EXPECT_FALSE(host->openFailed);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(commandHistory.GetCount(), 0);
    EXPECT_EQ(currentDocument, doc);
    EXPECT_EQ(host->canvasView, doc->GetFirstView());
    // The sample file holds three objects, and the document's list and the editor's layer must
    // hold the same pointers in the same order.
    EXPECT_EQ(Layer().size(), 3u);
    EXPECT_EQ(List(doc), Layer());
    EXPECT_TRUE(boxes.empty());

    const std::vector<std::string> expected = {
        "RepaintNow",
        "BusyCursor",
        "ArrowCursor",
        "ShowEditPage",
        "SetPrintPending true",
        "SetupCanvas false",
        "ResetInsertPosition",
        "SetSelectedObject none",
        "FillThemeList 6084",
        "SelectBackgroundGallery 6084",
        "RecordLabelType 6084 2",
        "FillLayoutList 6084",
        "SetTemplate 6084 1",
        "FreeLabels",
        "ResetCalibration",
        "SelectBackgroundTool",
    };
    // The check starts at the repaint and requires the calls to follow in exactly this order;
    // calls recorded before the repaint are not checked.
    auto from = std::find(host->calls.begin(), host->calls.end(), "RepaintNow");
    ASSERT_NE(from, host->calls.end());
    EXPECT_EQ(std::vector<std::string>(from, from + expected.size()), expected);
}

// The host remembers the type and template last shown. Opening the type 6084, template 2 file
// refills the theme and background galleries only when the type differs, and refills the layout
// list and calibration when the type or the template differs. In every case the remembered pair
// becomes the file's.
TEST_F(LabelDocTest, OnlyAChangedTypeOrTemplateRefillsThePages) {
    struct Case {
        int recordedType;
        int recordedTemplate;
        bool galleries;
        bool printPage;
    };
    const Case cases[] = {
        {6084, 2, false, false},  // the same label type and template
        {6084, 1, false, true},   // another template of the same type
        {6081, 2, true, true},    // another type
    };
    const wxString path = Write("rich.vlb", SampleLabelFile::Rich().Bytes());
    for (const Case& c : cases) {
        host->calls.clear();
        host->recordedTypeId = c.recordedType;
        host->recordedTemplate = c.recordedTemplate;
        host->editPageShown = true;
        LabelDoc* doc = Open(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_FALSE(host->Called("ShowEditPage"));
        EXPECT_EQ(host->Called("FillThemeList 6084"), c.galleries) << c.recordedType;
        EXPECT_EQ(host->Called("SelectBackgroundGallery 6084"), c.galleries);
        EXPECT_EQ(host->Called("FillLayoutList 6084"), c.printPage) << c.recordedTemplate;
        EXPECT_EQ(host->Called("ResetCalibration"), c.printPage);
        EXPECT_EQ(host->recordedTypeId, 6084);
        EXPECT_EQ(host->recordedTemplate, 2);
        EXPECT_TRUE(host->Called("SelectBackgroundTool"));
        doc->Modify(false);
        // Each case closes its document, so the next Open starts with no older document to close.
        manager->CloseDocuments(true);
    }
}

// The current canvas is 500 x 300. A file saved on 400 x 300 scales x by 500 / 400 = 1.25 and y by
// 1.0, so the picture's centre goes from 100 to 125 and its width from 80 to 100, and the text
// grows from 20 to 25 points. A zero or negative saved size, or a file that ends before the size,
// leaves the objects as saved.
TEST_F(LabelDocTest, ObjectsAreScaledFromTheSavedCanvasToTheCurrentOne) {
    struct Case {
        int savedWidth;
        int savedHeight;
        bool trailer;
        double pictureCentreX;
        int pictureWidth;
        int textPoints;
    };
    const Case cases[] = {
        {400, 300, true, 125.0, 100, 25},  // 400 -> 500 wide: 1.25 across, 1.0 down
        {0, 0, true, 100.0, 80, 20},       // written with no canvas picture: as saved
        {-5, 300, true, 100.0, 80, 20},    // damaged size: as saved
        {400, 300, false, 100.0, 80, 20},  // file ended before the size: as saved
    };
    host->canvasPictureSize = wxSize(500, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedWidth);
        SampleLabelFile file = TwoObjects("scaled", 1, "CDLBL_1", c.savedWidth, c.savedHeight);
        Bytes bytes = file.Bytes();
        if (!c.trailer) {
            // Only the bytes before the canvas width are kept, so the file ends before its
            // trailer.
            bytes = file.Prefix(file.OffsetOf("canvas width"));
        }
        LabelDoc* doc = Open(Write("scaled.vlb", bytes));
        ASSERT_NE(doc, nullptr);
        const std::vector<LabelObject*> objects = List(doc);
        ASSERT_EQ(objects.size(), 2u);
        // The list runs topmost first, so the text, written after the picture, comes first.
        auto* text = static_cast<TextObject*>(objects[0]);
        LabelObject* picture = objects[1];
        EXPECT_EQ(picture->centreX, c.pictureCentreX);
        EXPECT_EQ(picture->centreY, 50.0);
        EXPECT_EQ(picture->width, c.pictureWidth);
        EXPECT_EQ(picture->height, 40);
        EXPECT_EQ(text->font.GetPointSize(), c.textPoints);
        doc->Modify(false);
        manager->CloseDocuments(true);
    }
}

// One label stays open while broken files are opened over it. Each failure must raise openFailed,
// show its boxes in order, and leave the editor's layer, the current document, the frame title,
// the open document and that document's file untouched.
TEST_F(LabelDocTest, FailedOpenRaisesTheFailedFlagAndLeavesTheOpenDocument) {
    const wxString first = Write("first.vlb", TwoObjects("first", 1, "CDLBL_1", 400, 300).Bytes());
    LabelDoc* open = Open(first);
    ASSERT_NE(open, nullptr);
    const std::vector<LabelObject*> shown = Layer();
    const wxString title = host->frameTitle;

    struct Case {
        std::string what;
        Bytes bytes;
        std::vector<wxString> boxes;
    };
    SampleLabelFile badKind = TwoObjects("bad", 1, "CDLBL_1", 400, 300);
    // The picture's kind field is set to 3, a value the reader refuses, so the failure comes
    // part-way through the objects.
    badKind.PatchInt32("object kind", 3);
    Bytes notALabel = {'h', 'e', 'l', 'l', 'o'};
    const Case cases[] = {
        {"object kind 3", badKind.Bytes(), {kLoadingError, kCouldNotOpen}},
        {"not a label file",
         notALabel,
         {wxString::FromUTF8("ERROR|Invalid Label format!\nThe label couldn\xC2\xB4t be loaded!!"),
          kLoadingError, kCouldNotOpen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        host->opened = true;  // left over from an earlier open
        LabelDoc* failed = Open(Write("bad.vlb", c.bytes));
        ASSERT_NE(failed, nullptr);  // the frame discards it
        EXPECT_TRUE(host->openFailed);
        EXPECT_FALSE(host->opened);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Layer(), shown);
        EXPECT_EQ(List(open), shown);
        EXPECT_EQ(currentDocument, open);
        EXPECT_EQ(host->frameTitle, title);
        EXPECT_TRUE(manager->GetDocuments().Member(open));
        failed->Modify(false);
        manager->CloseDocument(failed, true);
    }
    // The first file still reads back with centres 100 and 200, so none of the failed opens wrote
    // over it.
    EXPECT_EQ(CentresInFile(first), (std::vector<double>{100.0, 200.0}));
}

// A file that does not exist gives only the could-not-open box and raises the failed flag.
TEST_F(LabelDocTest, MissingFileRaisesTheFailedFlag) {
    boxes.clear();
    LabelDoc* doc = Open(Path("nowhere.vlb"));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(host->openFailed);
    EXPECT_FALSE(host->opened);
    EXPECT_EQ(boxes, std::vector<wxString>{kCouldNotOpen});
}

// --- the older document, closed or kept, after an open --------------------------------

class OlderDocumentTest : public LabelDocTest {
protected:
    // Opens a.vlb, moves its picture by 7 pixels (unsaved), then opens b.vlb
    // with the prompt for a.vlb answered by `answer`.
    void OpenOverModified(int answer) {
        // b has a different type and form from a, so opening it also moves the editor to another
        // label.
        pathA = Write("a.vlb", TwoObjects("a", 1, "CDLBL_1", 400, 300).Bytes());
        pathB = Write("b.vlb", TwoObjects("b", 2, "MINICDLBL_1", 400, 300).Bytes());
        a = Open(pathA);
        ASSERT_NE(a, nullptr);
        // List(a)[1] is the picture, the bottom object. Moving it by 7 means a saved a reads back
        // as 107 and 200.
        List(a)[1]->centreX += 7;
        a->Modify(true);
        // The bytes are taken before b opens, so the tests can tell whether a's file was written.
        fileA = Read(pathA);

        // The hook answers the one prompt to save a and counts it.
        PromptAnswer prompt(answer);
        b = Open(pathB);
        ASSERT_NE(b, nullptr);
        prompts = prompt.prompts;
        // The editor shows b, whatever became of a.
        EXPECT_EQ(List(b), Layer());
        EXPECT_EQ(currentDocument, b);
    }

    wxString pathA;
    wxString pathB;
    LabelDoc* a = nullptr;
    LabelDoc* b = nullptr;
    Bytes fileA;
    int prompts = 0;
};

// With a unmodified, opening b must close a without a prompt; UnexpectedDialog fails the test if
// one appears.
TEST_F(LabelDocTest, OpeningOverAnUnmodifiedDocumentClosesItWithoutAsking) {
    LabelDoc* a = Open(Write("a.vlb", TwoObjects("a", 1, "CDLBL_1", 400, 300).Bytes()));
    ASSERT_NE(a, nullptr);
    // Reading b's texts must not mark a modified (that would ask to save it).
    LabelDoc* b = Open(Write("b.vlb", SampleLabelFile::Rich().Bytes()));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsModified());
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager->GetDocuments().GetFirst()->GetData(), b);
    EXPECT_EQ(host->canvasView, b->GetFirstView());
}

// Cancel keeps a open and modified next to b. a still owns its objects and none of them is on the
// editor's layer, yet a later Save writes the moved picture.
TEST_F(OlderDocumentTest, CancelledPromptKeepsTheOlderDocumentWhole) {
    OpenOverModified(wxID_CANCEL);
    EXPECT_EQ(prompts, 1);
    ASSERT_EQ(manager->GetDocuments().GetCount(), 2u);
    EXPECT_TRUE(a->IsModified());
    EXPECT_TRUE(a->KeepsOwnObjects());
    EXPECT_EQ(Read(pathA), fileA);
    const std::vector<LabelObject*> shown = Layer();
    for (LabelObject* kept : List(a)) {
        EXPECT_EQ(std::find(shown.begin(), shown.end(), kept), shown.end());
    }
    // Saved later (at exit, say), it writes what the user made.
    ASSERT_TRUE(a->Save());
    EXPECT_EQ(CentresInFile(pathA), (std::vector<double>{107.0, 200.0}));
    EXPECT_TRUE(boxes.empty());
}

// Yes writes a with the moved picture and then closes it, leaving only b, which is bound to the
// canvas.
TEST_F(OlderDocumentTest, PromptAnsweredYesSavesTheOlderDocumentWholeThenClosesIt) {
    OpenOverModified(wxID_YES);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager->GetDocuments().GetFirst()->GetData(), b);
    EXPECT_EQ(CentresInFile(pathA), (std::vector<double>{107.0, 200.0}));
    EXPECT_EQ(host->canvasView, b->GetFirstView());
}

// No closes a without writing, so its file is byte for byte what it was before.
TEST_F(OlderDocumentTest, PromptAnsweredNoClosesTheOlderDocumentUnsaved) {
    OpenOverModified(wxID_NO);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(Read(pathA), fileA);
}

// Cancel keeps a with its own objects, and since nothing in a was moved, saving a writes centres
// 100 and 200. Either way the new label becomes current, the history is emptied and the layer
// starts empty.
TEST_F(LabelDocTest, NewLabelClosesTheOlderDocumentOrLetsItKeepItsObjects) {
    const wxString pathA = Write("a.vlb", TwoObjects("a", 1, "CDLBL_1", 400, 300).Bytes());
    for (const int answer : {wxID_NO, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        LabelDoc* a = Open(pathA);
        ASSERT_NE(a, nullptr);
        a->Modify(true);
        PromptAnswer prompt(answer);
        commandHistory.Add(std::make_unique<MarkCommand>());
        LabelDoc* fresh = NewLabel(3, "BCCDLBL_1");
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(prompt.prompts, 1);
        EXPECT_EQ(currentDocument, fresh);
        EXPECT_EQ(commandHistory.GetCount(), 0);
        EXPECT_TRUE(Layer().empty());
        EXPECT_EQ(host->frameTitle, "Calvenor V2.5 : " + fresh->GetTitle());
        if (answer == wxID_NO) {
            EXPECT_FALSE(manager->GetDocuments().Member(a));
        } else {
            ASSERT_TRUE(manager->GetDocuments().Member(a));
            // The canvas dropped a's objects; a still has its own.
            EXPECT_TRUE(a->KeepsOwnObjects());
            EXPECT_EQ(List(a).size(), 2u);
            ASSERT_TRUE(a->Save());
            EXPECT_EQ(CentresInFile(pathA), (std::vector<double>{100.0, 200.0}));
        }
        // Every document is unmarked so that closing them raises no prompt.
        for (wxDocument* doc : manager->GetDocumentsVector()) {
            doc->Modify(false);
        }
        manager->CloseDocuments(true);
    }
}

// --- saving -----------------------------------------------------------------------

TEST_F(LabelDocTest, SaveWritesTheTitleAsNameAndMarksTheDocumentSaved) {
    const wxString path =
        Write("label.vlb", TwoObjects("kept name", 1, "CDLBL_1", 400, 300).Bytes());
    LabelDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // List(doc)[0] is the text, so the centres read back bottom first are 100 and then 222.
    List(doc)[0]->centreX = 222.0;
    doc->Modify(true);
    ASSERT_TRUE(doc->Save());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(host->frameTitle, "Calvenor V2.5 : kept name");
    EXPECT_EQ(CentresInFile(path), (std::vector<double>{100.0, 222.0}));
    // Only label.vlb remains, so the save left no temporary file in the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});

    // Under a new name the file's name becomes the title and the stored name.
    const wxString other = Path("other.vlb");
    // A save to another path turns the file's name into the document's title and into the name
    // stored in the file.
    ASSERT_TRUE(doc->OnSaveDocument(other));
    EXPECT_EQ(doc->GetTitle(), "other.vlb");
    EXPECT_EQ(host->frameTitle, "Calvenor V2.5 : other.vlb");
    Label reread;
    LabelEditor editor;
    const Bytes bytes = Read(other);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(reread.Load(in, editor, host->canvas));
    EXPECT_EQ(reread.GetName(), "other.vlb");
    // The list is emptied before reread goes out of scope.
    reread.GetObjects().clear();
}

TEST_F(LabelDocTest, FailedSaveKeepsTheOldFileAndTheModifiedMark) {
    // The old file's 100000 bytes let any partial write over it show up in the comparison with
    // old.
    const wxString path = Write("label.vlb", Bytes(100000, 'o'));
    const Bytes old = Read(path);

    // A label without a form (its open failed before the form was read).
    LabelDoc* formless = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
    ASSERT_NE(formless, nullptr);
    formless->Modify(true);
    // A document with no form must refuse the save with the internal error and keep its modified
    // mark, with the old file untouched and no other entry left.
    EXPECT_FALSE(formless->OnSaveDocument(path));
    EXPECT_TRUE(formless->IsModified());
    EXPECT_EQ(boxes, std::vector<wxString>{kSavingError});
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
    formless->Modify(false);

    // A full disk: the size limit lets the first few bytes through only.
    LabelDoc* doc = NewLabel(1, "CDLBL_1");
    ASSERT_NE(doc, nullptr);
    // A 400 x 400 background picture makes the record far larger than the 4096 limit, so the write
    // runs out part-way through.
    BackgroundObject carrier;
    const wxBitmap big(wxImage(400, 400));
    carrier.SetPicture(&big);
    doc->GetLabel().SetBackgroundPicture(carrier);
    doc->Modify(true);
    boxes.clear();
    bool saved = true;
    {
        // The limit is lifted when the scope ends, before the checks read any file.
        ScopedFileSizeLimit full(4096);
        ASSERT_TRUE(full.IsActive());
        saved = doc->OnSaveDocument(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(boxes, std::vector<wxString>{kDiskFull});
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

// A new label's file that cannot even be made says why, as a full disk's
// does: here a file system with no inode left, mounted where only the saving
// process sees it.
TEST_F(LabelDocTest, ASaveWithNoFileLeftToMakeSaysTheDiskIsFull) {
    // The save runs in a child process that gets its own mount namespace. Remounting the root as
    // private keeps the one-inode tmpfs from reaching the parent, and AnswerFromChild brings back
    // the string the child returns.
    LabelDoc* doc = NewLabel(1, "CDLBL_1");
    ASSERT_NE(doc, nullptr);
    const fs::path full = folder / "full";
    fs::create_directories(full);
    const std::string answer = AnswerFromChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=1m,nr_inodes=1") != 0) {
            return "no file system of its own: " + std::string(std::strerror(errno));
        }
        // Its folder is its one inode.
        if (::mkdir((full / "probe").c_str(), 0700) == 0 || errno != ENOSPC) {
            return std::string("inodes left");
        }
        doc->Modify(true);
        doc->OnSaveDocument((full / "label.vlb").string());
        return ShownBoxes();
    });
    // Without the rights to make a namespace or to mount, the test is skipped instead of failed.
    if (answer.rfind("no file system", 0) == 0) {
        GTEST_SKIP() << answer;
    }
    EXPECT_EQ(answer, kDiskFull);
}

// Where a label is written in place, a copy of its old contents left by a
// stopped save stops the next save, which names it and leaves it alone; the
// user's own backup beside the label is no such copy and stops nothing.
TEST_F(LabelDocTest, ASaveThatFindsAStoppedSavesCopyNamesItAndKeepsIt) {
    // Running as root lets the test give files to another user and run the save as that user.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const Bytes old = TwoObjects("old", 1, "CDLBL_1", 400, 300).Bytes();
    Bytes kept = old;
    // Flipping the last bit makes the copy differ from the label, so any write to the copy, or any
    // restore from it, would show.
    kept.back() ^= 1;
    const struct {
        const char* what;
        std::string name;
        bool stopsTheSave;
    } cases[] = {
        {"the user's backup", "label.vlb~", false},
        {"a stopped save's copy", "label.vlb.calvenor-old.vlb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // The folder is emptied at the start of each case, so one case's files cannot affect the
        // next.
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        LabelDoc* doc = NewLabel(1, "CDLBL_1");
        ASSERT_NE(doc, nullptr);
        // The user's own label in the administrator's group: a rename would
        // hand it to the user's group, so it is written in place.
        const wxString path = Write("label.vlb", old);
        const wxString copy = Write(c.name, kept);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, 0), 0);
        ASSERT_EQ(::chown(path.fn_str(), kNobody, 0), 0);
        // The copy gets its own group and mode 0600, so only its owner may read it.
        ASSERT_EQ(::chown(copy.fn_str(), kNobody, kNoGroup), 0);
        ASSERT_EQ(::chmod(copy.fn_str(), 0600), 0);
        // AsNobody runs the save as the user nobody and returns "unreachable" when that user
        // cannot enter the folder.
        const std::string answer = AsNobody(folder, [&] {
            doc->Modify(true);
            doc->OnSaveDocument(path);
            return ShownBoxes();
        });
        if (answer == "unreachable") {
            GTEST_SKIP() << "the user nobody cannot reach " << folder;
        }
        if (c.stopsTheSave) {
            EXPECT_EQ(answer,
                      "Saving Error|The label couldn't be saved!!\nA save that was stopped may "
                      "have left the label's old contents in \"" +
                          copy.utf8_string() +
                          "\". Look at that file, then move it away to save the label.");
            EXPECT_EQ(Read(path), old);
        } else {
            EXPECT_EQ(answer, "");
            // The backup case saves normally: the label changes, and only the label and the backup
            // remain.
            EXPECT_NE(Read(path), old);
            EXPECT_EQ(Entries(), (std::vector<std::string>{"label.vlb", c.name}));
        }
        // In both cases the copy is left byte for byte as it was.
        EXPECT_EQ(Read(copy), kept);
        doc->Modify(false);
        manager->CloseDocument(doc, true);
    }
}

// A label written in place whose folder and cache folder are both closed to
// the user is not saved, and the user hears which folder refused the copy of
// its old contents.
TEST_F(LabelDocTest, ASaveThatCannotKeepTheOldContentsNamesTheFolderThatRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    LabelDoc* doc = NewLabel(1, "CDLBL_1");
    ASSERT_NE(doc, nullptr);
    const Bytes old = TwoObjects("old", 1, "CDLBL_1", 400, 300).Bytes();
    const wxString path = Write("label.vlb", old);
    ASSERT_EQ(::chown(path.fn_str(), kNobody, 0), 0);
    const fs::path cache = folder / "cache";
    // XDG_CACHE_HOME below points the copy into this folder, which nobody may not write, just as
    // nobody may not write the label's folder. The box must then name the folder under the cache
    // where the copy could not be made.
    fs::create_directories(cache);  // the administrator's, as the label's folder
    const std::string answer = AsNobody(folder, [&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        doc->Modify(true);
        doc->OnSaveDocument(path);
        return ShownBoxes();
    });
    if (answer == "unreachable") {
        GTEST_SKIP() << "the user nobody cannot reach " << folder;
    }
    EXPECT_EQ(answer,
              "Saving Error|The label couldn't be saved!!\nPermission denied.\nThe label must be "
              "written over where it is, and its old contents could not be kept first in \"" +
                  (cache / "calvenor").string() + "\".");
    // The refused save leaves the label as it was.
    EXPECT_EQ(Read(path), old);
}

// A save stopped while it wrote the label over in place leaves a label that
// does not open and a copy of its old contents: the failed open names the
// copy, which File > Open lists and opens as a label. A file that only has a
// copy's name is not named.
TEST_F(LabelDocTest, ALabelThatDoesNotOpenNamesTheCopyAStoppedSaveKept) {
    const Bytes old = TwoObjects("old", 1, "CDLBL_1", 400, 300).Bytes();
    // The label holds the first half of updated's bytes, as a save stopped part-way would leave
    // it. With the copy at mode 0600 the loading error names it; the same name at mode 0644 is not
    // taken for a copy.
    const Bytes updated = TwoObjects("updated", 1, "CDLBL_1", 400, 300).Bytes();
    // Stopped half-way through the new bytes, where they were longer.
    const Bytes mixed(updated.begin(),
                      updated.begin() + static_cast<std::ptrdiff_t>(updated.size() / 2));
    const std::string copyName = "label.vlb.calvenor-old.vlb";
    const struct {
        const char* what;
        mode_t copyMode;
        bool named;
    } cases[] = {
        {"a stopped save's copy", 0600, true},
        {"a file others may read", 0644, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const wxString path = Write("label.vlb", mixed);
        const wxString copy = Write(copyName, old);
        ASSERT_EQ(::chmod(copy.fn_str(), c.copyMode), 0);

        LabelDoc* failed = Open(path);
        ASSERT_NE(failed, nullptr);  // the frame discards it
        EXPECT_TRUE(host->openFailed);
        const wxString named =
            c.named ? "\nA save that was stopped kept the label's old contents in \"" + copy +
                          "\": open that file to get them back."
                    : wxString();
        EXPECT_EQ(boxes, (std::vector<wxString>{kLoadingError + named, kCouldNotOpen}));
        failed->Modify(false);
        manager->CloseDocument(failed, true);
    }

    // The open dialog lists the copy (the label's filter, not a hidden file)
    // and the copy opens as the label it was.
    const wxString filter =
        static_cast<wxDocTemplate*>(manager->GetTemplates().GetFirst()->GetData())->GetFileFilter();
    EXPECT_TRUE(wxMatchWild(filter, copyName));
    EXPECT_NE(copyName[0], '.');
    boxes.clear();
    LabelDoc* opened = Open(Path(copyName));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(host->opened);
    EXPECT_EQ(boxes, std::vector<wxString>{});
    // Opened, the copy is the old label, with its stored title and its two objects.
    EXPECT_EQ(opened->GetTitle(), "old");
    EXPECT_EQ(List(opened).size(), 2u);
}

// SaveObject reports failure through the stream: a document with no form leaves the stream not
// good and shows the saving error. A document with a form leaves the stream good and writes the
// eight header bytes checked below.
TEST_F(LabelDocTest, SaveObjectFailsTheStreamUnlessTheLabelWasWritten) {
    LabelDoc* formless = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
    ASSERT_NE(formless, nullptr);
    std::ostringstream refused;
    formless->SaveObject(refused);
    EXPECT_FALSE(refused.good());
    EXPECT_EQ(boxes, std::vector<wxString>{kSavingError});

    LabelDoc* doc = NewLabel(1, "CDLBL_1");
    ASSERT_NE(doc, nullptr);
    std::ostringstream written;
    doc->SaveObject(written);
    EXPECT_TRUE(written.good());
    EXPECT_EQ(written.str().substr(0, 8), std::string("\x04\0\0\0VKL3", 8));
}

TEST_F(LabelDocTest, SavedThenOpenedLabelKeepsItsObjects) {
    LabelDoc* made = NewLabel(6, "CDSIDELBL_4");
    ASSERT_NE(made, nullptr);
    auto* text = new TextObject(wxString::FromUTF8("Stra\xC3\x9F"
                                                   "e"),
                                host->canvas, -1, wxPoint(80, 20), wxSize(120, 30));
    // The label hands out the object's id, and the editor's layer gets the same object, so the
    // label and the editor hold the same objects.
    text->id = made->GetLabel().AddObject(text);
    host->editor->AddObject(2, text, nullptr);
    const wxString path = Path("made.vlb");
    ASSERT_TRUE(made->OnSaveDocument(path));
    // The manager would only bring an open document forward again.
    manager->CloseDocuments(true);

    LabelDoc* opened = Open(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(List(opened).size(), 1u);
    EXPECT_EQ(static_cast<TextObject*>(List(opened)[0])->GetText(),
              wxString::FromUTF8("Stra\xC3\x9F"
                                 "e"));
    EXPECT_EQ(opened->GetLabel().GetType(), 6);
    // Saved and opened again, the text keeps its non-ASCII letter, the label keeps type 6, and the
    // host records template 4.
    EXPECT_EQ(host->recordedTemplate, 4);
}

// --- the limits the reader, the writer and the editor share ---------------------

// A label at a limit saves and opens again identical; one past it is not
// saved at all (the old file and the modified mark stay), with the limit named.
TEST_F(LabelDocTest, LabelsAtEveryLimitOpenAgainAndNonePastOneIsSaved) {
    using namespace LabelFileLimits;
    // Two-byte letters, so the byte limit falls inside a letter's room.
    const auto text = [](std::size_t bytes) {
        // Builds a string whose UTF-8 size is exactly bytes. It adds one two-byte letter at a
        // time, puts a two-byte newline and space in place of every 64th letter, and ends with a
        // one-byte x when bytes is odd.
        wxString t;
        for (std::size_t i = 0; i + 2 <= bytes; i += 2) {
            t += (i % 128 == 126) ? wxString("\n ") : wxString::FromUTF8("\xC3\xA9");
        }
        return bytes % 2 ? t + "x" : t;
    };
    const struct {
        const char* what;
        int objects;
        std::size_t textBytes;  // one text object of this many bytes, when not 0
        wxSize picture;         // one picture of this size, when not empty
        bool saves;
    } cases[] = {
        {"objects at the limit", kMaxObjects, 0, wxSize(), true},
        {"objects past the limit", kMaxObjects + 1, 0, wxSize(), false},
        {"text just under the limit", 1, kMaxTextBytes - 1, wxSize(), true},
        {"text at the limit", 1, kMaxTextBytes, wxSize(), true},
        {"text past the limit", 1, kMaxTextBytes + 1, wxSize(), false},
        {"widest picture", 1, 0, wxSize(kMaxPictureSide, 1), true},
        {"tallest picture", 1, 0, wxSize(1, kMaxPictureSide), true},
        {"too wide a picture", 1, 0, wxSize(kMaxPictureSide + 1, 1), false},
        {"too tall a picture", 1, 0, wxSize(2, kMaxPictureSide + 1), false},
    };
    fs::create_directories(folder / "again");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LabelDoc* doc = NewLabel(1, "CDLBL_1");
        ASSERT_NE(doc, nullptr);
        for (int i = 0; i < c.objects; ++i) {
            LabelObject* object = nullptr;
            if (i == 0 && c.textBytes > 0) {
                object = new TextObject(text(c.textBytes), host->canvas, -1, wxPoint(80, 20),
                                        wxSize(120, 30));
                // The check confirms the text was built at exactly the byte count the case names
                // before the save is tried.
                ASSERT_EQ(TextBytes(static_cast<TextObject*>(object)->GetText()), c.textBytes);
            } else if (i == 0 && c.picture.x > 0) {
                object = new ImageObject(wxBitmap(wxImage(c.picture)));
            } else {
                object = new ImageObject(wxBitmap(wxImage(2, 2)));
            }
            object->id = doc->GetLabel().AddObject(object);
            host->editor->AddObject(2, object, nullptr);
        }
        const wxString path = Path("label.vlb");
        // A three-byte old file lets a refused save show that nothing was written over it.
        Write("label.vlb", Bytes{'o', 'l', 'd'});
        doc->Modify(true);
        boxes.clear();
        ASSERT_EQ(doc->OnSaveDocument(path), c.saves);
        if (!c.saves) {
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(Read(path), (Bytes{'o', 'l', 'd'}));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].StartsWith("Saving Error|The label couldn't be saved!!\n"))
                << boxes[0];
            // The folder holds only "again" and the untouched label, so the refused save left no
            // partial file.
            EXPECT_EQ(Entries(), (std::vector<std::string>{"again", "label.vlb"}));
            doc->Modify(false);
            manager->CloseDocuments(true);
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        const Bytes saved = Read(path);
        manager->CloseDocuments(true);
        LabelDoc* opened = Open(path);
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(host->openFailed);
        ASSERT_EQ(List(opened).size(), static_cast<std::size_t>(c.objects));
        // Saving the opened label to a second path must give the same bytes, so an open and a save
        // at the limit lose nothing.
        const wxString again = (folder / "again" / "label.vlb").string();
        ASSERT_TRUE(opened->OnSaveDocument(again));
        EXPECT_TRUE(Read(again) == saved);
        manager->CloseDocuments(true);
    }
}

// --- the view --------------------------------------------------------------------

TEST_F(LabelDocTest, ClosingAViewUnbindsTheCanvasOnlyFromItself) {
    // Each new view binds the canvas to itself. Closing a view unbinds the canvas only if that
    // view still holds it, and a closed view keeps its frame but drops its canvas.
    LabelDoc* first = NewLabel(1, "CDLBL_1");
    ASSERT_NE(first, nullptr);
    auto* firstView = static_cast<LabelView*>(first->GetFirstView());
    EXPECT_EQ(host->canvasView, firstView);
    EXPECT_EQ(firstView->canvas, host->canvas);
    EXPECT_EQ(firstView->frame, host->frame);
    EXPECT_EQ(firstView->GetFrame(), host->frame);

    // Two documents: the manager's limit is reached only by a third.
    manager->SetMaxDocsOpen(3);
    LabelDoc* second = NewLabel(1, "CDLBL_2");
    auto* secondView = static_cast<LabelView*>(second->GetFirstView());
    EXPECT_EQ(host->canvasView, secondView);

    ASSERT_TRUE(firstView->Close());
    EXPECT_EQ(host->canvasView, secondView);
    EXPECT_EQ(firstView->canvas, nullptr);

    ASSERT_TRUE(secondView->Close());
    EXPECT_EQ(host->canvasView, nullptr);
    EXPECT_EQ(secondView->canvas, nullptr);
    EXPECT_EQ(secondView->frame, host->frame);
}

// Closing every document must clear the global currentDocument and the host's canvas view, so
// neither still points at the deleted document.
TEST_F(LabelDocTest, DeletedDocumentIsNoLongerTheCurrentOne) {
    LabelDoc* doc = NewLabel(1, "CDLBL_1");
    ASSERT_EQ(currentDocument, doc);
    manager->CloseDocuments(true);
    EXPECT_EQ(currentDocument, nullptr);
    EXPECT_EQ(host->canvasView, nullptr);
}

}  // namespace
