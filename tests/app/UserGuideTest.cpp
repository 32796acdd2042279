#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/regex.h>

#include <set>
#include <vector>

#include "tests/app/FrameTestSupport.h"

// The user's guide names menu commands in italics ("File > Save Label") and
// buttons that show only a picture by their tooltip, in quotes. A command or
// a tooltip renamed in the program, or a name mistyped in the guide, sends
// the reader looking for what the screen does not show.
namespace {

using frametest::ProgramTest;
using frametest::WaitUntil;

// The texts of the guide's `tag` elements, entities decoded and white space
// (line breaks included) collapsed, as a browser shows them.
std::vector<wxString> ElementTexts(const wxString& page, const wxString& tag) {
    std::vector<wxString> texts;
    wxRegEx element("<" + tag + ">([^<]*)</" + tag + ">", wxRE_ADVANCED);
    wxRegEx space("[[:space:]]+", wxRE_ADVANCED);
    wxString rest = page;
    while (element.Matches(rest)) {
        wxString text = element.GetMatch(rest, 1);
        space.ReplaceAll(&text, " ");
        text.Replace("&gt;", ">");
        text.Replace("&lt;", "<");
        text.Replace("&nbsp;", " ");
        text.Replace("&amp;", "&");
        texts.push_back(text.Strip(wxString::both));
        size_t start = 0;
        size_t length = 0;
        element.GetMatch(&start, &length, 0);
        rest = rest.Mid(start + length);
    }
    return texts;
}

void CollectToolTips(const wxWindow& window, std::set<wxString>* tips) {
    if (!window.GetToolTipText().empty()) {
        tips->insert(window.GetToolTipText());
    }
    for (const wxWindow* child : window.GetChildren()) {
        CollectToolTips(*child, tips);
    }
}

bool MenuHasItem(const wxMenuBar& bar, const wxString& menuTitle, const wxString& itemLabel) {
    const int index = bar.FindMenu(menuTitle);
    if (index == wxNOT_FOUND) {
        return false;
    }
    for (const wxMenuItem* item : bar.GetMenu(static_cast<size_t>(index))->GetMenuItems()) {
        if (!item->IsSeparator() && item->GetItemLabelText() == itemLabel) {
            return true;
        }
    }
    return false;
}

class UserGuide : public ProgramTest {};

TEST_F(UserGuide, NamesOnlyMenuCommandsAndToolTipsTheProgramHas) {
    wxString page;
    wxFFile guide(CALVENOR_USER_GUIDE, "rb");
    ASSERT_TRUE(guide.IsOpened() && guide.ReadAll(&page, wxConvUTF8));
    ASSERT_TRUE(WaitUntil([&] { return frame->GetMenuBar() != nullptr; }));
    const wxMenuBar& bar = *frame->GetMenuBar();

    const std::vector<wxString> commands = ElementTexts(page, "i");
    EXPECT_FALSE(commands.empty());
    for (const wxString& command : commands) {
        const wxString menu = command.BeforeFirst('>').Strip(wxString::both);
        const wxString item = command.AfterFirst('>').Strip(wxString::both);
        EXPECT_TRUE(!item.empty() && MenuHasItem(bar, menu, item))
            << "the guide names the menu command \"" << command << "\"";
    }

    std::set<wxString> tips;
    CollectToolTips(*frame, &tips);
    const std::vector<wxString> quoted = ElementTexts(page, "q");
    EXPECT_FALSE(quoted.empty());
    for (const wxString& tip : quoted) {
        EXPECT_EQ(tips.count(tip), 1u) << "the guide quotes the tooltip \"" << tip << "\"";
    }
}

}  // namespace
