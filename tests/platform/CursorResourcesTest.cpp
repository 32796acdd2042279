// The editor's built-in cursors and the application icon.
#include "platform/CursorResources.h"

#include <gtest/gtest.h>
#include <wx/icon.h>

#include <algorithm>

namespace {

// Resource name paired with the hot spot expected in the cursor's 32 x 32 image, in pixels.
struct CursorCase {
    const char* name;
    wxPoint hotSpot;
};

// Bounding box of the pixels a cursor draws.
wxRect DrawnArea(const wxImage& image) {
    // The corners start inverted so that any opaque pixel pulls them in; if no pixel is opaque, x1
    // and y1 stay at -1.
    int x0 = image.GetWidth(), y0 = image.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.IsTransparent(x, y))
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // The two-point wxRect includes both corners: opaque columns 2..14 give x 2 and width 13.
    return wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

TEST(CursorResources, EveryEditorCursorIsMonochromeAroundItsHotSpot) {
    const CursorCase cases[] = {
        {"IDC_CURSORCWROT", {11, 10}}, {"IDC_CURSORWE", {9, 4}},   {"IDC_CURSORNS", {4, 8}},
        {"IDC_CURSORNWSE", {6, 6}},    {"IDC_CURSORSWNE", {6, 6}}, {"IDC_CURSORMOVE", {8, 8}},
    };
    for (const CursorCase& c : cases) {
        // Tags each failure with the cursor's name, since all cases share one test.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(platform::LoadCursorResource(c.name).IsOk());
        const wxImage image = platform::LoadCursorImage(c.name);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), c.hotSpot.x);
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), c.hotSpot.y);
        // The mask is what makes IsTransparent skip background pixels, both in the colour check
        // below and in DrawnArea.
        ASSERT_TRUE(image.HasMask());
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (image.IsTransparent(x, y))
                    continue;
                const int r = image.GetRed(x, y);
                // Every opaque pixel must be pure black or pure white; the assert stops this
                // cursor at the first bad pixel and reports its position.
                ASSERT_TRUE(r == image.GetGreen(x, y) && r == image.GetBlue(x, y) &&
                            (r == 0 || r == 255))
                    << x << "," << y;
            }
        }
        // the hot spot is the middle of the drawing
        const wxRect drawn = DrawnArea(image);
        // Centre of columns 2..14 is 2 + 12 / 2 = 8; the one-pixel tolerance lets an even-sized
        // drawing pass, since its middle falls between pixels.
        EXPECT_NEAR(drawn.x + (drawn.width - 1) / 2.0, c.hotSpot.x, 1.0);
        EXPECT_NEAR(drawn.y + (drawn.height - 1) / 2.0, c.hotSpot.y, 1.0);
    }
}

TEST(CursorResources, UnknownNamesGiveNothing) {
    EXPECT_FALSE(platform::LoadCursorResource("IDC_NOSUCHCURSOR").IsOk());
    EXPECT_FALSE(platform::LoadCursorImage("IDC_NOSUCHCURSOR").IsOk());
    // An unknown icon name gives an empty bundle.
    EXPECT_EQ(platform::LoadIconResource("IDI_NOSUCHICON").GetIconCount(), 0u);
}

TEST(CursorResources, ApplicationIconComesInThreeSizes) {
    const wxIconBundle icons = platform::LoadIconResource("IDI_VKICON48");
    ASSERT_EQ(icons.GetIconCount(), 3u);
    for (int size : {16, 32, 48}) {
        // FALLBACK_NONE gives an invalid icon instead of the nearest size, so each size must
        // really be present.
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}

}  // namespace
