#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

// The start-up picture: a borderless frame shaped by the picture's
// transparency, above other windows. A click or key closes it; with
// wxSPLASH_TIMEOUT it closes itself after the given milliseconds.
class BasicSplashScreen : public wxFrame {
public:
    BasicSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent,
                      wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      long style = wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
    ~BasicSplashScreen() override;

private:
    wxTimer timer;
};
