// The Print page and its print view as the user meets them: layouts applied
// from the list, label buttons clicked with the pointer, calibration buttons,
// and what the page paints.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/BackgroundObject.h"
#include "engine/BitmapHelpers.h"
#include "engine/ResourceBitmapLoader.h"
#include "platform/ToolkitStart.h"
#include "tests/support/PreviewFrame.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/ToolkitWarnings.h"
#include "tests/workspace/PrintTestSupport.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/LabelWindow.h"

using namespace printtest;

namespace {

// How many of the icon's opaque pixels the painted page shows at `at`.
double IconMatch(const wxImage& page, const wxImage& icon, const wxPoint& at) {
    int opaque = 0, same = 0;
    for (int y = 0; y < icon.GetHeight(); ++y) {
        for (int x = 0; x < icon.GetWidth(); ++x) {
            if (icon.IsTransparent(x, y) || at.x + x >= page.GetWidth() ||
                at.y + y >= page.GetHeight()) {
                continue;
            }
            ++opaque;
            const int d = std::abs(page.GetRed(at.x + x, at.y + y) - icon.GetRed(x, y)) +
                          std::abs(page.GetGreen(at.x + x, at.y + y) - icon.GetGreen(x, y)) +
                          std::abs(page.GetBlue(at.x + x, at.y + y) - icon.GetBlue(x, y));
            same += d < 24 ? 1 : 0;
        }
    }
    return opaque == 0 ? 0.0 : double(same) / opaque;
}

// Where label `index` lies on the page by the catalogue and the view's scale.
wxRect ExpectedRect(const PageLayout& layout, const PageLayout::Position& at, float scale) {
    const double s = scale;
    return wxRect(int(at.x * s), int(at.y * s), int(layout.labelWidth * s),
                  int(layout.labelHeight * s));
}

// Shows `frame` and waits until the display shows it at about the size it
// was given, with `view`, its one window, filling it: a window manager gives
// a frame its size only once it has framed it, a moment after the program
// showed it, and the toolkit passes through a stand-in size of a pixel or
// two on the way.
void ShowFilled(wxFrame& frame, wxWindow& view) {
    const wxSize asked = frame.GetSize();
    frame.Show();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const wxSize client = frame.GetClientSize();
        return platform::DisplayShows(frame) && view.GetSize() == client &&
               client.x >= asked.x - 60 && client.y >= asked.y - 120;
    })) << "the frame is shown at "
        << frame.GetClientSize().x << "x" << frame.GetClientSize().y << " inside, asked " << asked.x
        << "x" << asked.y;
}

void ClickAt(wxWindow* window, const wxPoint& point) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(point));
    Settle(5);
    sim.MouseClick();
    Settle(10);
}

// The tooltip GTK shows, its text and where it lies on the screen; no text
// while none is shown.
struct ShownToolTip {
    wxString text;
    wxRect rect;
};

void CollectLabelText(GtkWidget* widget, gpointer text) {
    if (GTK_IS_LABEL(widget) && gtk_widget_get_visible(widget)) {
        *static_cast<wxString*>(text) += wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), CollectLabelText, text);
    }
}

ShownToolTip ToolTipOnScreen() {
    ShownToolTip shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node != nullptr; node = node->next) {
        GtkWidget* window = GTK_WIDGET(node->data);
        if (gtk_widget_get_visible(window) && gtk_widget_get_mapped(window) &&
            gtk_window_get_type_hint(GTK_WINDOW(window)) == GDK_WINDOW_TYPE_HINT_TOOLTIP) {
            CollectLabelText(window, &shown.text);
            int x = 0, y = 0;
            gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
            shown.rect = wxRect(x, y, gtk_widget_get_allocated_width(window),
                                gtk_widget_get_allocated_height(window));
        }
    }
    g_list_free(windows);
    return shown;
}

// Moves the pointer to `at` (screen coordinates) in one step, from a
// process beside the program as the user's pointer is, while the program
// waits for input; returns once the X server has it there. GTK may hold
// back the motion that comes with the pointer's entering a window until
// the next input, as it does here: the program must not need it.
void MovePointerBeside(const wxPoint& at) {
    const std::string display =
        std::string("DISPLAY=") + gdk_display_get_name(gdk_display_get_default());
    const std::string x = std::to_string(at.x);
    const std::string y = std::to_string(at.y);
    const char* argv[] = {"/usr/bin/env", display.c_str(), "xdotool", "mousemove",
                          x.c_str(),      y.c_str(),       nullptr};
    // Not disabling the program's windows meanwhile, as a synchronous run
    // does by default: a window made insensitive while the pointer comes
    // would miss its entering and the motion for good.
    ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
}

