#pragma once

// What the journeys share: the running program driven with real pointer and
// key events, screenshots of the X screen, and a description of the label
// that two labels can be compared by.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/BasicDocFrame.h"
#include "engine/BackgroundObject.h"
#include "engine/CommandIds.h"
#include "engine/EditorGlobals.h"
#include "engine/ImageObject.h"
#include "engine/LabelDoc.h"
#include "engine/LabelObject.h"
#include "engine/LblForm.h"
#include "engine/TextObject.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/support/DialogUser.h"
#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ScreenCapture.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/EditPanel.h"
#include "workspace/LabelWindow.h"
#include "workspace/LabelsPanel.h"
#include "workspace/TemplateDialog.h"
#include "workspace/TopBarPanel.h"

namespace journey {

// The display the program runs on, for the helper processes that play the
// user outside the program (xdotool).
inline wxString DisplayName() {
    return wxString::FromUTF8(gdk_display_get_name(gdk_display_get_default()));
}

// Runs a shell script of xdotool steps beside the program, on its display.
inline void RunBeside(const wxString& script) {
    const std::string command = ("export DISPLAY='" + DisplayName() + "'; " + script).utf8_string();
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    wxExecute(argv, wxEXEC_ASYNC);
}

using testsupport::Settle;
using testsupport::WaitUntil;

using testsupport::ScreenCentre;

// Longer than the double-click time (GTK's is 400 ms).
constexpr int kPastDoubleClickMs = 600;

inline void ClickAt(const wxPoint& screen) {
    // A second click on the same place soon after the first is a double
    // click; a user meaning two clicks leaves time between them.
    static wxLongLong lastTime;
    static wxPoint lastPlace{-100, -100};
    const wxLongLong since = wxGetLocalTimeMillis() - lastTime;
    const wxPoint apart = screen - lastPlace;
    if (std::abs(apart.x) <= 5 && std::abs(apart.y) <= 5 && since < kPastDoubleClickMs) {
        Settle(kPastDoubleClickMs - static_cast<int>(since.GetValue()));
    }
    wxUIActionSimulator sim;
    // The click may wait behind a print job the program is still handling.
    EXPECT_TRUE(testsupport::ClickPointer(sim, screen, 15000)) << "a click was not handled";
    lastTime = wxGetLocalTimeMillis();
    lastPlace = screen;
}

inline void DoubleClickAt(const wxPoint& screen) {
    wxUIActionSimulator sim;
    EXPECT_TRUE(testsupport::DoubleClickPointer(sim, screen)) << "a double click was not handled";
}

inline void Click(const wxWindow* window) {
    ASSERT_NE(window, nullptr);
    if (!window->IsEnabled()) {
        // GTK gives a disabled window no pointer events (the button of the
        // mode shown is one): nothing shows when the click has been handled.
        wxUIActionSimulator sim;
        EXPECT_TRUE(testsupport::PlacePointer(sim, ScreenCentre(*window)));
        sim.MouseClick();
        Settle(150);
        return;
    }
    ClickAt(ScreenCentre(*window));
}

// A drag with the left button in small steps, as a hand makes it.
inline void Drag(const wxPoint& from, const wxPoint& to) {
    wxUIActionSimulator sim;
    // Longer than the double-click time, so a click just before this press
    // does not make it a double click: a span of time, nothing to wait for.
    Settle(kPastDoubleClickMs);
    EXPECT_TRUE(testsupport::MovePointer(sim, from));
    EXPECT_TRUE(testsupport::Handled(wxEVT_LEFT_DOWN, [&] { sim.MouseDown(); }));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        EXPECT_TRUE(testsupport::MovePointer(sim, from + (to - from) * i / steps));
    }
    EXPECT_TRUE(testsupport::Handled(wxEVT_LEFT_UP, [&] { sim.MouseUp(); }))
        << "the end of a drag was not handled";
}

// Types a key and waits until the program has handled it: its release, or
// for a menu's shortcut the command (GTK then gives the release to no
// window of the program).
inline void Key(int keycode, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    const testsupport::EventSeen command(wxEVT_MENU);
    const testsupport::EventSeen released(wxEVT_KEY_UP, [](wxEvent& event) {
        const int code = static_cast<wxKeyEvent&>(event).GetKeyCode();
        return code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT;
    });
    sim.Char(keycode, modifiers);
    EXPECT_TRUE(WaitUntil([&] { return command.Count() > 0 || released.Count() > 0; }, 5000))
        << "key " << keycode << " was not handled";
}

