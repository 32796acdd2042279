#include "platform/FontColourDialog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/fontpicker.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>

#include "tests/support/ScreenCapture.h"

namespace {

class FontColourDialogTest : public testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "test"); }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;  // destroyed in TearDown
};

wxFont TestFont() {
    return wxFontInfo(14).FaceName("DejaVu Serif").Bold().Italic().Underlined();
}

TEST_F(FontColourDialogTest, StartsWithTheGivenFontAndColour) {
    FontColourDialog dialog(frame, TestFont(), wxColour(10, 120, 200));
    const wxFont font = dialog.GetChosenFont();
    EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(dialog.GetChosenColour(), wxColour(10, 120, 200));
}

TEST_F(FontColourDialogTest, InvalidStartValuesBecomeNormalFontAndBlack) {
    FontColourDialog dialog(frame, wxNullFont, wxNullColour);
    EXPECT_TRUE(dialog.GetChosenFont().IsOk());
    EXPECT_EQ(dialog.GetChosenFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
    EXPECT_EQ(dialog.GetChosenColour(), *wxBLACK);
}

TEST_F(FontColourDialogTest, ChoiceCombinesPickedFontUnderlineAndColour) {
    FontColourDialog dialog(frame, *wxNORMAL_FONT, *wxBLACK);
    dialog.SetChosenFont(wxFontInfo(120).FaceName("DejaVu Sans").Light());
    dialog.SetChosenColour(wxColour(255, 0, 0));
    EXPECT_FALSE(dialog.GetChosenFont().GetUnderlined());
    EXPECT_EQ(dialog.GetChosenFont().GetPointSize(), 120);  // above the picker's usual ceiling
    EXPECT_EQ(dialog.GetChosenFont().GetWeight(), wxFONTWEIGHT_LIGHT);
    EXPECT_EQ(dialog.GetChosenColour(), wxColour(255, 0, 0));

    dialog.SetChosenFont(TestFont());
    EXPECT_TRUE(dialog.GetChosenFont().GetUnderlined());
}

// A large chosen font is named legibly on the picker's button, at the size
// of the dialog's own text, not drawn clipped at its own size.
TEST_F(FontColourDialogTest, TheButtonNamesALargeFontAtTheDialogsTextSize) {
    FontColourDialog dialog(frame, wxFontInfo(31).FaceName("Sans").Bold(), *wxBLACK);
    dialog.Show();
    wxWindow* picker = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        picker = dynamic_cast<wxFontPickerCtrl*>(child) ? child : picker;
    }
    ASSERT_NE(picker, nullptr);
    // The rows that hold text (dark, or grey while the dialog is not active)
    // on the button, away from its frame; read
    // again until the button has been drawn.
    int top = 0, bottom = -1;
    for (int attempt = 0; attempt < 30 && bottom < top; ++attempt) {
        wxYield();
        wxMilliSleep(50);
        const wxImage shot = testsupport::Screenshot(picker->GetScreenRect());
        ASSERT_TRUE(shot.IsOk());
        top = shot.GetHeight();
        bottom = -1;
        for (int y = 3; y < shot.GetHeight() - 3; ++y) {
            for (int x = 6; x < shot.GetWidth() - 6; ++x) {
                if (shot.GetRed(x, y) < 170 && shot.GetGreen(x, y) < 170 &&
                    shot.GetBlue(x, y) < 170) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
    }
    ASSERT_GE(bottom, top) << "the button shows no text";
    EXPECT_LE(bottom - top + 1, dialog.GetCharHeight() * 3 / 2);
}

}  // namespace