const wxImage& Icon(const char* name) {
    static std::map<std::string, wxImage> icons;
    wxImage& image = icons[name];
    if (!image.IsOk()) {
        image = LoadResourceBitmap(name).ConvertToImage();
    }
    return image;
}

}  // namespace

TEST(PrintPage, EveryLayoutShowsItsLabelsAtTheirPlaces) {
    for (const LayoutRef& ref : AllLayouts()) {
        SCOPED_TRACE(testing::Message() << "type " << ref.type << " template " << ref.templateIndex
                                        << " layout " << ref.layoutIndex);
        PrintPanel& page = ApplyLayout(ref);
        const PageLayout& layout = CatalogueLayout(ref);
        PrintViewWindow& view = *page.GetPrintView();
        ASSERT_TRUE(page.IsLayoutApplied());
        ASSERT_NE(view.GetPagePanel(), nullptr);
        ASSERT_EQ(view.labelCount, layout.labelCount);
        ASSERT_EQ(page.GetCurrentLayout().number, layout.number);

        // The page fits the view less its margins on one side and is centred.
        const float s = view.GetScale();
        const wxSize box = view.GetClientSize();
        ASSERT_GT(s, 0.0f);
        EXPECT_LE(layout.pageWidth * s, box.x - 40 + 0.5);
        EXPECT_LE(layout.pageHeight * s, box.y - 30 + 0.5);
        EXPECT_TRUE(std::abs(layout.pageWidth * s - (box.x - 40)) < 1.0 ||
                    std::abs(layout.pageHeight * s - (box.y - 30)) < 1.0);
        const wxRect panel = view.GetPagePanel()->GetRect();
        EXPECT_NEAR(panel.x + panel.width / 2.0, box.x / 2.0, 1.0);
        EXPECT_NEAR(panel.y + panel.height / 2.0, box.y / 2.0, 1.0);

        // Each label's button, with its unlocked icon, where the layout puts it.
        const wxImage painted = PaintPage(view);
        std::vector<wxRect> rects;
        for (int i = 0; i < layout.labelCount; ++i) {
            const wxRect expected = ExpectedRect(layout, layout.positions[i], s);
            EXPECT_EQ(view.GetLabelRect(i), expected) << "label " << i + 1;
            EXPECT_EQ(view.GetLabelPictureSize(), expected.GetSize());
            EXPECT_GT(IconMatch(painted, Icon("IDR_UNLOCKEDBTN"), expected.GetTopLeft()), 0.9)
                << "label " << i + 1;
            EXPECT_EQ(view.GetLabelToolTip(i), "Label unlocked: X= 0.0 mm Y= 0.0 mm");
            rects.push_back(expected);
        }
        // The page itself is white wherever no label lies.
        int white = 0, sampled = 0;
        for (int y = 2; y < painted.GetHeight() - 2; y += 7) {
            for (int x = 2; x < painted.GetWidth() - 2; x += 7) {
                bool onLabel = false;
                for (wxRect r : rects) {
                    onLabel = onLabel || r.Inflate(2).Contains(x, y);
                }
                if (!onLabel) {
                    ++sampled;
                    white += painted.GetRed(x, y) == 255 && painted.GetGreen(x, y) == 255 &&
                                     painted.GetBlue(x, y) == 255
                                 ? 1
                                 : 0;
                }
            }
        }
        EXPECT_EQ(white, sampled);
    }
}

// Every layout's name shows whole in the list: a name wider than the list
// wraps onto a second line of its entry, which the selection then covers.
TEST(PrintPage, EveryLayoutNameShowsWholeInTheList) {
    for (const LayoutRef& ref : AllLayouts()) {
        SCOPED_TRACE(testing::Message() << "type " << ref.type << " template " << ref.templateIndex
                                        << " layout " << ref.layoutIndex);
        PrintPanel& page = ApplyLayout(ref);
        auto* list = dynamic_cast<wxListBox*>(page.FindWindow(ID_LAYOUT_LIST));
        ASSERT_NE(list, nullptr);
        wxGetApp().GetFrame()->Update();
        for (int i = 0; i < 20; ++i) {
            Settle(1);
            wxMilliSleep(10);
        }
        testsupport::SaveShot(page, wxString::Format("print_page_type%d_template%d_layout%d",
                                                     ref.type, ref.templateIndex, ref.layoutIndex));
        const wxString name = list->GetString(ref.layoutIndex);
        const int room = list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        if (list->GetTextExtent(name).x <= room) {
            continue;
        }
        // The screen as shown: the selection is the run of strongly blue rows
        // down the entries' left margin.
        const wxImage shot = testsupport::Screenshot(list->GetScreenRect());
        ASSERT_TRUE(shot.IsOk());
        int selected = 0;
        for (int y = 0; y < shot.GetHeight(); ++y) {
            const int red = shot.GetRed(4, y), blue = shot.GetBlue(4, y);
            selected += blue > red + 80 ? 1 : 0;
        }
        EXPECT_GE(selected, list->GetCharHeight() * 8 / 5) << name;
    }
}

