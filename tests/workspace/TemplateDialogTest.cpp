// The template dialog as the user meets it: its lists and pictures for every
// label type, choosing a template with the keyboard and the mouse, and the
// ways it closes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/CommandIds.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/ResourceBitmapLoader.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/ServerView.h"
#include "tests/support/WindowManager.h"
#include "widgets/BasicStaticBitmap.h"
#include "workspace/PageLayoutCatalogue.h"
#include "workspace/TemplateDialog.h"

namespace {

using testsupport::ScreenCentre;
using testsupport::WaitUntil;

void ClickAt(const wxPoint& screen, bool control = false) {
    wxUIActionSimulator sim;
    EXPECT_TRUE(testsupport::PlacePointer(sim, screen));
    if (control) {
        sim.KeyDown(WXK_CONTROL);
    }
    EXPECT_TRUE(testsupport::Handled(wxEVT_LEFT_UP, [&] { sim.MouseClick(); }));
    if (control) {
        sim.KeyUp(WXK_CONTROL);
    }
}

// The dialog's templates and layouts for one label type, as the Labels page
// hands them over.
void FillForType(TemplateDialog& dialog, int type) {
    const int typeId = LabelTemplateCatalogue::GetTypeCommandId(type);
    std::vector<wxString> names, previews, prefixes;
    std::vector<int> counts;
    for (int t = 0; t < LabelTemplateCatalogue::GetTemplateCount(type); ++t) {
        names.push_back(LabelTemplateCatalogue::GetTemplateName(type, t + 1));
        previews.push_back(LabelTemplateCatalogue::GetPreviewName(type, t + 1));
        counts.push_back(PageLayoutCatalogue::LayoutCount(typeId, t));
        prefixes.push_back(PageLayoutCatalogue::PagePicturePrefix(typeId, t));
    }
    dialog.BuildLayoutImageLists(counts, prefixes, PageLayoutCatalogue::TypeDisplayNames(typeId));
    dialog.SetTemplates(names, previews);
}

std::vector<std::string> ListedTemplates(const TemplateDialog& dialog) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < dialog.GetTemplateList()->GetCount(); ++i) {
        out.push_back(dialog.GetTemplateList()->GetString(i).utf8_string());
    }
    return out;
}

// The layout names as they read: where a name wraps under its picture, the
// line break stands for a space.
std::vector<std::string> ShownLayouts(const TemplateDialog& dialog) {
    std::vector<std::string> out;
    const wxListCtrl* icons = dialog.GetLayoutIcons();
    for (int i = 0; i < icons->GetItemCount(); ++i) {
        wxString text = icons->GetItemText(i);
        text.Replace("\n", " ");
        out.push_back(text.utf8_string());
    }
    return out;
}

using testsupport::SamePixels;

using testsupport::SaveShot;

// Runs `drive` once the modal dialog is up, then reads how ShowModal ended.
class ModalDriver : public wxModalDialogHook {
public:
    explicit ModalDriver(std::function<void(TemplateDialog&)> driveDialog)
        : drive(std::move(driveDialog)) {
        Register();
    }

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* templates = dynamic_cast<TemplateDialog*>(dialog)) {
            templates->CallAfter([this, templates] {
                WaitUntil([&] { return templates->IsShownOnScreen(); });
                EXPECT_TRUE(testsupport::ShownCentred(*templates)) << testsupport::PointerReport();
                testsupport::Repainted(*templates);
                drive(*templates);
                // Never hang the run: a dialog the driver did not close is closed here.
                if (!WaitUntil([&] { return !templates->IsModal(); }, 2000)) {
                    ADD_FAILURE() << "the template dialog did not close";
                    templates->EndModal(wxID_ABORT);
                }
            });
        }
        return wxID_NONE;
    }

private:
    std::function<void(TemplateDialog&)> drive;
};

class TemplateDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartProgram(); }
};

