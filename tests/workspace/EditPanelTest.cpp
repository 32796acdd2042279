// The Edit page on the running program: galleries, thumbnails, inserting
// pictures from files and the gallery, undo and redo of each, the gallery
// tool bar across sub-modes, the view buttons and the relays to the canvas.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/quantize.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/BasicDocFrame.h"
#include "app/LabelApp.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/LabelDoc.h"
#include "engine/LblForm.h"
#include "engine/PictureFile.h"
#include "platform/ErrorBox.h"
#include "tests/support/EventPump.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicToolBar.h"
#include "workspace/EditPanel.h"
#include "workspace/GalleryCatalogue.h"
#include "workspace/GalleryThumbnails.h"
#include "workspace/LabelWindow.h"
#include "workspace/TextFormatToolBar.h"
#include "workspace/ThumbnailLoader.h"
#include "workspace/TopBarPanel.h"

namespace {

// The generic error as the handler set up in SetUp records it, caption and text joined by "|".
// Tests compare whole strings against it.
const wxString kFileError = "File Error|Invalid Graphic File Format!\nCould not load image file!";
// Ends at the newline and is matched with StartsWith, so any detail the program adds after it is
// not checked.
const wxString kTooLarge = "File Error|The picture is too large!\n";
const wxString kTooSlow = "File Error|The picture takes too long to load!\n";

// Five passes, so that events posted by handlers during one pass are handled by a later one.
// Passing true keeps a nested call from failing while a yield is already under way.
void Yield() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
    }
}

// SamePixels and the per-pixel checks work on wxImage data, so each bitmap is converted first.
wxImage Pixels(const wxBitmap& bitmap) {
    return bitmap.ConvertToImage();
}

using testsupport::BigEndian32;
using testsupport::GifOf;
using testsupport::PngChunk;
using testsupport::Repainted;
using testsupport::SamePixels;
using testsupport::WaitUntil;

// A picture with a pattern that survives lossless formats exactly.
wxImage Pattern(int w, int h, bool alpha) {
    // Red is x * 7 kept to 8 bits and green is y * 5: at x = 37, red is 259 & 0xff = 3. Blue is
    // 200 on the left half and 40 on the right; for a width of 300 the left half is x < 150.
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, (x * 7) & 0xff, (y * 5) & 0xff, x < w / 2 ? 200 : 40);
        }
    }
    // The alpha plane makes rows y < h / 2 fully transparent and the rest opaque. The tests expect
    // this to give the held picture a mask.
    if (alpha) {
        image.InitAlpha();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.SetAlpha(x, y, y < h / 2 ? 0 : 255);  // top half transparent
            }
        }
    }
    return image;
}

// Each test gets the running program's frame, its Edit page and canvas, error boxes collected
// instead of shown, a file chooser answered from chosenPath and a fresh temporary folder. TearDown
// undoes these in reverse order.
class EditPanelTest : public testing::Test {
protected:
    void SetUp() override {
        frame = &StartProgram();
        page = frame->GetEditPage();
        canvas = page->GetLabelWindow();
        manager = wxGetApp().GetDocManager();
        // The previous handler is kept so TearDown can put it back. Until then every error box
        // becomes one "caption|text" entry that tests can count and compare.
        previousErrorBox =
            platform::SetErrorBoxHandler([this](const wxString& caption, const wxString& text) {
                errorBoxes.push_back(caption + "|" + text);
            });
        // An empty chosenPath stands for the user cancelling: the chooser then returns false and
        // leaves *path untouched.
        previousChooser = EditPanel::SetFileChooser([this](wxWindow*, wxString* path) {
            if (chosenPath.empty()) {
                return false;
            }
            *path = chosenPath;
            return true;
        });
        // CreateTempFileName reserves a unique name by creating a file. Removing that file and
        // making a directory of the same name gives a folder no other run uses.
        folder = wxFileName::CreateTempFileName("editpanel");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }

    void TearDown() override {
        // Clearing the modified flag first lets CloseDocuments(true) close every document without
        // a save question.
        for (wxDocument* doc : manager->GetDocumentsVector()) {
            doc->Modify(false);
        }
        manager->CloseDocuments(true);
        EditPanel::SetFileChooser(previousChooser);
        platform::SetErrorBoxHandler(previousErrorBox);
        // Removed recursively, since tests leave their picture files in it.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        // Lets window deletions and events posted during closing finish before the next test
        // starts.
        Yield();
    }

    // What the Labels page does for a new label: a document, the form, the
    // canvas, the galleries for its shape and the background sub-mode.
    LabelDoc* NewLabel(int typeId, const wxString& form) {
        // Earlier labels go without a save question.
        for (wxDocument* doc : manager->GetDocumentsVector()) {
            doc->Modify(false);
        }
        // wxDynamicCast yields null when the manager makes anything other than a LabelDoc; the
        // caller then fails its ASSERT_TRUE.
        auto* doc = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
        if (!doc) {
            return nullptr;
        }
        // The form is given the type counted from ID_LABEL_TYPE_BASE: ID_LABEL_TYPE_BASE + 4
        // becomes type 4.
        doc->GetLabel().SetForm(typeId - ID_LABEL_TYPE_BASE, *LblForm::FromResources(form));
        canvas->SetupCanvas(true);
        page->RecordLabelType(typeId, 1);
        page->FillThemeList(typeId);
        page->SelectBackgroundGallery(typeId);
        ChooseSubMode(ID_TOOL_BACKGROUND);
        // Setting up the label may record commands and mark the document. Clearing both lets every
        // test count commands and changes from zero.
        commandHistory.Clear();
        doc->Modify(false);
        return doc;
    }

    // The top bar's sub-mode switch, as the user's click on its tool.
    void ChooseSubMode(int id) {
        TopBarPanel* topBar = frame->GetTopBar();
        if (topBar && topBar->GetSubModeButton(id)) {
            topBar->SelectSubModeButton(id);
        } else {
            // The same steps as the top bar's switch.
            const int content = id == ID_TOOL_TEXT ? galleryContent : id;
            page->SetTool(id);
            page->ShowGallery(id);
            if (content != galleryContent) {
                // -1 asks for the clip-art themes, which no label shape has; every other content
                // fills the list for the current label type.
                page->FillThemeList(content == ID_TOOL_IMAGE ? -1 : page->GetLabelType());
            }
            page->SetCurrentGallery(content);
            // The globals are updated only after the comparison above, which needs the old
            // galleryContent.
            currentEditMode = id;
            galleryContent = content;
            if (id != ID_TOOL_TEXT) {
                // Text has no theme list in view, so no theme is shown for it.
                page->ShowTheme(ThemeList()->GetSelection());
            }
        }
        // The sub-mode handlers post events of their own, and the checks that follow need them
        // handled.
        Yield();
    }

    wxListBox* ThemeList() const {
        return wxStaticCast(wxWindow::FindWindowById(ID_THEME_LIST, page), wxListBox);
    }
    wxListCtrl* Thumbnails() const {
        return wxStaticCast(wxWindow::FindWindowById(ID_THUMBNAIL_LIST, page), wxListCtrl);
    }
    BasicToolBar* GalleryToolBar() const {
        return wxStaticCast(wxWindow::FindWindowById(ID_GALLERY_TOOLBAR, page), BasicToolBar);
    }