TEST(PrintPage, ApplyingALayoutGivesThePrinterItsPaper) {
    struct Case {
        LayoutRef ref;
        wxPaperSize paper;
        wxSize millimetres;
        wxPrintOrientation orientation;
    };
    const Case cases[] = {
        {{1, 1, 1}, wxPAPER_NONE, {215, 294}, wxPORTRAIT},     // Pro CD/DVD Vertical, Letter
        {{1, 1, 2}, wxPAPER_NONE, {210, 312}, wxPORTRAIT},     // Pro CD/DVD, A4
        {{3, 0, 0}, wxPAPER_LETTER, {279, 215}, wxLANDSCAPE},  // business cards
        {{5, 0, 0}, wxPAPER_A4, {297, 210}, wxLANDSCAPE},      // DVD case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.ref.type << " layout " << c.ref.layoutIndex);
        const PrintPanel& page = ApplyLayout(c.ref);
        EXPECT_EQ(page.GetPrintData().GetPaperId(), c.paper);
        EXPECT_EQ(page.GetPrintData().GetPaperSize(), c.millimetres);
        EXPECT_EQ(page.GetPrintData().GetOrientation(), c.orientation);
    }
}

TEST(PrintPage, LabelButtonsCycleThroughTheirStatesByClicks) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    PrintViewWindow& view = *page.GetPrintView();
    wxWindow* panel = view.GetPagePanel();
    const wxRect r = view.GetLabelRect(0);
    // On the disc, away from its hole and the state icon.
    const wxPoint onDisc(r.x + r.width / 2, r.y + r.height * 5 / 6);

    struct Step {
        int state;
        const char* icon;
        const char* tip;
    };
    const Step steps[] = {
        {PrintViewWindow::kLocked, "IDR_LOCKEDBTN", "Label locked: X= 0.0 mm Y= 0.0 mm"},
        {PrintViewWindow::kHidden, "IDR_UNCHECKEDBTN", "Label 1 is hidden"},
        {PrintViewWindow::kUnlocked, "IDR_UNLOCKEDBTN", "Label unlocked: X= 0.0 mm Y= 0.0 mm"},
    };
    for (const Step& step : steps) {
        ClickAt(panel, onDisc);
        EXPECT_EQ(view.labelStates[0], step.state);
        EXPECT_EQ(view.labelStates[1], PrintViewWindow::kUnlocked);
        EXPECT_EQ(view.GetLabelToolTip(0), step.tip);
        EXPECT_GT(IconMatch(PaintPage(view), Icon(step.icon), r.GetTopLeft()), 0.9) << step.tip;
    }

    // Outside the disc's shape (the square's far corner) there is no button.
    ClickAt(panel, wxPoint(r.GetRight() - 2, r.GetBottom() - 2));
    EXPECT_EQ(view.labelStates[0], PrintViewWindow::kUnlocked);
}

// The pointer brought to rest on a label shows that label's state and
// offsets in a tooltip beside the pointer, however it came there: straight
// from beside the page, or straight from another label; and a click on the
// label shows its new state.
TEST(PrintPage, ALabelUnderTheRestingPointerShowsItsToolTip) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    PrintViewWindow& view = *page.GetPrintView();
    wxWindow* panel = view.GetPagePanel();
    Press(page, ID_CALIBRATE_RIGHT, 2);
    ClickLabel(view, 1, 1);  // locked: its offsets no longer change
    Press(page, ID_CALIBRATE_UP, 1);
    // On each disc, away from its hole and the state icon.
    const auto onDisc = [&](int index) {
        const wxRect r = view.GetLabelRect(index);
        return panel->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height * 5 / 6));
    };
    const wxPoint besideThePage =
        view.ClientToScreen(wxPoint(panel->GetPosition().x / 2, view.GetClientSize().y / 2));

    wxUIActionSimulator user;
    user.MouseMove(besideThePage);
    ASSERT_TRUE(testsupport::WaitUntil([] { return ToolTipOnScreen().text.empty(); }));

    struct Rest {
        const char* from;
        wxPoint at;
        const char* tip;
    };
    const Rest rests[] = {
        {"beside the page", onDisc(0), "Label unlocked: X= 1.0 mm Y= -0.5 mm"},
        {"the first label", onDisc(1), "Label locked: X= 1.0 mm Y= 0.0 mm"},
    };
    for (const Rest& rest : rests) {
        SCOPED_TRACE(testing::Message() << "from " << rest.from);
        MovePointerBeside(rest.at);
        ShownToolTip shown;
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            shown = ToolTipOnScreen();
            return shown.text == rest.tip && wxRect(shown.rect).Inflate(48).Contains(rest.at);
        })) << "shown: \""
            << shown.text << "\" at " << shown.rect.x << "," << shown.rect.y << ", the pointer at "
            << rest.at.x << "," << rest.at.y;
    }

    user.MouseClick();
    EXPECT_TRUE(
        testsupport::WaitUntil([&] { return view.labelStates[1] == PrintViewWindow::kHidden; }));
    EXPECT_TRUE(testsupport::WaitUntil([] {
        return ToolTipOnScreen().text == "Label 2 is hidden";
    })) << "shown: \""
        << ToolTipOnScreen().text << "\"";
    user.MouseMove(besideThePage);
    EXPECT_TRUE(testsupport::WaitUntil([] { return ToolTipOnScreen().text.empty(); }));
}