TEST_F(TemplateDialogTest, PreviewIsWhiteBeforeAnyTemplateIsShown) {
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    const wxBitmap& picture = dialog.GetPreview()->GetBitmap();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(300, 300));
    const wxImage pixels = picture.ConvertToImage();
    for (const wxPoint p :
         {wxPoint(0, 0), wxPoint(299, 0), wxPoint(150, 150), wxPoint(0, 299), wxPoint(299, 299)}) {
        EXPECT_EQ(pixels.GetRed(p.x, p.y), 255) << p.x << "," << p.y;
        EXPECT_EQ(pixels.GetGreen(p.x, p.y), 255) << p.x << "," << p.y;
        EXPECT_EQ(pixels.GetBlue(p.x, p.y), 255) << p.x << "," << p.y;
    }
    EXPECT_EQ(dialog.GetCurrentTemplate(), -1);
}

// Every label type: its templates, the first one chosen, and the layouts of
// every template as the user walks the list with the Down key.
struct TypeCase {
    int type;
    std::vector<std::string> templates;
    std::vector<std::vector<std::string>> layouts;  // per template
};

const TypeCase kTypeCases[] = {
    {1,
     {"Full Coverage CD/DVD", "Pro CD/DVD"},
     {{"Full Coverage CD/DVD (Letter paper)"},
      {"Pro CD/DVD (Letter paper)", "Pro CD/DVD Vertical (Letter paper)",
       "Pro CD/DVD (A4 paper)"}}},
    {2,
     {"Full Coverage Mini CD", "Mini CD 5 Up"},
     {{"Mini CD (Letter paper)"}, {"Mini CD 5 Up (Letter paper)"}}},
    {3,
     {"Business Card CD", "Rectangular Business Card CD"},
     {{"Business Card CD (Letter paper)"}, {"Rectangular Business Card CD (Letter paper)"}}},
    {4,
     {"CD Jewel Case Insert (Front)", "CD Jewel Case Insert (Back)"},
     {{"CD Jewel Case (Front) (Letter paper)", "CD Jewel Case (Front) (A4 paper)"},
      {"CD Jewel Case (Back) (Letter paper)", "CD Jewel Case (Back) (A4 paper)"}}},
    {5, {"DVD Case Insert"}, {{"DVD Case Insert (A4 paper)"}}},
    {6,
     {"CD/DVD Rectangular Spine", "CD/DVD Rectangular Complement", "Mini CD Rectangular Complement",
      "CD/DVD Slim Spine"},
     {{"CD/DVD Rectangular Spine (Letter paper)", "CD/DVD Rectangular Spine 2 (Letter paper)"},
      {"CD/DVD Rectangular Complement (A4 paper)"},
      {"Mini CD Rectangular Complement (Letter paper)"},
      {"CD/DVD Slim Spine (Letter paper)"}}},
};

// Opened as the Labels page opens it, modally: a window manager gives the
// first dialog of a session shown modelessly less than its size.
TEST_F(TemplateDialogTest, ListsEveryTypesTemplatesAndWalksTheirLayoutsWithTheKeyboard) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.type);
        ModalDriver driver([&](TemplateDialog& dialog) {
            EXPECT_TRUE(testsupport::Repainted(dialog));
            SaveShot(dialog, wxString::Format("template_dialog_type%d", c.type));

            EXPECT_EQ(ListedTemplates(dialog), c.templates);
            EXPECT_EQ(dialog.GetTemplateList()->GetSelection(), 0);
            EXPECT_EQ(dialog.GetCurrentTemplate(), 0);
            // The keys go to the list, with the pointer resting over it.
            wxUIActionSimulator sim;
            EXPECT_TRUE(testsupport::PlacePointer(sim, ScreenCentre(*dialog.GetTemplateList())));
            EXPECT_TRUE(testsupport::Focused(*dialog.GetTemplateList()));
            for (std::size_t t = 0; t < c.templates.size(); ++t) {
                SCOPED_TRACE(t);
                if (t > 0) {
                    EXPECT_TRUE(testsupport::TypeKey(sim, WXK_DOWN));
                }
                EXPECT_EQ(dialog.GetCurrentTemplate(), static_cast<int>(t));
                EXPECT_EQ(ShownLayouts(dialog), c.layouts[t]);
                const wxBitmap expected = LoadResourceBitmap(
                    LabelTemplateCatalogue::GetPreviewName(c.type, static_cast<int>(t) + 1));
                EXPECT_TRUE(SamePixels(dialog.GetPreview()->GetBitmap(), expected));
                wxImageList* icons = dialog.GetLayoutIcons()->GetImageList(wxIMAGE_LIST_NORMAL);
                ASSERT_NE(icons, nullptr);
                EXPECT_EQ(icons->GetImageCount(), static_cast<int>(c.layouts[t].size()));
                EXPECT_EQ(icons->GetSize(), wxSize(150, 150));
                // Every layout shows whole, its picture and its name within the
                // list: none cut at its edge or pushed out of sight.
                wxListCtrl* layouts = dialog.GetLayoutIcons();
                const wxRect shown(layouts->GetClientSize());
                for (int i = 0; i < layouts->GetItemCount(); ++i) {
                    wxRect item;
                    ASSERT_TRUE(layouts->GetItemRect(i, item, wxLIST_RECT_BOUNDS));
                    EXPECT_TRUE(shown.Contains(item))
                        << c.layouts[t][i] << ": " << item.x << "," << item.y << " " << item.width
                        << "x" << item.height << " in " << shown.width << "x" << shown.height;
                }
            }
            dialog.EndModal(wxID_CANCEL);
        });
        TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                              TemplateDialogSkin::Load());
        FillForType(dialog, c.type);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
}

