#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/splash.h>
#include <wx/timer.h>

class BasicSplashWindow;

// Draws `bitmap` at (0, 0) into `dc`, through its mask when it has one.
void DrawSplashBitmap(const wxBitmap& bitmap, wxDC& dc);

// The start-up picture: a borderless frame shaped by the picture's
// transparency, above other windows. A click or key closes it; with
// wxSPLASH_TIMEOUT it closes itself once after the given milliseconds.
class BasicSplashScreen : public wxFrame {
public:
    // The id of the close timer's events.
    static constexpr int kTimerId = 9999;

    // For dynamic creation: the frame object and its timer, no native window.
    BasicSplashScreen();

    BasicSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent,
                      wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      long style = wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
    ~BasicSplashScreen() override;

    bool IsTimerRunning() const { return timer.IsRunning(); }

    void OnNotify(wxTimerEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

private:
    BasicSplashWindow* window = nullptr;  // the only child; owned by the window tree
    long splashStyle = 0;
    int milliseconds = 0;
    wxTimer timer;

    wxDECLARE_DYNAMIC_CLASS(BasicSplashScreen);
    wxDECLARE_EVENT_TABLE();
};

// The splash frame's picture window: draws the picture and closes the frame
// on a left or right button press or a typed key.
class BasicSplashWindow : public wxWindow {
public:
    BasicSplashWindow(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxNO_BORDER);

    const wxBitmap& GetBitmap() const { return bitmap; }
    // Whether the picture was painted while the display showed its frame.
    bool PaintedOnScreen() const { return paintedOnScreen; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

private:
    void CloseFrame();

    wxBitmap bitmap;
    bool paintedOnScreen = false;

    wxDECLARE_EVENT_TABLE();
};