TEST(PrintPage, OverlappingSlimSpinesEachGetTheirOwnClicks) {
    PrintPanel& page = ApplyLayout({6, 3, 0});
    PrintViewWindow& view = *page.GetPrintView();
    const wxRect first = view.GetLabelRect(0);
    const wxRect second = view.GetLabelRect(1);
    ASSERT_GE(first.GetRight(), second.GetLeft() - 1);  // they touch or overlap on screen

    ClickAt(view.GetPagePanel(), wxPoint(first.x + 2, first.y + first.height / 2));
    EXPECT_EQ(view.labelStates[0], PrintViewWindow::kLocked);
    EXPECT_EQ(view.labelStates[1], PrintViewWindow::kUnlocked);

    ClickAt(view.GetPagePanel(), wxPoint(second.GetRight() - 2, second.y + second.height / 2));
    EXPECT_EQ(view.labelStates[0], PrintViewWindow::kLocked);
    EXPECT_EQ(view.labelStates[1], PrintViewWindow::kLocked);

    // Where both lie, the label drawn last (on top) takes the click.
    ClickAt(view.GetPagePanel(), wxPoint(second.x, second.y + second.height / 2));
    EXPECT_EQ(view.labelStates[0], PrintViewWindow::kLocked);
    EXPECT_EQ(view.labelStates[1], PrintViewWindow::kHidden);
}

TEST(PrintPage, CalibrationMovesOnlyUnlockedLabels) {
    PrintPanel& page = ApplyLayout({2, 0, 0});  // six Mini CDs
    PrintViewWindow& view = *page.GetPrintView();
    const PageLayout& layout = CatalogueLayout({2, 0, 0});
    const wxImage before = PaintPage(view);
    ClickAt(view.GetPagePanel(), view.GetLabelRect(1).GetTopLeft() + wxPoint(4, 4));
    ASSERT_EQ(view.labelStates[1], PrintViewWindow::kLocked);

    Press(page, ID_CALIBRATE_RIGHT, 4);
    Press(page, ID_CALIBRATE_DOWN, 2);
    EXPECT_EQ(view.positions[0].x, layout.positions[0].x + 20);
    EXPECT_EQ(view.positions[0].y, layout.positions[0].y + 10);
    EXPECT_FLOAT_EQ(page.GetCalibrationX(0), 2.0f);
    EXPECT_FLOAT_EQ(page.GetCalibrationY(0), 1.0f);
    EXPECT_EQ(view.GetLabelToolTip(0), "Label unlocked: X= 2.0 mm Y= 1.0 mm");
    EXPECT_EQ(view.positions[1].x, layout.positions[1].x);
    EXPECT_EQ(view.positions[1].y, layout.positions[1].y);
    EXPECT_FLOAT_EQ(page.GetCalibrationX(1), 0.0f);
    const float s = view.GetScale();
    const wxRect moved =
        ExpectedRect(layout, {layout.positions[0].x + 20, layout.positions[0].y + 10}, s);
    EXPECT_EQ(view.GetLabelRect(0), moved);
    EXPECT_GT(IconMatch(PaintPage(view), Icon("IDR_UNLOCKEDBTN"), moved.GetTopLeft()), 0.9);

    // Locked keeps its offsets through two more clicks (hidden, unlocked).
    ClickAt(view.GetPagePanel(), view.GetLabelRect(1).GetTopLeft() + wxPoint(4, 4));
    ClickAt(view.GetPagePanel(), view.GetLabelRect(1).GetTopLeft() + wxPoint(4, 4));
    EXPECT_EQ(view.GetLabelToolTip(1), "Label unlocked: X= 0.0 mm Y= 0.0 mm");

    // Restore puts every unlocked label back; four steps up give -2.0 mm.
    Press(page, ID_CALIBRATE_RESTORE, 1);
    EXPECT_EQ(view.positions[0].x, layout.positions[0].x);
    EXPECT_EQ(view.positions[0].y, layout.positions[0].y);
    EXPECT_FLOAT_EQ(page.GetCalibrationX(0), 0.0f);
    EXPECT_TRUE(SamePixels(PaintPage(view), before));
    Press(page, ID_CALIBRATE_UP, 4);
    EXPECT_EQ(view.GetLabelToolTip(2), "Label unlocked: X= 0.0 mm Y= -2.0 mm");
    EXPECT_EQ(view.positions[2].y, layout.positions[2].y - 20);

    // Offsets of labels the layout does not have read as 0.
    EXPECT_EQ(page.GetCalibrationX(6), 0.0f);
    EXPECT_EQ(page.GetCalibrationY(-1), 0.0f);
}