TEST_F(TemplateDialogTest, ChoosingTheShownTemplateAgainKeepsItsPreview) {
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 1);
    dialog.Show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
    ASSERT_TRUE(testsupport::Repainted(dialog));
    // A marker picture: a reload of the preview would replace it.
    const wxBitmap marker(wxImage(300, 300, true));
    dialog.GetPreview()->SetBitmap(marker);
    const wxRect row0 = dialog.GetTemplateList()->GetScreenRect();
    ClickAt(wxPoint(row0.x + 30, row0.y + 10));
    EXPECT_EQ(dialog.GetCurrentTemplate(), 0);
    EXPECT_TRUE(SamePixels(dialog.GetPreview()->GetBitmap(), marker));
}

TEST_F(TemplateDialogTest, ATemplateStaysChosenWhateverTheListDoes) {
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 6);
    dialog.Show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
    ASSERT_TRUE(testsupport::ShownCentred(dialog)) << testsupport::PointerReport();
    ASSERT_TRUE(testsupport::Repainted(dialog));
    wxListBox* list = dialog.GetTemplateList();
    const wxRect rect = list->GetScreenRect();

    // Control-click on the chosen entry: GTK would clear a plain single
    // selection; the list must still show the chosen template.
    ClickAt(wxPoint(rect.x + 30, rect.y + 10), /*control=*/true);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(dialog.GetCurrentTemplate(), 0);

    // A selection event that names no entry (a deselection) puts the list
    // back to the template shown.
    list->SetSelection(wxNOT_FOUND);
    wxCommandEvent none(wxEVT_LISTBOX, ID_TEMPLATE_LIST);
    none.SetInt(wxNOT_FOUND);
    none.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(none);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(dialog.GetCurrentTemplate(), 0);
    EXPECT_EQ(ShownLayouts(dialog), kTypeCases[5].layouts[0]);
}

// The template list as the screen shows it: how many pixels are dark (the
// names of the entries not chosen) and how many strongly blue (the chosen
// entry's highlight).
struct ListPixels {
    int dark = 0;
    int highlight = 0;
};

ListPixels CountListPixels(const wxImage& shot) {
    ListPixels count;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const int red = shot.GetRed(x, y), green = shot.GetGreen(x, y),
                      blue = shot.GetBlue(x, y);
            count.dark += red + green + blue < 240 ? 1 : 0;
            count.highlight += blue > red + 80 && blue > 150 ? 1 : 0;
        }
    }
    return count;
}

