#pragma once

// Answering the program's modal dialogs in a test, without showing them.
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

namespace testsupport {

// While it lives, every modal dialog is first given to `answer`, which
// returns how the dialog ended (wxID_OK, wxID_CANCEL ...); wxID_NONE shows
// the dialog as usual, to the hooks registered before this one or the user.
class ModalHook : public wxModalDialogHook {
public:
    explicit ModalHook(std::function<int(wxDialog*)> answer) : answer(std::move(answer)) {
        Register();
    }
    ~ModalHook() override { Unregister(); }
    ModalHook(const ModalHook&) = delete;
    ModalHook& operator=(const ModalHook&) = delete;

protected:
    int Enter(wxDialog* dialog) override { return answer(dialog); }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> answer;
};

}  // namespace testsupport
