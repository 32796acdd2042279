#pragma once

// Plays the user in front of the program's modal dialogs: the template
// dialog, the document's save question and its file dialogs.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/EventPump.h"
#include "tests/support/HandledInput.h"
#include "tests/support/ModalHook.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/WindowManager.h"
#include "workspace/TemplateDialog.h"

namespace testsupport {

// While it lives, answers the dialogs as set in its fields and records what
// it was shown ("template dialog", "save question", "file dialog"). The
// template dialog is really driven: the template is chosen with the pointer
// and the Down key, then OK (or Cancel) is clicked, or the keys close it.
class DialogUser {
public:
    // The template to choose (0-based); below 0 the dialog is cancelled.
    int templateIndex = 0;
    // What the user answers the save question.
    int saveAnswer = wxID_NO;
    // The file given to a file dialog; empty: the file dialog is cancelled.
    wxString chosenFile;
    // Called with the template dialog once the template is chosen, just
    // before OK or Cancel is clicked (a screenshot, say).
    std::function<void(TemplateDialog&)> beforeClosing;
    // Closes the template dialog from the keyboard, Return in the template
    // list for OK and Escape for Cancel, rather than with a click.
    bool closesWithKeys = false;
    // Shows any other dialog as usual (to the hooks registered before this
    // one), and takes any message box for the save question; otherwise
    // both fail the test, and the dialog is cancelled.
    bool othersShownAsUsual = false;

    std::vector<std::string> shown;
    // The texts of the save questions, in the order asked.
    std::vector<std::string> questions;
    // What the last template dialog listed, and how wide its list was.
    std::vector<std::string> templatesListed;
    int templateListWidth = 0;

    DialogUser() = default;
    DialogUser(int templateIndex, int saveAnswer)
        : templateIndex(templateIndex), saveAnswer(saveAnswer) {}
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

private:
    int Answer(wxDialog* dialog) {
        if (auto* templates = dynamic_cast<TemplateDialog*>(dialog)) {
            shown.push_back("template dialog");
            // Driven from inside its own modal loop, once it is up.
            templates->CallAfter([this, templates] { Drive(*templates); });
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            shown.push_back("save question");
            questions.push_back(box->GetMessage().utf8_string());
            if (!othersShownAsUsual) {
                EXPECT_NE(box->GetMessage().Lower().Find("save"), wxNOT_FOUND) << box->GetMessage();
            }
            return saveAnswer;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            shown.push_back("file dialog");
            if (chosenFile.empty()) {
                return wxID_CANCEL;
            }
            files->SetPath(chosenFile);
            return wxID_OK;
        }
        if (othersShownAsUsual) {
            return wxID_NONE;
        }
        ADD_FAILURE() << "an unexpected dialog: " << dialog->GetTitle();
        return wxID_CANCEL;
    }

    void Drive(TemplateDialog& dialog) {
        wxListBox* list = dialog.GetTemplateList();
        if (!WaitUntil([&] { return list != nullptr && list->IsShownOnScreen(); }) ||
            !Repainted(dialog)) {
            ADD_FAILURE() << "the template dialog did not come up";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        if (!ShownCentred(dialog)) {
            ADD_FAILURE() << "the template dialog is not shown centred on the screen"
                          << PointerReport();
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        templateListWidth = list->GetSize().x;
        templatesListed.clear();
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            templatesListed.push_back(list->GetString(i).utf8_string());
        }
        wxUIActionSimulator sim;
        if (templateIndex > 0) {
            // A click on the first template, then Down to the one wanted.
            const wxRect r = list->GetScreenRect();
            EXPECT_TRUE(ClickPointer(sim, wxPoint(r.x + 30, r.y + 10)));
            // Xvfb runs no window manager, which would give the clicked
            // dialog the keyboard.
            EXPECT_TRUE(Focused(*list)) << "the template list did not get the keyboard";
            for (int i = 0; i < templateIndex; ++i) {
                EXPECT_TRUE(TypeKey(sim, WXK_DOWN)) << "the Down key did not arrive";
                WaitUntil([&] { return dialog.GetCurrentTemplate() == i + 1; });
            }
            EXPECT_EQ(dialog.GetCurrentTemplate(), templateIndex)
                << "the Down key did not reach the template list";
        }
        if (beforeClosing) {
            Repainted(dialog);
            beforeClosing(dialog);
        }
        if (closesWithKeys) {
            EXPECT_TRUE(Focused(*list)) << "the template list did not get the keyboard";
            sim.Char(templateIndex >= 0 ? WXK_RETURN : WXK_ESCAPE);
        } else if (wxWindow* button =
                       dialog.FindWindow(templateIndex >= 0 ? wxID_OK : wxID_CANCEL)) {
            EXPECT_TRUE(ClickPointer(sim, ScreenCentre(*button)));
        }
        if (!WaitUntil([&] { return !dialog.IsModal(); }, 3000)) {
            ADD_FAILURE() << "the template dialog did not close";
            dialog.EndModal(wxID_CANCEL);
        }
    }

    ModalHook hook{[this](wxDialog* dialog) { return Answer(dialog); }};
};

}  // namespace testsupport