TEST(PrintPage, ApplyingTheSameLayoutAgainKeepsItAndAnotherEntryStartsAfresh) {
    PrintPanel& page = ApplyLayout({1, 1, 0});
    PrintViewWindow& view = *page.GetPrintView();
    Press(page, ID_CALIBRATE_RIGHT, 1);
    Press(page, ID_APPLY_LAYOUT, 1);
    EXPECT_FLOAT_EQ(page.GetCalibrationX(0), 0.5f);

    auto* list = dynamic_cast<wxListBox*>(page.FindWindow(ID_LAYOUT_LIST));
    list->SetSelection(2);
    wxCommandEvent choose(wxEVT_LISTBOX, ID_LAYOUT_LIST);
    choose.SetInt(2);
    list->GetEventHandler()->ProcessEvent(choose);
    const PageLayout& a4 = CatalogueLayout({1, 1, 2});
    EXPECT_EQ(page.GetCurrentLayout().number, a4.number);
    EXPECT_EQ(view.positions[0].x, a4.positions[0].x);
    EXPECT_EQ(view.positions[1].y, a4.positions[1].y);
    EXPECT_FLOAT_EQ(page.GetCalibrationX(0), 0.0f);
}

TEST(PrintPage, ChoosingALayoutWithoutADocumentLeavesTheShownLabels) {
    PrintPanel& page = ApplyLayout({1, 1, 0});
    PrintViewWindow& view = *page.GetPrintView();
    const wxImage before = PaintPage(view);
    const std::vector<PageLayout::Position> positions = view.positions;
    ASSERT_TRUE(wxGetApp().GetDocManager()->CloseDocuments(true));
    ASSERT_EQ(wxGetApp().GetDocManager()->GetCurrentDocument(), nullptr);

    auto* list = dynamic_cast<wxListBox*>(page.FindWindow(ID_LAYOUT_LIST));
    list->SetSelection(1);
    wxCommandEvent choose(wxEVT_LISTBOX, ID_LAYOUT_LIST);
    choose.SetInt(1);
    list->GetEventHandler()->ProcessEvent(choose);

    EXPECT_EQ(page.GetCurrentLayout().number, CatalogueLayout({1, 1, 1}).number);
    ASSERT_EQ(view.labelCount, 2);
    EXPECT_EQ(view.positions[0].x, positions[0].x);
    EXPECT_EQ(view.positions[1].y, positions[1].y);
    EXPECT_TRUE(SamePixels(PaintPage(view), before));
    Press(page, ID_CALIBRATE_DOWN, 1);  // no document: no move
    EXPECT_EQ(view.positions[0].y, positions[0].y);
}

TEST(PrintView, FreeingLabelsTwiceLeavesNothingBehind) {
    PageLayoutCatalogue catalogue;
    catalogue.BuildPageLayouts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(800, 700));
    auto* view = new PrintViewWindow(nullptr, frame, wxDefaultPosition, wxSize(780, 660));
    ShowFilled(*frame, *view);
    view->SetLayout(catalogue.Layouts(2, 0)[0]);
    ASSERT_NE(view->GetPagePanel(), nullptr);
    EXPECT_EQ(view->labelCount, 6);
    view->FreeLabels();
    view->FreeLabels();
    EXPECT_EQ(view->GetPagePanel(), nullptr);
    EXPECT_EQ(view->labelCount, 0);
    EXPECT_TRUE(view->positions.empty());
    EXPECT_TRUE(view->labelStates.empty());
    EXPECT_TRUE(view->GetChildren().IsEmpty());
    view->SetLayout(catalogue.Layouts(1, 0)[0]);
    EXPECT_EQ(view->GetChildren().GetCount(), 1u);
    delete frame;  // the view frees its page once, with the window tree
}