// The dialog opened as the Labels page opens it: centred, modal, the first of
// the test program (every case runs as a process of its own). A window
// manager frames it and gives it its final size only after it is mapped,
// which once left the list's column without width: the names were listed but
// never drawn.
TEST_F(TemplateDialogTest, TheFirstOpeningDrawsTheTemplateNamesAndTheChosenOne) {
    // The pointer away from the dialog, so no tooltip lies over the list.
    wxUIActionSimulator().MouseMove(wxPoint(2, wxGetDisplaySize().y - 2));
    ListPixels seen;
    wxRect dialogRect;
    ModalDriver driver([&](TemplateDialog& d) {
        dialogRect = d.GetScreenRect();
        const wxImage shot =
            testsupport::ScreenshotWhen(*d.GetTemplateList(), [&](const wxImage& s) {
                seen = CountListPixels(s);
                // Three names of about 25 characters and a highlight row.
                return seen.dark > 150 && seen.highlight > 500;
            });
        SaveShot(d, "template_dialog_first_opening");
        d.EndModal(wxID_CANCEL);
    });
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 6);
    dialog.CentreOnScreen();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_GT(seen.dark, 150) << "the names of the templates not chosen are not drawn";
    EXPECT_GT(seen.highlight, 500) << "the chosen template's highlight is not drawn";
    // Centred on the screen, frame or no frame.
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_NEAR(dialogRect.x + dialogRect.width / 2, screen.x + screen.width / 2, 30);
    EXPECT_NEAR(dialogRect.y + dialogRect.height / 2, screen.y + screen.height / 2, 30);
}

// The keys reach the list as soon as the dialog shows, before the user has
// clicked anything: Down chooses the next template.
TEST_F(TemplateDialogTest, DownRightAfterOpeningChoosesTheNextTemplate) {
    int chosen = -1;
    int selected = -1;
    ModalDriver driver([&](TemplateDialog& d) {
        // Over the preview: with no window manager the keys go to the window
        // under the pointer.
        wxUIActionSimulator user;
        EXPECT_TRUE(testsupport::MovePointer(user, ScreenCentre(*d.GetPreview())));
        if (!testsupport::WindowManager::Running()) {
            d.Raise();
        }
        WaitUntil([&] { return d.IsActive(); }, 3000);
        user.Char(WXK_DOWN);
        WaitUntil([&] { return d.GetCurrentTemplate() == 1; }, 3000);
        chosen = d.GetCurrentTemplate();
        selected = d.GetTemplateList()->GetSelection();
        d.EndModal(wxID_OK);
    });
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 1);
    dialog.CentreOnScreen();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(dialog.GetCurrentTemplate(), 1);
    EXPECT_EQ(ShownLayouts(dialog), kTypeCases[0].layouts[1]);
}

// How ShowModal ends, each way the user can close the dialog.
TEST_F(TemplateDialogTest, ClosesWithOkOrCancel) {
    struct CloseCase {
        const char* name;
        std::function<void(TemplateDialog&)> close;
        int result;
    };
    const CloseCase cases[] = {
        {"OK button", [](TemplateDialog& d) { ClickAt(ScreenCentre(*d.FindWindow(wxID_OK))); },
         wxID_OK},
        {"Cancel button",
         [](TemplateDialog& d) { ClickAt(ScreenCentre(*d.FindWindow(wxID_CANCEL))); }, wxID_CANCEL},
        {"Escape",
         [](TemplateDialog& d) {
             wxUIActionSimulator sim;
             EXPECT_TRUE(testsupport::PlacePointer(sim, ScreenCentre(*d.GetTemplateList())));
             EXPECT_TRUE(testsupport::Focused(*d.GetTemplateList()));
             // The dialog ending is what the driver waits for.
             sim.Char(WXK_ESCAPE);
         },
         wxID_CANCEL},
        {"close box", [](TemplateDialog& d) { d.Close(); }, wxID_CANCEL},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver driver(c.close);
        TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                              TemplateDialogSkin::Load());
        FillForType(dialog, 2);
        EXPECT_EQ(dialog.ShowModal(), c.result);
    }
}

// Whether the screen shows the focus mark on a button of the dialog: dots of
// the dialog's text colour along the top of its picture, inside the rim.
bool ShowsFocusMark(const wxWindow& button) {
    const wxImage shot = testsupport::Screenshot(button);
    if (!shot.IsOk()) {
        return false;
    }
    const wxColour mark(32, 56, 96);
    int dots = 0;
    for (int x = 0; x < shot.GetWidth(); ++x) {
        const wxColour seen(shot.GetRed(x, 3), shot.GetGreen(x, 3), shot.GetBlue(x, 3));
        dots += testsupport::NearColour(seen, mark, 40) ? 1 : 0;
    }
    return dots >= 10;
}