// The whole X screen as the user sees it; wxScreenDC reads stale pixels
// under Xvfb, the X server's own copy does not.
inline wxImage Screenshot(const wxString& name) {
    wxString dir = "/tmp/calvenor-journeys";
    wxGetEnv("CALVENOR_SCREENSHOT_DIR", &dir);
    if (!wxDirExists(dir)) {
        wxMkdir(dir);
    }
    EXPECT_TRUE(testsupport::AllRepainted()) << "a window did not repaint for " << name;
    return testsupport::Screenshot(wxRect(), dir + "/" + name + ".png");
}

// How many sampled pixels inside `rect` differ between two screenshots.
inline int DifferingSamples(const wxImage& a, const wxImage& b, const wxRect& rect) {
    int differing = 0;
    for (int y = rect.y; y < rect.GetBottom(); y += 4) {
        for (int x = rect.x; x < rect.GetRight(); x += 4) {
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

inline int NonWhiteSamples(const wxImage& image, const wxRect& rect) {
    int count = 0;
    for (int y = rect.y; y < rect.GetBottom(); y += 4) {
        for (int x = rect.x; x < rect.GetRight(); x += 4) {
            if (image.GetRed(x, y) < 240 || image.GetGreen(x, y) < 240 ||
                image.GetBlue(x, y) < 240) {
                ++count;
            }
        }
    }
    return count;
}

// One line per object and one for the background: kind, geometry, text,
// font, colour and a digest of the picture.
inline std::string PictureDigest(const wxBitmap* bitmap) {
    if (bitmap == nullptr || !bitmap->IsOk()) {
        return "none";
    }
    const wxImage image = bitmap->ConvertToImage();
    unsigned long sum = 0;
    const int stepX = std::max(1, image.GetWidth() / 16);
    const int stepY = std::max(1, image.GetHeight() / 16);
    for (int y = 0; y < image.GetHeight(); y += stepY) {
        for (int x = 0; x < image.GetWidth(); x += stepX) {
            sum = sum * 31 + image.GetRed(x, y) + image.GetGreen(x, y) * 7 + image.GetBlue(x, y);
        }
    }
    return wxString::Format("%dx%d#%lu", image.GetWidth(), image.GetHeight(), sum).utf8_string();
}

inline std::vector<std::string> Describe(Label& label) {
    std::vector<std::string> lines;
    lines.push_back(wxString::Format("type %d form %s", label.GetType(),
                                     label.GetForm() ? label.GetForm()->GetName() : wxString("-"))
                        .utf8_string());
    const BackgroundObject* background = label.GetBackground();
    const wxBitmap backgroundPicture = background ? background->GetBitmap() : wxBitmap();
    lines.push_back("background " + PictureDigest(background ? &backgroundPicture : nullptr));
    for (LabelObject* object : label.GetObjects()) {
        wxString line = wxString::Format(
            "kind %d at %.0f,%.0f size %dx%d angle %.3f mirror %d%d", object->GetType(),
            object->centreX, object->centreY, object->width, object->height, object->angle,
            static_cast<int>(object->mirrorX), static_cast<int>(object->mirrorY));
        if (auto* text = dynamic_cast<TextObject*>(object)) {
            line += wxString::Format(" text \"%s\" font %s %d colour %s mode %d style %d align %d",
                                     text->GetText(), text->font.GetFaceName(),
                                     text->font.GetPointSize(),
                                     text->colour.GetAsString(wxC2S_HTML_SYNTAX), text->mode,
                                     text->style, text->alignment);
        } else if (auto* image = dynamic_cast<ImageObject*>(object)) {
            line += " picture " + PictureDigest(image->GetFullPicture());
        }
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// The running program, driven as the user drives it.
class Journey : public frametest::ProgramTest {
protected:
    Journey() {
        // The print dialog is answered by the journey's own hook.
        user.othersShownAsUsual = true;
        user.beforeClosing = [this](TemplateDialog&) {
            if (user.templateIndex > 0) {
                Screenshot(wxString::Format("template-dialog-%d", user.templateIndex));
            }
        };
    }

    // The last journey ends the program; nothing is left to put back then.
    void TearDown() override {
        if (frame != nullptr) {
            ProgramTest::TearDown();
        }
    }
    LabelDoc* Current() const { return wxDynamicCast(manager->GetCurrentDocument(), LabelDoc); }
    Label& CurrentLabel() { return Current()->GetLabel(); }
    LabelWindow* Canvas() const { return frame->GetLabelWindow(); }
    TopBarPanel* TopBar() const { return frame->GetTopBar(); }

    void ClickTool(int id) {
        BasicBitmapButton* button = TopBar()->GetToolButton(id);
        if (button == nullptr) {
            button = TopBar()->GetSubModeButton(id);
        }
        ASSERT_NE(button, nullptr) << "no top-bar button " << id;
        ASSERT_TRUE(button->IsShownOnScreen()) << "top-bar button " << id << " is not shown";
        Click(button);
    }

    // A new label through the Labels page: the type's button, then the
    // template dialog.
    void NewLabelByPointer(int type, int templateIndex) {
        ClickTool(ID_MODE_LABELS);
        user.templateIndex = templateIndex;
        Click(frame->GetLabelsPage()->GetLabelTypeButton(ID_LABEL_TYPE_BASE + type));
        EXPECT_TRUE(WaitUntil([&] {
            return Current() != nullptr && CurrentLabel().GetType() == type &&
                   !Current()->IsModified() && frame->GetEditPage()->IsShownOnScreen();
        })) << "no new label of type "
            << type << " in the edit page";
    }

    wxWindow* EditChild(int id) const { return wxWindow::FindWindowById(id, frame->GetEditPage()); }

    // The first theme of the shown gallery opened, its first picture double-clicked.
    void PlaceFirstGalleryPicture(int theme) {
        auto* themes = wxDynamicCast(EditChild(ID_THEME_LIST), wxListBox);
        ASSERT_NE(themes, nullptr);
        ASSERT_GT(static_cast<int>(themes->GetCount()), theme);
        const wxRect r = themes->GetScreenRect();
        themes->EnsureVisible(theme);
        // Rows of the list box are found from the first row's height.
        ClickAt(wxPoint(r.x + 40, r.y + 10));
        for (int i = 0; i < theme; ++i) {
            Key(WXK_DOWN);
        }
        auto* thumbnails = wxDynamicCast(EditChild(ID_THUMBNAIL_LIST), wxListCtrl);
        ASSERT_NE(thumbnails, nullptr);
        WaitUntil([&] { return thumbnails->GetItemCount() > 0; });
        ASSERT_GT(thumbnails->GetItemCount(), 0) << "the theme shows no pictures";
        wxRect item;
        ASSERT_TRUE(thumbnails->GetItemRect(0, item));
        DoubleClickAt(thumbnails->ClientToScreen(item.GetPosition() +
                                                 wxSize(item.width / 2, item.height / 2)));
    }

    // Where an object's point (canvas pixels) is on the screen.
    wxPoint OnScreen(double canvasX, double canvasY) const {
        int ox = 0;
        int oy = 0;
        Canvas()->GetCanvasOrigin(&ox, &oy);
        return Canvas()->ClientToScreen(
            wxPoint(static_cast<int>(canvasX) + ox, static_cast<int>(canvasY) + oy));
    }
    wxPoint CentreOnScreen(const LabelObject& object) const {
        return OnScreen(object.centreX, object.centreY);
    }

    wxRect CanvasOnScreen() const {
        int ox = 0;
        int oy = 0;
        Canvas()->GetCanvasOrigin(&ox, &oy);
        const wxSize size = Canvas()->GetCanvasPictureSize();
        return wxRect(Canvas()->ClientToScreen(wxPoint(ox, oy)), size);
    }

    std::vector<LabelObject*> Objects() {
        const LabelObjectList& list = CurrentLabel().GetObjects();
        return std::vector<LabelObject*>(list.begin(), list.end());
    }

    // What Save As does once its file dialog has the name: the toolkit's file
    // dialog gives no name back unless a person types it, and the test
    // runner answers every file dialog it sees with Cancel.
    bool SaveAs(const wxString& path) {
        LabelDoc* doc = Current();
        if (doc == nullptr || !doc->OnSaveDocument(path)) {
            return false;
        }
        doc->SetTitle(wxFileNameFromPath(path));
        doc->SetFilename(path, true);
        return true;
    }

    void Menu(int id) {
        frametest::SendCommand(frame, wxEVT_MENU, id);
        // What the command queued runs; some callers then check that
        // nothing happened, which no condition can wait for.
        Settle(200);
    }

    testsupport::DialogUser user;
};

}  // namespace journey
