#include "widgets/ModalWindowWatch.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/tooltip.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>
#include <vector>

#include "widgets/BasicBitmapButton.h"

namespace {

struct TakenTip {
    wxWeakRef<wxWindow> window;
    wxString text;
};

// One list per open modal window, the innermost last.
std::vector<std::vector<TakenTip>>& TakenTips() {
    static std::vector<std::vector<TakenTip>> tips;
    return tips;
}

void TakeTips(wxWindow* window, std::vector<TakenTip>& tips) {
    if (const wxToolTip* tip = window->GetToolTip()) {
        tips.push_back({window, tip->GetTip()});
        window->UnsetToolTip();
    }
    for (wxWindow* child : window->GetChildren()) {
        TakeTips(child, tips);
    }
}

class DialogHook : public wxModalDialogHook {
public:
    DialogHook() { Register(); }
    ~DialogHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        ModalWindowWatch::Opening(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { ModalWindowWatch::Closed(); }
};

}  // namespace

void ModalWindowWatch::Install() {
    static DialogHook hook;
}

void ModalWindowWatch::Opening(wxWindow* modal) {
    std::vector<TakenTip> tips;
    for (wxWindow* top : wxTopLevelWindows) {
        if (top != modal) {
            TakeTips(top, tips);
        }
    }
    TakenTips().push_back(std::move(tips));
}

void ModalWindowWatch::Closed() {
    auto& taken = TakenTips();
    if (!taken.empty()) {
        for (const TakenTip& tip : taken.back()) {
            // A window that was given a tooltip of its own meanwhile keeps it.
            if (tip.window && tip.window->GetToolTip() == nullptr) {
                tip.window->SetToolTip(tip.text);
            }
        }
        taken.pop_back();
    }
    BasicBitmapButton::MatchAllToPointer();
    // The closed window leaves the screen after this; look again once the
    // events of that have been handled.
    if (wxTheApp != nullptr) {
        wxTheApp->CallAfter([] { BasicBitmapButton::MatchAllToPointer(); });
    }
}