TEST(PrintView, NoPicturesBeforeARealSizeAndOneSizeAfter) {
    PageLayoutCatalogue catalogue;
    catalogue.BuildPageLayouts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(200, 200));
    auto* view = new PrintViewWindow(nullptr, frame, wxDefaultPosition, wxSize(30, 20));
    const PageLayout& layout = catalogue.Layouts(4, 0)[0];
    frame->SetSizer(nullptr);
    view->SetSize(30, 20);
    EXPECT_EQ(view->GetLabelPictureSize(layout), wxSize(0, 0));
    view->SetLayout(layout);
    EXPECT_EQ(view->GetPagePanel(), nullptr);
    EXPECT_EQ(view->labelCount, 1);  // the printout can still read the page

    frame->SetSize(900, 800);
    ShowFilled(*frame, *view);
    ASSERT_NE(view->GetPagePanel(), nullptr);
    const wxSize button = view->GetLabelRect(0).GetSize();
    EXPECT_EQ(view->GetLabelPictureSize(), button);
    EXPECT_GT(button.x, 100);

    // A picture of another size is shown at the button's size, not cropped.
    wxImage red(button.x / 2, button.y / 2);
    red.SetRGB(wxRect(red.GetSize()), 255, 0, 0);
    view->SetLabelPicture(wxBitmap(red));
    view->RefreshLabelButtons();
    const wxImage painted = PaintPage(*view);
    const wxRect r = view->GetLabelRect(0);
    EXPECT_EQ(painted.GetRed(r.GetRight() - 2, r.GetBottom() - 2), 255);
    EXPECT_EQ(painted.GetGreen(r.GetRight() - 2, r.GetBottom() - 2), 0);
    delete frame;
}

// The Print page renders the label at the size of the layout it applies and
// hands the picture over before the layout: the buttons show it pixel for
// pixel, not scaled to the old layout's size and back.
TEST(PrintView, ALabelPictureAtTheNewLayoutsSizeIsShownAsItIs) {
    PageLayoutCatalogue catalogue;
    catalogue.BuildPageLayouts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(900, 800));
    auto* view = new PrintViewWindow(nullptr, frame, wxDefaultPosition, wxSize(880, 760));
    ShowFilled(*frame, *view);
    const PageLayout& before = catalogue.Layouts(4, 0)[0];
    const PageLayout& after = catalogue.Layouts(1, 0)[0];
    view->SetLayout(before);
    ASSERT_NE(view->GetPagePanel(), nullptr);
    const wxSize size = view->GetLabelPictureSize(after);
    ASSERT_NE(view->GetLabelPictureSize(), size);

    // Stripes a pixel wide: any scaling blurs them.
    wxImage stripes(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const unsigned char v = x % 2 == 0 ? 250 : 20;
            stripes.SetRGB(x, y, v, v, v);
        }
    }
    view->SetLabelPicture(wxBitmap(stripes));
    view->SetLayout(after);
    ASSERT_EQ(view->GetLabelPictureSize(), size);
    const wxImage painted = PaintPage(*view);
    const wxRect r = view->GetLabelRect(0);
    int differing = 0;
    for (int x = size.x / 4; x < size.x * 3 / 4; ++x) {
        const int y = size.y * 3 / 4;
        differing += painted.GetRed(r.x + x, r.y + y) != stripes.GetRed(x, y);
    }
    EXPECT_EQ(differing, 0);
    delete frame;
}

// The preview disables the program's windows while it is up, as a modal
// dialog does: the tooltip of the Preview button leaves with the click, and
// once the preview has closed every button shows where the pointer really is.
TEST(PrintPage, AfterThePreviewEveryButtonShowsWhereThePointerIs) {
    ApplyLayout({1, 0, 0});
    BasicDocFrame& frame = StartProgram();
    wxCommandEvent mode(wxEVT_BUTTON, ID_MODE_PRINT);
    frame.ProcessWindowEvent(mode);
    frame.Raise();
    Settle(60);
    auto* button =
        dynamic_cast<BasicBitmapButton*>(wxWindow::FindWindowById(ID_PREVIEW, frame.GetTopBar()));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen());
    wxUIActionSimulator user;
    user.MouseMove(frame.GetScreenRect().GetPosition() + wxPoint(3, 3));
    Settle(60);
    user.MouseMove(testsupport::ScreenCentre(*button));
    Settle(240);  // longer than the tooltip delay
    ASSERT_TRUE(button->IsEnabled());
    ASSERT_TRUE(button->IsHovered());
    user.MouseClick();
    Settle(300);
    wxPreviewFrame* preview = testsupport::OpenPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(testsupport::TooltipShown()) << "a tooltip stayed over the preview";
    user.MouseMove(frame.GetScreenRect().GetPosition() + wxPoint(3, 3));
    Settle(60);
    preview->Close(true);
    Settle(100);

    std::vector<BasicBitmapButton*> buttons;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if (auto* found = dynamic_cast<BasicBitmapButton*>(window)) {
            buttons.push_back(found);
        }
        for (wxWindow* child : window->GetChildren()) {
            collect(child);
        }
    };
    collect(&frame);
    const wxPoint pointer = wxGetMousePosition();
    for (BasicBitmapButton* shown : buttons) {
        if (shown->IsShownOnScreen() && shown->IsEnabled()) {
            SCOPED_TRACE(shown->GetId());
            EXPECT_EQ(shown->IsHovered(), shown->GetScreenRect().Contains(pointer));
        }
    }
    wxCommandEvent back(wxEVT_BUTTON, ID_MODE_LABELS);
    frame.ProcessWindowEvent(back);
    Settle();
}