// The keyboard alone: Tab reaches OK and then Cancel, which show that they
// have it; Space presses the one that has it, Return presses it too, and
// Return in the template list presses OK. Down first chooses the second
// template, which OK then takes.
TEST_F(TemplateDialogTest, TheKeyboardReachesOkAndCancelAndPressesThem) {
    struct KeyCase {
        const char* name;
        std::vector<int> keys;  // the last one closes the dialog
        int focusedBeforeLast;  // the id of the window that has the keyboard then
        int result;
    };
    const KeyCase cases[] = {
        {"Tab to OK, Space", {WXK_TAB, WXK_SPACE}, wxID_OK, wxID_OK},
        {"Tab twice to Cancel, Space", {WXK_TAB, WXK_TAB, WXK_SPACE}, wxID_CANCEL, wxID_CANCEL},
        {"Tab to OK, Return", {WXK_TAB, WXK_RETURN}, wxID_OK, wxID_OK},
        {"Tab twice to Cancel, Return", {WXK_TAB, WXK_TAB, WXK_RETURN}, wxID_CANCEL, wxID_CANCEL},
        {"Return in the list", {WXK_RETURN}, ID_TEMPLATE_LIST, wxID_OK},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver driver([&](TemplateDialog& d) {
            wxUIActionSimulator sim;
            EXPECT_TRUE(testsupport::PlacePointer(sim, ScreenCentre(*d.GetTemplateList())));
            EXPECT_TRUE(testsupport::Focused(*d.GetTemplateList()));
            EXPECT_TRUE(testsupport::TypeKey(sim, WXK_DOWN));
            EXPECT_EQ(d.GetCurrentTemplate(), 1);
            for (std::size_t k = 0; k + 1 < c.keys.size(); ++k) {
                EXPECT_TRUE(testsupport::TypeKey(sim, c.keys[k]));
            }
            EXPECT_TRUE(WaitUntil([&] {
                const wxWindow* focus = wxWindow::FindFocus();
                return focus != nullptr && focus->GetId() == c.focusedBeforeLast;
            })) << "the keyboard did not reach the window expected";
            if (c.focusedBeforeLast != ID_TEMPLATE_LIST) {
                wxWindow* focused = d.FindWindow(c.focusedBeforeLast);
                wxWindow* other =
                    d.FindWindow(c.focusedBeforeLast == wxID_OK ? wxID_CANCEL : wxID_OK);
                EXPECT_TRUE(WaitUntil([&] { return ShowsFocusMark(*focused); }, 3000))
                    << "the button with the keyboard shows no focus mark";
                EXPECT_FALSE(ShowsFocusMark(*other));
                SaveShot(d, c.focusedBeforeLast == wxID_OK ? "template_dialog_focus_on_ok"
                                                           : "template_dialog_focus_on_cancel");
            }
            // The dialog ending is what the driver waits for.
            sim.Char(c.keys.back());
        });
        TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                              TemplateDialogSkin::Load());
        FillForType(dialog, 1);
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.GetTemplateList()->GetSelection(), 1);
        EXPECT_EQ(dialog.GetCurrentTemplate(), 1);
    }
}

// A double click on a template's name chooses it, as a click does, and
// nothing more: the dialog stays open until a button or a key closes it.
TEST_F(TemplateDialogTest, ADoubleClickOnATemplateNameOnlyChoosesIt) {
    bool openAfterDoubleClick = false;
    ModalDriver driver([&](TemplateDialog& d) {
        wxListBox* list = d.GetTemplateList();
        const wxRect r = list->GetScreenRect();
        wxPoint second(r.x + 30, r.y);
        while (second.y < r.GetBottom() && list->HitTest(list->ScreenToClient(second)) != 1) {
            ++second.y;
        }
        second.y += 3;
        ASSERT_EQ(list->HitTest(list->ScreenToClient(second)), 1) << "no second template listed";
        wxUIActionSimulator sim;
        const testsupport::EventSeen releases(wxEVT_LEFT_UP);
        EXPECT_TRUE(testsupport::DoubleClickPointer(sim, second));
        // Both clicks are over.
        EXPECT_TRUE(WaitUntil([&] { return releases.Count() >= 2; }, 3000));
        openAfterDoubleClick = d.IsModal();
        EXPECT_EQ(d.GetCurrentTemplate(), 1);
        if (openAfterDoubleClick) {
            // The dialog ending is what the driver waits for.
            sim.Char(WXK_ESCAPE);
        }
    });
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 6);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(openAfterDoubleClick) << "the double click closed the dialog";
    EXPECT_EQ(dialog.GetCurrentTemplate(), 1);
}

