#include "platform/FontColourDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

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

}  // namespace