// The preview's frame is created narrower than its control bar before it is
// maximised: at no moment is a control of the bar given less room than it
// needs, which GTK reports as a warning while the frame is laid out.
TEST(PrintPage, PreviewGivesEveryControlOfItsBarItsRoom) {
    PrintPanel& page = ApplyLayout({1, 0, 0});
    testsupport::ToolkitWarnings warnings;
    wxCommandEvent open(wxEVT_BUTTON, ID_PREVIEW);
    page.GetEventHandler()->ProcessEvent(open);
    wxPreviewFrame* preview = testsupport::OpenPreviewFrame();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return preview->IsShownOnScreen(); }));
    ASSERT_TRUE(testsupport::Repainted(*preview->GetControlBar()));
    testsupport::SaveShot(*preview, "preview-frame");
    preview->Close(true);
    EXPECT_TRUE(testsupport::WaitUntil([] { return testsupport::OpenPreviewFrame() == nullptr; }));
    for (const std::string& warning : warnings.Messages()) {
        ADD_FAILURE() << warning;
    }
}

// The first layout of a new label's template applied as the Labels page
// leaves it: the canvas set up for the label first, so the shape picture the
// Print page takes from it is the label's own.
PrintPanel& ApplyFirstLayoutOfSetUpLabel(int type, int templateIndex) {
    PrintPanel& page = ApplyLayout({type, templateIndex, 0});
    wxGetApp().GetFrame()->GetLabelWindow()->SetupCanvas(true);
    page.SetTemplate(ID_LABEL_TYPE_BASE + type, templateIndex);
    wxCommandEvent apply(wxEVT_BUTTON, ID_APPLY_LAYOUT);
    page.GetEventHandler()->ProcessEvent(apply);
    Settle();
    return page;
}

// What the page paints, as its paint routine draws it.
wxImage PaintedPage(PrintViewWindow& view) {
    const wxSize size = view.GetPagePanel()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        view.DrawPage(dc);
    }
    return bitmap.ConvertToImage();
}

// How many pixels darker than the page's white lie in the band of `depth`
// pixels inside each side of `r` (left, top, right, bottom), the state
// icon's corner left out.
std::vector<int> MarksInsideEachSide(const wxImage& page, const wxRect& r, int depth,
                                     const wxSize& icon) {
    std::vector<int> marks(4, 0);
    for (int y = r.y; y < r.GetBottom() + 1; ++y) {
        for (int x = r.x; x < r.GetRight() + 1; ++x) {
            if (x < r.x + icon.x && y < r.y + icon.y) {
                continue;
            }
            if (page.GetRed(x, y) > 235 && page.GetGreen(x, y) > 235 && page.GetBlue(x, y) > 235) {
                continue;
            }
            marks[0] += x < r.x + depth ? 1 : 0;
            marks[1] += y < r.y + depth ? 1 : 0;
            marks[2] += x > r.GetRight() - depth ? 1 : 0;
            marks[3] += y > r.GetBottom() - depth ? 1 : 0;
        }
    }
    return marks;
}