// A window manager may frame the dialog late, where it chooses (the screen's
// top left corner), not where the program centred it: the dialog is centred
// again from there once the manager has framed it. Placed at that corner
// before it shows, it stands for such a dialog.
TEST_F(TemplateDialogTest, StandsCentredWhereverTheWindowManagerFramesItFirst) {
    if (!testsupport::WindowManager::Running()) {
        GTEST_SKIP() << "without a window manager nothing frames the dialog";
    }
    wxRect shown;
    ModalDriver driver([&](TemplateDialog& d) {
        // The driver has waited until the screen shows it centred.
        shown = d.GetScreenRect();
        d.EndModal(wxID_CANCEL);
    });
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 1);
    dialog.Move(0, 0);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_NEAR(shown.x + shown.width / 2, screen.x + screen.width / 2, 2);
    EXPECT_NEAR(shown.y + shown.height / 2, screen.y + screen.height / 2, 2);
}

// On a screen smaller than the dialog (these cases run only on one, under a
// window manager): the dialog takes what the screen holds, all of it on the
// screen with OK and Cancel in reach, and comes to rest rather than trading
// sizes with the window manager for as long as it is open.
TEST(TemplateDialogOnASmallScreen, FitsTheScreenKeepsOkAndCancelInReachAndComesToRest) {
    StartProgram();
    const wxRect screen = wxGetClientDisplayRect();
    ASSERT_TRUE(testsupport::WindowManager::Running());
    int sizesAtRest = -1;
    ModalDriver driver([&](TemplateDialog& d) {
        EXPECT_TRUE(WaitUntil([&] {
            return testsupport::LaidOutAsShown(d) && screen.Contains(d.GetScreenRect());
        })) << "the dialog stands "
            << d.GetScreenRect().x << "," << d.GetScreenRect().y << " " << d.GetSize().x << "x"
            << d.GetSize().y << " on a screen of " << screen.width << "x" << screen.height;
        // At rest: a second with no new size, within ten. The manager may
        // take a while to answer the last size asked of it on a busy
        // machine; a dialog trading sizes with it never rests.
        testsupport::EventSeen sizes(wxEVT_SIZE,
                                     [&](wxEvent& event) { return event.GetEventObject() == &d; });
        const wxStopWatch resting;
        do {
            const int before = sizes.Count();
            testsupport::Settle(1000);
            sizesAtRest = sizes.Count() - before;
        } while (sizesAtRest != 0 && resting.Time() < 10000);
        const wxRect client(d.ClientToScreen(wxPoint(0, 0)), d.GetClientSize());
        for (const int id : {wxID_OK, wxID_CANCEL}) {
            const wxRect button = d.FindWindow(id)->GetScreenRect();
            EXPECT_TRUE(screen.Contains(button) && client.Contains(button))
                << id << " at " << button.x << "," << button.y;
        }
        EXPECT_GT(d.GetTemplateList()->GetSize().y, 100);
        EXPECT_GT(d.GetLayoutIcons()->GetSize().y, 50);
        EXPECT_TRUE(testsupport::Repainted(d));
        SaveShot(d, "template_dialog_small_screen");
        wxUIActionSimulator sim;
        EXPECT_TRUE(testsupport::ClickPointer(sim, ScreenCentre(*d.FindWindow(wxID_OK))));
    });
    TemplateDialog dialog(nullptr, wxID_ANY, "Choose the label shape template",
                          TemplateDialogSkin::Load());
    FillForType(dialog, 1);
    dialog.CentreOnScreen();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(sizesAtRest, 0) << "the dialog's size kept changing";
}

}  // namespace