    // SetSelection alone sends no event, so the listbox event a user's click would send is built
    // and handled by hand, carrying the index in its int.
    void SelectTheme(int index) {
        ThemeList()->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, ID_THEME_LIST);
        event.SetEventObject(ThemeList());
        event.SetInt(index);
        ThemeList()->GetEventHandler()->ProcessEvent(event);
        Yield();
    }

    // A hand-built list event does not fill its index, so m_itemIndex is set directly before the
    // event goes to the thumbnail list.
    void ActivateThumbnail(long item) {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, ID_THUMBNAIL_LIST);
        event.SetEventObject(Thumbnails());
        event.m_itemIndex = item;
        Thumbnails()->GetEventHandler()->ProcessEvent(event);
        Yield();
    }

    void ClickInsertFromFile(const wxString& path) {
        // Set before the click, because the fake chooser hands this path to the panel; an empty
        // string acts as a cancel.
        chosenPath = path;
        wxCommandEvent click(wxEVT_BUTTON, ID_INSERT_FROM_FILE);
        click.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(click);
        Yield();
    }

    wxString SaveFile(const wxString& name, const wxImage& image, wxBitmapType type) {
        const wxString path = folder + "/" + name;
        // EXPECT rather than ASSERT, so a failed save is reported with its name and the test still
        // goes on to check the outcome.
        EXPECT_TRUE(image.SaveFile(path, type)) << name;
        return path;
    }

    wxString WriteBytes(const wxString& name, const std::string& bytes) {
        const wxString path = folder + "/" + name;
        // Written byte for byte in binary mode, for files whose content the test has built or
        // altered itself.
        std::ofstream out(path.fn_str(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string ReadBytes(const wxString& path) {
        std::ifstream in(path.fn_str(), std::ios::binary);
        // Reads the whole file; a file that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The label of the document the program calls current, which after NewLabel is the newest one.
    Label& CurrentLabel() { return wxDynamicCast(currentDocument, LabelDoc)->GetLabel(); }

    std::vector<LabelObject*> Objects() {
        const LabelObjectList& list = CurrentLabel().GetObjects();
        // Copied into a vector so tests can index it; index 0 is the newest object.
        return std::vector<LabelObject*>(list.begin(), list.end());
    }

    BasicDocFrame* frame = nullptr;
    EditPanel* page = nullptr;
    LabelWindow* canvas = nullptr;
    wxDocManager* manager = nullptr;
    std::vector<wxString> errorBoxes;
    wxString chosenPath;
    wxString folder;
    platform::ErrorBoxHandler previousErrorBox;
    EditPanel::FileChooser previousChooser;
};

// Ties a label type, form and sub-mode to the gallery kind they show and to the theme expected to
// be selected first.
struct GalleryCase {
    int typeId;
    const char* form;
    int subMode;
    GalleryKind gallery;
    const char* theme;
};

const GalleryCase kGalleryCases[] = {
    {ID_LABEL_TYPE_FIRST, "CDLBL_1", ID_TOOL_BACKGROUND, kCDBackgroundGallery, "ARCHITECTURE"},
    {ID_LABEL_TYPE_BASE + 4, "DVDCASE_1", ID_TOOL_BACKGROUND, kCaseBackgroundGallery,
     "ARCHITECTURE"},
    {ID_LABEL_TYPE_FIRST, "CDLBL_1", ID_TOOL_IMAGE, kClipartGallery, "ANIVERSARY"},
};

TEST_F(EditPanelTest, ThemeListsFollowTheLabelShape) {
    struct Case {
        int typeId;
        std::vector<wxString> names;
        int selected;
    };
    // Label shapes list "[NO BACKGROUND]" first but select entry 1. The -1 case, the clip-art
    // list, has no such entry and selects entry 0.
    const Case cases[] = {
        {ID_LABEL_TYPE_FIRST, {"[NO BACKGROUND]", "ARCHITECTURE"}, 1},
        {ID_LABEL_TYPE_LAST, {"[NO BACKGROUND]", "ARCHITECTURE"}, 1},
        {-1, {"ANIVERSARY"}, 0},
    };
    for (const Case& c : cases) {
        page->FillThemeList(c.typeId);
        ASSERT_EQ(ThemeList()->GetCount(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(ThemeList()->GetString(static_cast<unsigned>(i)), c.names[i]);
        }
        EXPECT_EQ(ThemeList()->GetSelection(), c.selected);
        // Filling the list selects an entry but does not make it the current theme; that stays -1.
        EXPECT_EQ(page->GetCurrentTheme(), -1);
    }
}

TEST_F(EditPanelTest, ActivatingAThumbnailInEachGalleryIsOneUndoableStep) {
    for (const GalleryCase& c : kGalleryCases) {
        SCOPED_TRACE(c.form + std::string(" ") + c.theme);
        LabelDoc* doc = NewLabel(c.typeId, c.form);
        ASSERT_TRUE(doc);
        ChooseSubMode(c.subMode);
        ASSERT_EQ(ThemeList()->GetStringSelection(), c.theme);
        // The theme is listed complete: one thumbnail named after the theme.
        ASSERT_EQ(Thumbnails()->GetItemCount(), 1);
        EXPECT_EQ(Thumbnails()->GetItemText(0), wxString(c.theme) + " 1");

        // The selected theme's prefix names picture 1 at full size in the resources. Its pixels
        // are what the label must end up holding.
        const GalleryTheme& theme = GetGallery(c.gallery).themes[ThemeList()->GetSelection()];
        const std::unique_ptr<wxBitmap> expected =
            LoadPicture(FullSizeResourceName(theme.prefix, 1), kPictureFromResource);
        ASSERT_TRUE(expected);

        ActivateThumbnail(0);
        EXPECT_TRUE(errorBoxes.empty());
        // The activation is one command, whichever gallery it came from.
        EXPECT_EQ(commandHistory.GetCount(), 1);
        EXPECT_TRUE(doc->IsModified());
        Label& label = doc->GetLabel();
        if (c.subMode == ID_TOOL_BACKGROUND) {
            ASSERT_TRUE(label.GetBackground()->HasPicture());
            EXPECT_TRUE(SamePixels(Pixels(label.GetBackground()->GetBitmap()), Pixels(*expected)));
            EXPECT_TRUE(Objects().empty());
            ASSERT_TRUE(commandHistory.Undo(nullptr));
            EXPECT_FALSE(label.GetBackground()->HasPicture());
            ASSERT_TRUE(commandHistory.Redo(nullptr));
            EXPECT_TRUE(SamePixels(Pixels(label.GetBackground()->GetBitmap()), Pixels(*expected)));
        } else {
            EXPECT_FALSE(label.GetBackground()->HasPicture());
            ASSERT_EQ(Objects().size(), 1u);
            auto* object = dynamic_cast<ImageObject*>(Objects()[0]);
            ASSERT_TRUE(object);
            EXPECT_EQ(selectedObject, object);
            EXPECT_TRUE(SamePixels(Pixels(*object->GetFullPicture()), Pixels(*expected)));
            ASSERT_TRUE(commandHistory.Undo(nullptr));
            EXPECT_TRUE(Objects().empty());
            // Undo empties layer 2 of the editor's layers, and redo gives the same object back
            // there.
            EXPECT_EQ(canvas->GetEditor()->GetLayerHead(2), nullptr);
            ASSERT_TRUE(commandHistory.Redo(nullptr));
            ASSERT_EQ(Objects().size(), 1u);
            // Redo restores the very object that undo took away, not a new copy of it.
            EXPECT_EQ(Objects()[0], object);
            EXPECT_EQ(canvas->GetEditor()->GetLayerHead(2), object);
        }
        // Undo and redo move within the history and add no command of their own.
        EXPECT_EQ(commandHistory.GetCount(), 1);
    }
}

TEST_F(EditPanelTest, NoBackgroundThemeRemovesTheBackgroundOnce) {
    LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
    ASSERT_TRUE(doc);
    // Without a background picture there is nothing to record.
    SelectTheme(0);
    EXPECT_EQ(commandHistory.GetCount(), 0);
    EXPECT_EQ(Thumbnails()->GetItemCount(), 0);
    EXPECT_FALSE(doc->IsModified());

    SelectTheme(1);
    ActivateThumbnail(0);
    const wxImage picture = Pixels(doc->GetLabel().GetBackground()->GetBitmap());
    ASSERT_TRUE(picture.IsOk());
    // Reset, so the next step's change shows in the modified flag.
    doc->Modify(false);

    SelectTheme(0);
    EXPECT_FALSE(doc->GetLabel().GetBackground()->HasPicture());
    // Two commands: the activation that set the background, and its removal.
    EXPECT_EQ(commandHistory.GetCount(), 2);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_TRUE(SamePixels(Pixels(doc->GetLabel().GetBackground()->GetBitmap()), picture));
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_FALSE(doc->GetLabel().GetBackground()->HasPicture());

    // In the image sub-mode the first theme is clip-art, and the background
    // is left alone although entry 0 is also handled as a double click.
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    ChooseSubMode(ID_TOOL_IMAGE);
    // Taken after the switch, so only what selecting a theme records is compared.
    const int before = commandHistory.GetCount();
    SelectTheme(0);
    EXPECT_TRUE(doc->GetLabel().GetBackground()->HasPicture());
    EXPECT_EQ(commandHistory.GetCount(), before);
}

struct FileCase {
    const char* name;
    wxBitmapType type;
    bool alpha;
};

// "scan.TIFF" checks that an upper-case extension is taken like the lower-case one.
const FileCase kFileCases[] = {
    {"alpha.png", wxBITMAP_TYPE_PNG, true},  {"photo.jpg", wxBITMAP_TYPE_JPEG, false},
    {"plain.bmp", wxBITMAP_TYPE_BMP, false}, {"few.gif", wxBITMAP_TYPE_GIF, false},
    {"scan.TIFF", wxBITMAP_TYPE_TIF, false},
};

TEST_F(EditPanelTest, InsertingFromEachPictureFileTypeIsOneUndoableStep) {
    for (int subMode : {ID_TOOL_BACKGROUND, ID_TOOL_IMAGE}) {
        for (const FileCase& c : kFileCases) {
            SCOPED_TRACE(std::string(c.name) +
                         (subMode == ID_TOOL_IMAGE ? " image" : " background"));
            LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
            ASSERT_TRUE(doc);
            ChooseSubMode(subMode);
            wxImage source = Pattern(300, 120, c.alpha);
            if (c.type == wxBITMAP_TYPE_GIF) {
                // Few enough colours for one palette.
                unsigned char* p = source.GetData();
                // 300 × 120 pixels × 3 bytes is the whole RGB buffer. Keeping only the top two
                // bits of each channel leaves at most 4 × 4 × 4 = 64 colours.
                for (int i = 0; i < 300 * 120 * 3; ++i) {
                    p[i] &= 0xc0;
                }
            }
            // GIF bytes come from GifOf; every other type is saved through wxImage::SaveFile.
            const wxString path = c.type == wxBITMAP_TYPE_GIF ? WriteBytes(c.name, GifOf(source))
                                                              : SaveFile(c.name, source, c.type);
            // Read back from the saved file, this is the reference for size and pixels: what a
            // decoder sees, including JPEG's losses.
            wxImage reread(path, c.type);
            ASSERT_TRUE(reread.IsOk());

            ClickInsertFromFile(path);
            EXPECT_TRUE(errorBoxes.empty()) << (errorBoxes.empty() ? wxString() : errorBoxes[0]);
            EXPECT_EQ(commandHistory.GetCount(), 1);
            EXPECT_TRUE(doc->IsModified());
            // Points either at the local copy of the background or at the object's full picture,
            // so the checks below serve both sub-modes.
            const wxBitmap* held = nullptr;
            wxBitmap background;
            if (subMode == ID_TOOL_BACKGROUND) {
                ASSERT_TRUE(doc->GetLabel().GetBackground()->HasPicture());
                background = doc->GetLabel().GetBackground()->GetBitmap();
                held = &background;
                EXPECT_TRUE(Objects().empty());
            } else {
                ASSERT_EQ(Objects().size(), 1u);
                auto* object = dynamic_cast<ImageObject*>(Objects()[0]);
                ASSERT_TRUE(object);
                held = object->GetFullPicture();
                // A picture over 250 pixels is drawn from its preview.
                EXPECT_EQ(object->GetPreview() != nullptr, reread.GetWidth() > 250);
            }
            ASSERT_TRUE(held);
            EXPECT_EQ(held->GetSize(), reread.GetSize());
            // Only the alpha case, with its transparent top half, may come with a mask.
            EXPECT_EQ(held->GetMask() != nullptr, c.alpha);
            // Exact pixels are required only where the format is lossless and the picture is
            // opaque.
            EXPECT_TRUE(SamePixels(Pixels(*held), reread) || c.type == wxBITMAP_TYPE_JPEG ||
                        c.alpha);

            ASSERT_TRUE(commandHistory.Undo(nullptr));
            EXPECT_FALSE(doc->GetLabel().GetBackground()->HasPicture());
            EXPECT_TRUE(Objects().empty());
            ASSERT_TRUE(commandHistory.Redo(nullptr));
            // After redo the picture is back in exactly one place: the background or a single
            // object.
            EXPECT_EQ(subMode == ID_TOOL_BACKGROUND, doc->GetLabel().GetBackground()->HasPicture());
            EXPECT_EQ(subMode == ID_TOOL_IMAGE, Objects().size() == 1u);
        }
    }
}

TEST_F(EditPanelTest, FileThatCannotBeHeldShowsFileErrorAndChangesNothing) {
    const wxString good = SaveFile("good.png", Pattern(20, 20, false), wxBITMAP_TYPE_PNG);
    // The bytes of a valid 20 × 20 PNG, the base for the forged sizes below.
    const std::string png = ReadBytes(good);
    // A PNG header claiming 20000 x 20000 pixels (400 million, past the
    // decoder's memory budget); the rest claim sizes their data does not hold.
    auto withSize = [&](std::uint32_t w, std::uint32_t h) {
        // Width and height are the first eight bytes of the IHDR data, big-endian, at offsets 16
        // and 20. These follow the 8-byte signature and the chunk's 4-byte length and 4-byte type.
        std::string bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
        }
        // The header's checksum follows it, so the decoder believes the size.
        bytes.replace(29, 4, PngChunk("IHDR", bytes.substr(16, 13)).substr(21, 4));
        return bytes;
    };
    std::string bmp = ReadBytes(SaveFile("small.bmp", Pattern(8, 8, false), wxBITMAP_TYPE_BMP));
    // The BMP width and height are little-endian 32-bit values at offsets 18 and 22. They become
    // 12000 × 9000 while the pixel data stays 8 × 8.
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<char>(12000 >> (8 * i));
        bmp[22 + i] = static_cast<char>(9000 >> (8 * i));
    }
    // A JPEG whose frame header, after its metadata, claims 20000 x 20000, and
    // a GIF whose frame is 65535 x 65535.
    std::string jpeg = ReadBytes(SaveFile("small.jpg", Pattern(8, 8, false), wxBITMAP_TYPE_JPEG));
    // The baseline frame header. After its 2-byte marker, 2-byte length and 1-byte precision come
    // the height at +5 and the width at +7, big-endian. Here 20000 is written as 78 and 32.
    const size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    jpeg[frame + 5] = jpeg[frame + 7] = static_cast<char>(20000 >> 8);
    jpeg[frame + 6] = jpeg[frame + 8] = static_cast<char>(20000 & 0xff);
    std::string gif = GifOf(Pattern(4, 4, false));
    // The logical screen descriptor ends at byte 13. When byte 10 has 0x80 set, a colour table of
    // 3 × 2^(n+1) entries' bytes follows, n being its low three bits; 2 << n is 2^(n+1). For n = 7
    // that is 768 bytes, so the image descriptor is at 781.
    const size_t descriptor = 13 + ((gif[10] & 0x80) != 0 ? 3 * (2 << (gif[10] & 7)) : 0);
    ASSERT_EQ(gif[descriptor], '\x2c');
    // The four bytes from +5 are the frame's width and height, 16-bit little-endian; all 0xff
    // makes each 65535.
    gif.replace(descriptor + 5, 4, "\xff\xff\xff\xff");
    const wxString files[] = {
        WriteBytes("huge.png", withSize(20000, 20000)),
        WriteBytes("huge.jpg", jpeg),
        WriteBytes("huge.gif", gif),
        WriteBytes("wide.png", withSize(40000, 10)),
        WriteBytes("huge.bmp", bmp),
        WriteBytes("cut.png", png.substr(0, png.size() / 2)),
        WriteBytes("words.jpg", "this is not a picture at all"),
        WriteBytes("empty.gif", ""),
        WriteBytes("header-only.tif", "II*\0"),
        SaveFile("unknown.jpe", Pattern(10, 10, false), wxBITMAP_TYPE_JPEG),
        SaveFile("noextension", Pattern(10, 10, false), wxBITMAP_TYPE_PNG),
        folder + "/missing.png",
    };
    for (int subMode : {ID_TOOL_BACKGROUND, ID_TOOL_IMAGE}) {
        LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
        ASSERT_TRUE(doc);
        ChooseSubMode(ID_TOOL_BACKGROUND);
        // The background goes in first, in the background sub-mode, so every refused file can be
        // checked against it.
        ClickInsertFromFile(good);  // a background that must survive
        // Then the sub-mode under test is chosen, so both sub-modes are shown to leave an existing
        // background alone.
        ChooseSubMode(subMode);
        const wxImage background = Pixels(doc->GetLabel().GetBackground()->GetBitmap());
        const int commands = commandHistory.GetCount();
        for (const wxString& path : files) {
            SCOPED_TRACE(path.ToStdString());
            // Reset before each file, so each file is judged on its own: one error box, no change,
            // no new command.
            doc->Modify(false);
            errorBoxes.clear();
            ClickInsertFromFile(path);
            ASSERT_EQ(errorBoxes.size(), 1u);
            // The first is too large to decode: the user hears that.
            if (&path == files) {
                EXPECT_TRUE(errorBoxes[0].StartsWith(kTooLarge)) << errorBoxes[0];
            } else {
                EXPECT_EQ(errorBoxes[0], kFileError);
            }
            EXPECT_FALSE(doc->IsModified());
            EXPECT_EQ(commandHistory.GetCount(), commands);
            EXPECT_TRUE(Objects().empty());
            EXPECT_TRUE(
                SamePixels(Pixels(doc->GetLabel().GetBackground()->GetBitmap()), background));
        }
    }
}

TEST_F(EditPanelTest, CancellingTheFileDialogStillEndsTheSelection) {
    LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
    ASSERT_TRUE(doc);
    ChooseSubMode(ID_TOOL_IMAGE);
    ActivateThumbnail(0);
    ASSERT_NE(selectedObject, nullptr);
    const int commands = commandHistory.GetCount();
    doc->Modify(false);
    // An empty path makes the fake chooser return false, as a cancelled dialog would.
    ClickInsertFromFile(wxString());  // the user cancels
    // Even with nothing inserted, the object selected before the dialog is no longer selected.
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_EQ(commandHistory.GetCount(), commands);
    EXPECT_FALSE(doc->IsModified());
}

// Answers the real file dialog without showing it, after looking at it.
class FileDialogProbe : public wxModalDialogHook {
public:
    // While registered, Enter is called for every modal dialog about to be shown, until the
    // destructor unregisters the hook.
    FileDialogProbe() { Register(); }
    ~FileDialogProbe() override { Unregister(); }
    int shown = 0;
    long style = 0;
    wxString message;
    wxString wildcard;

protected:
    // Returning wxID_CANCEL instead of wxID_NONE makes the dialog's ShowModal return that at once
    // without showing it. Only file dialogs are recorded.
    int Enter(wxDialog* dialog) override {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            ++shown;
            style = files->GetWindowStyle();
            message = files->GetMessage();
            wildcard = files->GetWildcard();
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(EditPanelTest, FileDialogOpensWithoutMovingTheWorkingDirectory) {
    ASSERT_TRUE(NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1"));
    // With no chooser set, the panel opens its own wxFileDialog, which the probe answers.
    EditPanel::SetFileChooser(nullptr);  // the real dialog
    // Taken before the click. The dialog must not carry wxFD_CHANGE_DIR, and the directory must be
    // the same afterwards.
    const wxString cwd = wxGetCwd();
    FileDialogProbe probe;
    wxCommandEvent click(wxEVT_BUTTON, ID_INSERT_FROM_FILE);
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(probe.shown, 1);
    EXPECT_EQ(probe.message, "Choose a file");
    EXPECT_TRUE(probe.style & wxFD_OPEN);
    EXPECT_FALSE(probe.style & wxFD_CHANGE_DIR);
    EXPECT_TRUE(probe.wildcard.StartsWith(
        "Image files (*.bmp,*.gif,*.jpg,*.jpeg,*.png,*.tif,*.tiff)|"
        "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff|BMP files (*.bmp)|*.bmp|"));
    EXPECT_TRUE(probe.wildcard.EndsWith("|TIFF files (*.tif,*.tiff)|*.tif;*.tiff"));
    EXPECT_EQ(wxGetCwd(), cwd);
}

TEST_F(EditPanelTest, NothingHappensBeforeALabelOrInTheTextSubMode) {
    // A page of its own with no label loaded, apart from the program's Edit page.
    auto* own = new wxFrame(nullptr, wxID_ANY, "edit", wxDefaultPosition, wxSize(900, 600));
    auto* fresh = new EditPanel(nullptr, own, wxID_ANY, wxPoint(0, 0), wxSize(900, 600));
    const int commands = commandHistory.GetCount();
    chosenPath = SaveFile("p.png", Pattern(10, 10, false), wxBITMAP_TYPE_PNG);
    for (int id : {ID_INSERT_FROM_FILE, ID_LIST_VIEW}) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        fresh->GetEventHandler()->ProcessEvent(click);
    }
    auto* list = wxStaticCast(wxWindow::FindWindowById(ID_THUMBNAIL_LIST, fresh), wxListCtrl);
    // The list-view click was ignored, so the thumbnails keep the icon view the page starts with.
    EXPECT_TRUE(list->HasFlag(wxLC_ICON));
    EXPECT_EQ(commandHistory.GetCount(), commands);
    EXPECT_TRUE(errorBoxes.empty());
    // Destroy deletes the frame later, and the yield lets that deletion happen before TearDown.
    own->Destroy();
    Yield();
}

TEST_F(EditPanelTest, ViewButtonsSwitchTheThumbnailViewAndLatch) {
    ASSERT_TRUE(NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1"));
    auto* listButton =
        wxStaticCast(wxWindow::FindWindowById(ID_LIST_VIEW, page), BasicBitmapButton);
    auto* mosaicButton =
        wxStaticCast(wxWindow::FindWindowById(ID_MOSAIC_VIEW, page), BasicBitmapButton);
    auto click = [&](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        page->GetEventHandler()->ProcessEvent(event);
        Yield();
    };
    // Taken before any click, so the swaps the clicks make can be checked against the originals.
    const wxImage listUp = Pixels(listButton->GetBitmapLabel());
    const wxImage listSpare = Pixels(*listButton->GetSpareBitmap());
    const wxImage mosaicNormal = Pixels(mosaicButton->GetBitmapLabel());

    click(ID_MOSAIC_VIEW);  // already shown: nothing
    EXPECT_TRUE(Thumbnails()->HasFlag(wxLC_ICON));
    EXPECT_TRUE(SamePixels(Pixels(mosaicButton->GetBitmapLabel()), mosaicNormal));

    click(ID_LIST_VIEW);
    EXPECT_TRUE(Thumbnails()->HasFlag(wxLC_LIST));
    EXPECT_FALSE(Thumbnails()->HasFlag(wxLC_ICON));
    EXPECT_EQ(Thumbnails()->GetItemCount(), 1);
    // The mosaic button is unlatched: its normal and spare pictures changed places.
    EXPECT_TRUE(SamePixels(Pixels(*mosaicButton->GetSpareBitmap()), mosaicNormal));
    // The list button is latched: its selected and spare pictures changed places.
    EXPECT_TRUE(SamePixels(Pixels(listButton->GetBitmapSelected()), listSpare));
    EXPECT_TRUE(SamePixels(Pixels(listButton->GetBitmapLabel()), listUp));

    click(ID_MOSAIC_VIEW);
    EXPECT_TRUE(Thumbnails()->HasFlag(wxLC_ICON));
    EXPECT_EQ(Thumbnails()->GetItemCount(), 1);
    // Latched again: the latched picture is the selected one until the pointer
    // that clicked it leaves.
    EXPECT_TRUE(SamePixels(Pixels(mosaicButton->GetBitmapSelected()), mosaicNormal));
}

TEST_F(EditPanelTest, GalleryToolBarKeepsItsControlsAcrossTheTextSubMode) {
    ASSERT_TRUE(NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1"));
    BasicToolBar* bar = GalleryToolBar();
    const int ids[] = {ID_GALLERY_PICTURE, ID_INSERT_FROM_FILE, ID_LIST_VIEW, ID_MOSAIC_VIEW};
    std::vector<wxWindow*> controls;
    for (int id : ids) {
        controls.push_back(wxWindow::FindWindowById(id, bar));
        ASSERT_TRUE(controls.back());
    }
    // The 15 tools the gallery tool bar holds in the image and background sub-modes.
    ASSERT_EQ(bar->GetToolsCount(), 15u);
    for (int round = 0; round < 2; ++round) {
        // The text sub-mode empties the tool bar but only hides its controls; the same windows
        // come back.
        ChooseSubMode(ID_TOOL_TEXT);
        EXPECT_EQ(bar->GetToolsCount(), 0u);
        EXPECT_FALSE(ThemeList()->IsShown());
        EXPECT_FALSE(Thumbnails()->IsShown());
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(wxWindow::FindWindowById(ids[i], bar), controls[i]);  // not destroyed
            EXPECT_FALSE(controls[i]->IsShown());
        }
        // Round 0 comes back through image, round 1 through background, so both sub-modes are
        // shown to restore the bar from text.
        ChooseSubMode(round == 0 ? ID_TOOL_IMAGE : ID_TOOL_BACKGROUND);
        EXPECT_EQ(bar->GetToolsCount(), 15u);
        EXPECT_TRUE(ThemeList()->IsShown());
        EXPECT_TRUE(Thumbnails()->IsShown());
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(controls[i]->IsShown());
        }
        // Left to right in the same order as before.
        for (size_t i = 1; i < controls.size(); ++i) {
            EXPECT_LT(controls[i - 1]->GetPosition().x, controls[i]->GetPosition().x);
        }
    }
}

TEST_F(EditPanelTest, TextStripClicksAndSpinsAreRelayedToTheCanvas) {
    // Bound on the canvas, so seen before its own handlers.
    std::vector<std::pair<wxEventType, int>> seen;
    auto record = [&seen](wxCommandEvent& event) {
        seen.emplace_back(event.GetEventType(), event.GetId());
    };
    // The id range binds every button from ID_TRANSPARENCY to ID_TURN_TEXT_RIGHT at once.
    canvas->Bind(wxEVT_BUTTON, record, ID_TRANSPARENCY, ID_TURN_TEXT_RIGHT);
    canvas->Bind(wxEVT_SPIN_UP, record, ID_RADIUS);
    canvas->Bind(wxEVT_SPIN_DOWN, record, ID_RADIUS);
    wxWindow* strip = page->GetTextStrip();
    for (int id = ID_TRANSPARENCY; id <= ID_TURN_TEXT_RIGHT; ++id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(click);
    }
    for (wxEventType type : {wxEVT_SPIN_UP, wxEVT_SPIN_DOWN}) {
        wxSpinEvent spin(type, ID_RADIUS);
        spin.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(spin);
    }
    // Unbound before the checks, so a failing expectation cannot leave the recorder bound for
    // later tests.
    canvas->Unbind(wxEVT_BUTTON, record, ID_TRANSPARENCY, ID_TURN_TEXT_RIGHT);
    canvas->Unbind(wxEVT_SPIN_UP, record, ID_RADIUS);
    canvas->Unbind(wxEVT_SPIN_DOWN, record, ID_RADIUS);
    // The strip keeps the alignment clicks for itself while no text is selected.
    std::vector<std::pair<wxEventType, int>> expected;
    for (int id = ID_TRANSPARENCY; id <= ID_TURN_TEXT_RIGHT; ++id) {
        if (id < ID_ALIGN_LEFT || id > ID_ALIGN_RIGHT) {
            expected.emplace_back(wxEVT_BUTTON, id);
        }
    }
    expected.emplace_back(wxEVT_SPIN_UP, ID_RADIUS);
    expected.emplace_back(wxEVT_SPIN_DOWN, ID_RADIUS);
    std::vector<std::pair<wxEventType, int>> relayed;
    for (const auto& e : seen) {
        // Alignment clicks that do reach the canvas are dropped, so only the other relays are
        // compared, and in the order they were sent.
        if (e.first != wxEVT_BUTTON || e.second < ID_ALIGN_LEFT || e.second > ID_ALIGN_RIGHT) {
            relayed.push_back(e);
        }
    }
    EXPECT_EQ(relayed, expected);
}

TEST_F(EditPanelTest, ThumbnailsTheWorkerLoadedAreShownOnceEach) {
    GalleryThumbnails& thumbnails = page->GetThumbnails();
    // The loader must be done first, or the counts could still grow while the test reads them.
    ASSERT_TRUE(WaitUntil([&] { return !thumbnails.IsLoaderRunning(); }));
    for (const GalleryCase& c : kGalleryCases) {
        SCOPED_TRACE(c.form + std::string(" ") + c.theme);
        ASSERT_TRUE(NewLabel(c.typeId, c.form));
        ChooseSubMode(c.subMode);
        EXPECT_EQ(Thumbnails()->GetItemCount(), 1);
        // Each theme shown is loaded by the worker exactly once.
        EXPECT_EQ(thumbnails.GetLoadCount(c.gallery, ThemeList()->GetSelection()), 1);
    }
}

TEST_F(EditPanelTest, PageClosedDuringTheLoaderWaitDoesNotFreeze) {
    auto* own = new wxFrame(nullptr, wxID_ANY, "edit", wxDefaultPosition, wxSize(900, 600));
    // Closing the page must cut its loader's start wait short rather than sit
    // it out: the page is gone before that wait would have ended.
    const auto waitEnds = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(ThumbnailLoader::kStartDelayMs);
    auto* fresh = new EditPanel(nullptr, own, wxID_ANY, wxPoint(0, 0), wxSize(900, 600));
    // The loader starts as soon as the page is built; deleting the page must end it.
    EXPECT_TRUE(fresh->GetThumbnails().IsLoaderRunning());
    delete fresh;
    EXPECT_LT(std::chrono::steady_clock::now(), waitEnds);
    own->Destroy();
    Yield();
}

}  // namespace

namespace {

// What the screen shows of `window`, read back from the display.
wxImage ScreenOf(wxWindow* window) {
    // GTK draws on its frame clock, after the events are handled.
    EXPECT_TRUE(Repainted(*window));
    // The rectangle in screen coordinates, which is where the screen DC is read.
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.width, rect.height, 24);
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap is released from the memory DC before it is converted, so the copy is complete.
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

// With CALVENOR_SCREENSHOTS set to a folder, keeps what the display shows
// there for a person to look at.
void KeepShot(wxWindow* window, const char* name) {
    wxString folder;
    // Without the variable nothing is kept and no program is run.
    if (!wxGetEnv("CALVENOR_SCREENSHOTS", &folder)) {
        return;
    }
    Repainted(*window);
    const wxString path = folder + "/" + name + ".png";
    // Runs the import program on the whole root window and waits for it, so the file exists when
    // the call returns.
    const char* argv[] = {"/usr/bin/import", "-window", "root", path.c_str(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
}

TEST_F(EditPanelTest, InsertedPicturesStartAtTheInsertPositionAndStepDiagonally) {
    LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
    ASSERT_TRUE(doc);
    // On the page the user sees: the canvas has its size and has been drawn.
    frame->ShowEditPage();
    ASSERT_TRUE(WaitUntil([&] { return canvas->IsShownOnScreen(); }));
    ASSERT_TRUE(Repainted(*canvas));
    ChooseSubMode(ID_TOOL_IMAGE);
    const wxString path = SaveFile("photo.png", Pattern(1000, 500, false), wxBITMAP_TYPE_PNG);
    wxPoint expected = canvas->GetInsertPosition();
    for (int i = 0; i < 2; ++i) {
        ClickInsertFromFile(path);
        int originX = 0;
        int originY = 0;
        // The canvas origin turns label coordinates into canvas window coordinates.
        canvas->GetCanvasOrigin(&originX, &originY);
        ASSERT_EQ(Objects().size(), static_cast<size_t>(i + 1));
        const LabelObject* object = Objects()[0];  // the newest is topmost
        // A 1000 x 500 picture is shown through its 250 x 125 preview.
        EXPECT_EQ(object->width, 250);
        EXPECT_EQ(object->height, 125);
        // The left edge is centreX - width / 2 + originX. With centreX 300 and width 250, that is
        // 175 + originX, which must equal the insert position's x.
        EXPECT_EQ(object->centreX - object->width / 2 + originX, expected.x);
        EXPECT_EQ(object->centreY - object->height / 2 + originY, expected.y);
        // Each further picture starts 30 pixels right of and 30 pixels below the one before.
        expected += wxPoint(30, 30);
    }
    EXPECT_EQ(commandHistory.GetCount(), 2);
}

TEST_F(EditPanelTest, EditPageLooksRightInEverySubMode) {
    LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
    ASSERT_TRUE(doc);
    frame->ShowEditPage();
    ChooseSubMode(ID_TOOL_BACKGROUND);
    Yield();
    ASSERT_TRUE(page->IsShownOnScreen());

    // The user double-clicks the architecture thumbnail.
    wxRect item;
    ASSERT_TRUE(Thumbnails()->GetItemRect(0, item, wxLIST_RECT_ICON));
    wxUIActionSimulator user;
    // The pointer is moved to the middle of the first thumbnail's icon before the double click, as
    // a user's would be.
    user.MouseMove(Thumbnails()->ClientToScreen(item.GetPosition() + item.GetSize() / 2));
    Yield();
    user.MouseDblClick();
    Yield();
    EXPECT_TRUE(doc->GetLabel().GetBackground()->HasPicture());
    EXPECT_EQ(commandHistory.GetCount(), 1);

    const wxImage background = ScreenOf(page);
    KeepShot(page, "edit-background");
    // The side panel's colour, and the thumbnail list's, show where nothing covers them.
    wxWindow* sidePanel = ThemeList()->GetParent();
    // Read 2 pixels in from the side panel's left edge, halfway down. There nothing covers the
    // panel's own colour.
    const wxPoint side = sidePanel->GetPosition() + wxPoint(2, sidePanel->GetSize().y / 2);
    EXPECT_EQ(wxColour(background.GetRed(side.x, side.y), background.GetGreen(side.x, side.y),
                       background.GetBlue(side.x, side.y)),
              wxColour(206, 217, 228));

    // The list view, chosen with the pointer, and back to the mosaic.
    for (int id : {ID_LIST_VIEW, ID_MOSAIC_VIEW}) {
        wxWindow* button = wxWindow::FindWindowById(id, page);
        user.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        Yield();
        user.MouseClick();
        // The simulated click arrives through the system's event queue, so the test waits until
        // the view has changed.
        EXPECT_TRUE(
            WaitUntil([&] { return Thumbnails()->HasFlag(wxLC_LIST) == (id == ID_LIST_VIEW); }));
        EXPECT_EQ(Thumbnails()->GetItemCount(), 1);
        if (id == ID_LIST_VIEW) {
            KeepShot(page, "edit-list-view");
        }
    }

    ChooseSubMode(ID_TOOL_IMAGE);
    ActivateThumbnail(0);
    KeepShot(page, "edit-image");
    ChooseSubMode(ID_TOOL_TEXT);
    KeepShot(page, "edit-text");
    EXPECT_FALSE(Thumbnails()->IsShownOnScreen());
    ChooseSubMode(ID_TOOL_BACKGROUND);
    // The user clicks "[NO BACKGROUND]", the first line of the theme list.
    user.MouseMove(ThemeList()->ClientToScreen(wxPoint(40, 8)));
    Yield();
    user.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return ThemeList()->GetSelection() == 0; }));
    EXPECT_FALSE(doc->GetLabel().GetBackground()->HasPicture());
    EXPECT_EQ(Thumbnails()->GetItemCount(), 0);
    KeepShot(page, "edit-no-background");
}

// --- pictures from the user's files: camera photographs and hostile files ---

// A 16 x 16 grey PNG whose image data goes on inflating to 4 GiB of zeros.
// Deflate blocks that only repeat zeros after a window of zeros decode the
// same wherever they stand, so one 16 MiB block is written 256 times.
std::string PngWithEndlessData() {
    // Level 9, so the long runs of zeros shrink to little.
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    // The 16 rows come first, 16 × 17 = 272 bytes of one filter byte and 16 grey bytes each, then
    // 65536 more zeros. The sync flush ends the piece on a byte boundary.
    std::string stream = testsupport::DeflatedZeros(z, 16 * 17 + 65536, Z_SYNC_FLUSH);
    // One 16 MiB block of zeros, flushed to a byte boundary, so copies of it can be joined end to
    // end.
    const std::string zeros = testsupport::DeflatedZeros(z, 16u << 20, Z_SYNC_FLUSH);
    // 256 copies × 16 MiB gives the 4 GiB.
    for (int i = 0; i < 256; ++i) {
        stream += zeros;
    }
    // Z_FINISH writes the stream's last block and checksum.
    stream += testsupport::DeflatedZeros(z, 0, Z_FINISH);
    deflateEnd(&z);
    std::string ihdr = BigEndian32(16) + BigEndian32(16);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    png += PngChunk("IHDR", ihdr);
    // The stream is cut into IDAT chunks of 1 MiB each; the last one is shorter.
    for (size_t at = 0; at < stream.size(); at += 1 << 20) {
        png += PngChunk("IDAT", stream.substr(at, 1 << 20));
    }
    return png + PngChunk("IEND", "");
}

// A BigTIFF whose sides are 8-byte (LONG8) values: 20000 x 20000 grey.
std::string BigTiffWithLong8Sides() {
    // An 8-byte little-endian header, then the 8-byte offset of the first directory. That offset
    // is 16, right after the two.
    std::string tiff("II\x2b\0\x08\0\0\0", 8);
    auto u16 = [&tiff](unsigned v) { tiff += testsupport::LittleEndian(v, 2); };
    auto u64 = [&tiff](std::uint64_t v) { tiff += testsupport::LittleEndian(v, 8); };
    u64(16);  // the first directory
    const struct {
        unsigned tag;
        unsigned type;
        std::uint64_t value;
    } entries[] = {
        {256, 16, 20000}, {257, 16, 20000}, {258, 3, 8},      {259, 3, 1},  {262, 3, 1},
        {273, 16, 300},   {277, 3, 1},      {278, 16, 20000}, {279, 16, 1},
    };
    // An 8-byte count of 9 entries, then each entry as a 2-byte tag, 2-byte type, 8-byte count of
    // 1 and 8-byte value: 20 bytes.
    u64(std::size(entries));
    for (const auto& e : entries) {
        u16(e.tag);
        u16(e.type);
        u64(1);
        u64(e.value);
    }
    // A next-directory offset of zero ends the list. The file is then 16 + 8 + 9 × 20 + 8 = 212
    // bytes long.
    u64(0);
    // Padded up to byte 300, the offset one entry gives, where the single data byte follows.
    tiff.resize(300, '\0');
    return tiff + std::string(1, '\x80');
}

// A progressive JPEG with one of its scans repeated 10,000 times: each scan
// costs the decoder a pass over the picture. The scan repeated is a first
// scan of a band of coefficients, which decodes the same wherever it stands.
std::string JpegWithEndlessScans() {
    const std::string jpeg =
        testsupport::JpegBytes(testsupport::PhotoLike(512, 512, false), /*progressive=*/true);
    std::string shortest;
    // Visits each start-of-scan marker in turn.
    for (size_t at = jpeg.find("\xff\xda"); at != std::string::npos;
         at = jpeg.find("\xff\xda", at + 2)) {
        // A scan's data runs until the next code table, the next scan or the end-of-picture
        // marker, whichever comes first.
        const size_t next = std::min({jpeg.find("\xff\xc4", at + 2), jpeg.find("\xff\xda", at + 2),
                                      jpeg.find("\xff\xd9", at + 2)});
        // One component; bands from Ss = 1; no earlier bits (Ah = 0).
        const bool bandFirstScan = jpeg[at + 4] == 1 && jpeg[at + 7] != 0 &&
                                   (static_cast<unsigned char>(jpeg[at + 9]) >> 4) == 0;
        // Each scan brings its own code table just before it.
        const size_t table = jpeg.rfind("\xff\xc4", at);
        // The table is copied with the scan only when its stated length ends exactly where the
        // scan begins.
        const size_t start = table != std::string::npos &&
                                     table + 2 +
                                             (static_cast<unsigned char>(jpeg[table + 2]) << 8 |
                                              static_cast<unsigned char>(jpeg[table + 3])) ==
                                         at
                                 ? table
                                 : at;
        // Keeps the shortest qualifying scan, so 10,000 copies make the smallest file.
        if (next != std::string::npos && bandFirstScan &&
            (shortest.empty() || next - start < shortest.size())) {
            shortest = jpeg.substr(start, next - start);
        }
    }
    EXPECT_FALSE(shortest.empty());
    // The final two bytes, the end marker, are dropped, then put back after the copies.
    std::string out = jpeg.substr(0, jpeg.size() - 2);
    for (int i = 0; i < 10000; ++i) {
        out += shortest;
    }
    return out + "\xff\xd9";
}

// A GIF of two million 1 x 1 frames.
std::string GifOfManyFrames() {
    std::string gif("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff", 19);
    const std::string frame(",\0\0\0\0\x01\0\x01\0\0\x02\x02\x4c\x01\0", 15);
    // 2,000,000 frames of 15 bytes each, 30,000,000 bytes, plus one for the trailer, reserved at
    // once.
    gif.reserve(gif.size() + frame.size() * 2000000 + 1);
    for (int i = 0; i < 2000000; ++i) {
        gif += frame;
    }
    // ";" ends the GIF.
    return gif + ";";
}

// The most resident memory the process gains while `run` runs, in MiB.
long PeakGrowthMiB(const std::function<void()>& run) {
    // Integer division rounds down, so growth under 1 MiB reads as 0.
    return testsupport::PeakGrowthKiB(run) / 1024;
}

TEST_F(EditPanelTest, CameraPhotographsGoOnTheCanvasReducedToWhatTheLabelUses) {
    const struct {
        const char* name;
        int width;
        int height;
        bool progressive;
        bool alpha;
        wxSize atMost;  // the size the label keeps: the file's, or reduced
    } cases[] = {
        {"camera.jpg", 6240, 4160, false, false, wxSize(6000, 4000)},
        {"phone-for-web.jpg", 4032, 3024, true, false, wxSize(4032, 3024)},
        {"drawing.png", 3000, 2500, false, true, wxSize(3000, 2500)},
        {"panorama.png", 6400, 1000, false, false, wxSize(6000, 938)},
        {"scan.tif", 6400, 1000, false, true, wxSize(6000, 938)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
        ASSERT_TRUE(doc);
        ChooseSubMode(ID_TOOL_IMAGE);
        const wxImage source = testsupport::PhotoLike(c.width, c.height, c.alpha);
        // JPEG bytes come from JpegBytes, which can write progressive files. Other files are saved
        // with the type GetPictureFileType gives for the name.
        const wxString path =
            wxString(c.name).EndsWith(".jpg")
                ? WriteBytes(c.name, testsupport::JpegBytes(source, c.progressive))
                : SaveFile(c.name, source, GetPictureFileType(c.name));
        errorBoxes.clear();
        ClickInsertFromFile(path);
        EXPECT_TRUE(errorBoxes.empty()) << (errorBoxes.empty() ? wxString() : errorBoxes[0]);
        ASSERT_EQ(Objects().size(), 1u);
        auto* object = dynamic_cast<ImageObject*>(Objects()[0]);
        ASSERT_TRUE(object && object->GetFullPicture());
        const wxBitmap held = *object->GetFullPicture();
        // JPEG is reduced while it is decoded, in eighths: 6240 becomes 5460.
        EXPECT_LE(held.GetWidth(), c.atMost.x);
        EXPECT_LE(held.GetHeight(), c.atMost.y);
        // JPEG may come out up to an eighth below the bound: 6000 × 7 / 8 = 5250, and the 5460
        // expected for the camera file is above that.
        EXPECT_GE(held.GetWidth(), c.atMost.x * 7 / 8);
        // The sides keep their ratio. The panorama's 6400 × 1000 reduced to 6000 wide gives 937.5,
        // hence 938.
        EXPECT_NEAR(static_cast<double>(held.GetWidth()) / held.GetHeight(),
                    static_cast<double>(c.width) / c.height, 0.01);
        EXPECT_EQ(held.GetMask() != nullptr, c.alpha);
        // The picture itself, not a placeholder: its middle keeps the
        // gradient's colour.
        const wxImage pixels = Pixels(held);
        const int mx = held.GetWidth() / 2;
        const int my = held.GetHeight() / 2;
        // A tolerance of 40 allows for JPEG losses and scaling while still ruling out a flat
        // placeholder.
        EXPECT_NEAR(pixels.GetRed(mx, my), source.GetRed(c.width / 2, c.height / 2), 40);
        EXPECT_NEAR(pixels.GetGreen(mx, my), source.GetGreen(c.width / 2, c.height / 2), 40);
        // Every case is far wider than 250 pixels, so each gets a preview.
        EXPECT_NE(object->GetPreview(), nullptr);
        EXPECT_EQ(commandHistory.GetCount(), 1);
    }
}

TEST_F(EditPanelTest, FiftyMegapixelPhotographBecomesTheBackground) {
    LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
    ASSERT_TRUE(doc);
    frame->ShowEditPage();
    ChooseSubMode(ID_TOOL_BACKGROUND);
    const wxString path = WriteBytes(
        "50mp.jpg", testsupport::JpegBytes(testsupport::PhotoLike(8160, 6120, false), false));
    ClickInsertFromFile(path);
    EXPECT_TRUE(errorBoxes.empty()) << (errorBoxes.empty() ? wxString() : errorBoxes[0]);
    ASSERT_TRUE(doc->GetLabel().GetBackground()->HasPicture());
    // Decoded at five eighths, the largest scale within 6000 pixels.
    EXPECT_EQ(doc->GetLabel().GetBackground()->GetBitmap().GetSize(), wxSize(5100, 3825));
    EXPECT_EQ(commandHistory.GetCount(), 1);
    KeepShot(page, "edit-50mp-background");
}

TEST_F(EditPanelTest, HostilePictureFilesAreRefusedWithinBoundedMemory) {
    std::string bigFrameGif = GifOf(Pattern(16, 16, false));
    // GifOf writes a full 256-entry colour table, 768 bytes after the 13-byte screen descriptor.
    // The assertion below checks this.
    const size_t descriptor = 13 + 3 * 256;
    ASSERT_EQ(bigFrameGif[descriptor], ',');
    bigFrameGif.replace(descriptor + 5, 4, "\x20\x4e\x20\x4e");  // 20000 x 20000
    std::string temJpeg = testsupport::JpegBytes(Pattern(16, 16, false), false);
    const size_t frame = temJpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    temJpeg[frame + 5] = temJpeg[frame + 7] = static_cast<char>(20000 >> 8);
    temJpeg[frame + 6] = temJpeg[frame + 8] = static_cast<char>(20000 & 0xff);
    // Inserted right after the first two bytes, so the marker comes before the frame header.
    temJpeg.insert(2, "\xff\x01");  // a marker without a length before the frame
    std::string negativeBmp = ReadBytes(SaveFile("n.bmp", Pattern(8, 8, false), wxBITMAP_TYPE_BMP));
    // Offset 18 is the width as a little-endian 32-bit value; these bytes make it -8 in two's
    // complement.
    negativeBmp.replace(18, 4, "\xf8\xff\xff\xff");  // -8 pixels wide

    const struct {
        const char* name;
        std::string bytes;
        wxString message;  // the start of what the user is told; empty: taken
    } cases[] = {
        // Drawn within its 16 x 16 screen, the rest of its frame cut away.
        {"frame-past-screen.gif", bigFrameGif, wxString()},
        {"tem-marker.jpg", temJpeg, kFileError},
        {"long8-sides.tif", BigTiffWithLong8Sides(), kTooLarge},
        // Its rows are all there; what follows them is never inflated.
        {"endless-data.png", PngWithEndlessData(), wxString()},
        {"endless-scans.jpg", JpegWithEndlessScans(), kTooSlow},
        {"many-frames.gif", GifOfManyFrames(), kTooSlow},
        {"negative-width.bmp", negativeBmp, kFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelDoc* doc = NewLabel(ID_LABEL_TYPE_FIRST, "CDLBL_1");
        ASSERT_TRUE(doc);
        ChooseSubMode(ID_TOOL_IMAGE);
        const wxString path = WriteBytes(c.name, c.bytes);
        errorBoxes.clear();
        // Measures the peak resident growth across the whole click: decoding, error box and any
        // insertion.
        const long grown = PeakGrowthMiB([&] { ClickInsertFromFile(path); });
        // What wxWidgets' own decoders took for these: 1.9 to 2.8 GB.
        EXPECT_LT(grown, 400);
        if (c.message.empty()) {
            EXPECT_TRUE(errorBoxes.empty());
            ASSERT_EQ(Objects().size(), 1u);
            auto* object = dynamic_cast<ImageObject*>(Objects()[0]);
            ASSERT_TRUE(object && object->GetFullPicture());
            // Both accepted cases keep the 16 × 16 size their headers declare.
            EXPECT_EQ(object->GetFullPicture()->GetSize(), wxSize(16, 16));
        } else {
            ASSERT_EQ(errorBoxes.size(), 1u);
            EXPECT_TRUE(errorBoxes[0].StartsWith(c.message)) << errorBoxes[0];
            EXPECT_TRUE(Objects().empty());
            EXPECT_FALSE(doc->IsModified());
        }
        // Each file is removed after its case instead of waiting for TearDown.
        wxRemoveFile(path);
    }
}

}  // namespace