// A blank rectangular label is white on the white page: each of its buttons
// shows the label's outline, as the Edit page's shape overlay does, on all
// four sides. A label with a background shows its picture as it is.
TEST(PrintPage, BlankRectangularLabelsAreOutlinedAndFilledOnesShowAsTheyAre) {
    StartProgram();
    const wxSize icon = Icon("IDR_UNLOCKEDBTN").GetSize();
    const struct {
        const char* name;
        int type;
        int templateIndex;
    } blanks[] = {{"CD case", 4, 0}, {"DVD case", 5, 0}, {"slim spine", 6, 3}};
    for (const auto& blank : blanks) {
        SCOPED_TRACE(blank.name);
        PrintViewWindow& view =
            *ApplyFirstLayoutOfSetUpLabel(blank.type, blank.templateIndex).GetPrintView();
        ASSERT_NE(view.GetPagePanel(), nullptr);
        const wxImage page = PaintedPage(view);
        for (int i = 0; i < view.labelCount; ++i) {
            const wxRect r = view.GetLabelRect(i);
            const int depth = std::max(4, std::min(r.width, r.height) / 12);
            const std::vector<int> marks = MarksInsideEachSide(page, r, depth, icon);
            for (int side = 0; side < 4; ++side) {
                // The length of the side beside the icon's corner; a slim
                // spine's top lies under its icon whole.
                const int length = side == 0   ? r.height - icon.y
                                   : side == 1 ? r.width - icon.x
                                   : side == 2 ? r.height
                                               : r.width;
                if (length <= 4) {
                    continue;
                }
                EXPECT_GT(marks[side], length / 8)
                    << "label " << i + 1 << ", side " << side << " (left, top, right, bottom)";
            }
        }
    }

    // A CD case label with a plain red background: red up to the pixel or
    // two its scaled mask may take at the edge.
    PrintViewWindow& view = *ApplyFirstLayoutOfSetUpLabel(4, 0).GetPrintView();
    auto* document = dynamic_cast<LabelDoc*>(wxGetApp().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(document, nullptr);
    wxImage red(64, 64);
    red.SetRGB(wxRect(0, 0, 64, 64), 200, 30, 30);
    const wxBitmap background(red);
    document->GetLabel().GetBackground()->SetPicture(&background);
    LabelWindow& canvas = *wxGetApp().GetFrame()->GetLabelWindow();
    const std::unique_ptr<wxBitmap> picture =
        canvas.RenderToBitmap(wxRect(view.GetLabelPictureSize()));
    ASSERT_TRUE(picture);
    view.SetLabelPicture(*picture);
    view.RefreshLabelButtons();
    const wxImage page = PaintedPage(view);
    const wxRect r = view.GetLabelRect(0).Deflate(2);
    int other = 0;
    for (int y = r.y; y < r.GetBottom() + 1; ++y) {
        for (int x = r.x + icon.x; x < r.GetRight() + 1; ++x) {
            const bool red = std::abs(page.GetRed(x, y) - 200) <= 6 &&
                             std::abs(page.GetGreen(x, y) - 30) <= 6 &&
                             std::abs(page.GetBlue(x, y) - 30) <= 6;
            other += red ? 0 : 1;
        }
    }
    EXPECT_EQ(other, 0);
    document->GetLabel().GetBackground()->SetPicture(nullptr);
}

TEST(PrintPage, Screenshots) {
    struct Shot {
        const char* name;
        LayoutRef ref;
    };
    const Shot shots[] = {
        {"cd-sheet", {1, 0, 0}}, {"dvd-insert", {5, 0, 0}}, {"slim-spines", {6, 3, 0}}};
    // Kept only where asked: the case and its window-manager twin may run at
    // once, and a shared file name would have one read the other's half-written
    // picture.
    wxString dir;
    const bool keep = wxGetEnv("CALVENOR_SCREENSHOTS", &dir);
    for (const Shot& shot : shots) {
        PrintPanel& page = ApplyLayout(shot.ref);
        wxGetApp().GetFrame()->Refresh();
        wxGetApp().GetFrame()->Update();
        for (int i = 0; i < 30; ++i) {
            Settle(1);
            wxMilliSleep(20);
        }
        // GTK cannot read the screen back through a device context: the X
        // server's own picture of it is taken.
        const wxImage image = testsupport::Screenshot(
            wxRect(), keep ? dir + "/calvenor-print-" + shot.name + ".png" : wxString());
        ASSERT_TRUE(image.IsOk());
        // The page is white on screen beside its labels, and every label
        // the top bar leaves in sight shows its unlocked icon.
        PrintViewWindow& view = *page.GetPrintView();
        wxWindow* panel = view.GetPagePanel();
        const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
        const wxPoint margin =
            origin + wxPoint(panel->GetClientSize().x - 3, panel->GetClientSize().y / 2);
        EXPECT_EQ(image.GetRed(margin.x, margin.y), 255) << shot.name;
        EXPECT_EQ(image.GetBlue(margin.x, margin.y), 255) << shot.name;
        const int hiddenBelow = wxGetApp().GetFrame()->GetTopBar()->GetScreenRect().GetBottom();
        for (int i = 0; i < view.labelCount; ++i) {
            const wxPoint at = origin + view.GetLabelRect(i).GetTopLeft();
            if (at.y > hiddenBelow) {
                EXPECT_GT(IconMatch(image, Icon("IDR_UNLOCKEDBTN"), at), 0.9)
                    << shot.name << " label " << i + 1;
            }
        }
    }
}
