#include "widgets/BasicSplashScreen.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

#include "platform/CursorResources.h"
#include "platform/ToolkitStart.h"

namespace {

// A picture whose transparency is an alpha channel (PNG) gets a mask made
// from it, since only a mask can shape the frame.
wxBitmap WithMask(const wxBitmap& bitmap) {
    if (!bitmap.IsOk() || bitmap.GetMask() != nullptr || !bitmap.HasAlpha()) {
        return bitmap;
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.ConvertAlphaToMask()) {
        return bitmap;
    }
    return wxBitmap(image);
}

// How long start-up waits at most for a window manager to put the splash on
// the screen; a busy desktop may take this long, and without the splash the
// program still starts.
constexpr long kShowWaitMilliseconds = 2000;

// Puts the picture on the screen before start-up goes on with building the
// program: handles the interface events queued until the picture has been
// painted while the display shows the frame. A window manager maps a window
// only once it has framed and placed it, and what is drawn before that is
// lost.
void PaintOnScreen(wxWindow& frame, BasicSplashWindow& picture) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopBase> ownLoop;
    if (loop == nullptr && wxTheApp != nullptr && wxTheApp->GetTraits() != nullptr) {
        ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = ownLoop.get();
    }
    if (loop == nullptr) {
        frame.Update();
        return;
    }
    // A splash without a picture has nothing to paint.
    const auto shown = [&] {
        return picture.PaintedOnScreen() ||
               (picture.GetClientSize().x <= 0 || picture.GetClientSize().y <= 0);
    };
    wxEventLoopActivator activate(loop);
    const wxStopWatch waited;
    loop->YieldFor(wxEVT_CATEGORY_UI);
    while (!shown() && waited.Time() < kShowWaitMilliseconds) {
        if (platform::DisplayShows(frame)) {
            picture.Refresh();
            picture.Update();
        }
        if (!shown()) {
            wxMilliSleep(2);
            loop->YieldFor(wxEVT_CATEGORY_UI);
        }
    }
}

}  // namespace

void DrawSplashBitmap(const wxBitmap& bitmap, wxDC& dc) {
    if (!bitmap.IsOk()) {
        return;
    }
    wxMemoryDC memory;
    memory.SelectObjectAsSource(bitmap);
    dc.Blit(0, 0, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0, wxCOPY,
            bitmap.GetMask() != nullptr);
    memory.SelectObject(wxNullBitmap);
}

BasicSplashScreen::BasicSplashScreen() = default;

BasicSplashScreen::BasicSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds,
                                     wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxFrame(parent, id, wxEmptyString, wxPoint(0, 0), wxSize(100, 100), style, "frame"),
      splashStyle(splashStyle),
      milliseconds(milliseconds) {
    const wxBitmap picture = WithMask(bitmap);
    SetIcons(platform::LoadIconResource("IDI_VKICON48"));
    if ((style & wxFRAME_SHAPED) != 0) {
        // Without a mask the region stays empty, which leaves the frame a rectangle.
        wxRegion shape;
        if (picture.IsOk() && picture.GetMask() != nullptr) {
            shape.Union(picture);
        }
        SetShape(shape);
    }
    window = new BasicSplashWindow(picture, this, wxID_ANY, pos, size, wxNO_BORDER);
    SetClientSize(picture.IsOk() ? picture.GetSize() : wxSize(0, 0));
    if ((splashStyle & wxSPLASH_CENTRE_ON_PARENT) != 0) {
        Centre(wxBOTH);
    } else if ((splashStyle & wxSPLASH_CENTRE_ON_SCREEN) != 0) {
        Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    }
    if ((splashStyle & wxSPLASH_TIMEOUT) != 0) {
        timer.SetOwner(this, kTimerId);
        timer.StartOnce(milliseconds);
    }
    Show(true);
    window->SetFocus();
    PaintOnScreen(*this, *window);
}

BasicSplashScreen::~BasicSplashScreen() {
    timer.Stop();
}

void BasicSplashScreen::OnNotify(wxTimerEvent&) {
    Close(true);
}

// The picture window covers the whole frame and draws everything.
void BasicSplashScreen::OnEraseBackground(wxEraseEvent&) {}

void BasicSplashScreen::OnCloseWindow(wxCloseEvent&) {
    timer.Stop();
    Destroy();
}

BasicSplashWindow::BasicSplashWindow(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel"), bitmap(bitmap) {}

// GTK does not ask for an erase before every repaint, so the picture is drawn
// on paint as well.
void BasicSplashWindow::OnPaint(wxPaintEvent&) {
    if (!paintedOnScreen) {
        const wxWindow* frame = wxGetTopLevelParent(this);
        paintedOnScreen = frame != nullptr && platform::DisplayShows(*frame);
    }
    wxPaintDC dc(this);
    DrawSplashBitmap(bitmap, dc);
}

void BasicSplashWindow::OnEraseBackground(wxEraseEvent& event) {
    if (event.GetDC() != nullptr) {
        DrawSplashBitmap(bitmap, *event.GetDC());
    } else {
        wxClientDC dc(this);
        DrawSplashBitmap(bitmap, dc);
    }
}

void BasicSplashWindow::CloseFrame() {
    if (GetParent() != nullptr) {
        GetParent()->Close(true);
    }
}

void BasicSplashWindow::OnChar(wxKeyEvent&) {
    CloseFrame();
}

// Only a left or right press closes; every other mouse event is swallowed.
void BasicSplashWindow::OnMouseEvent(wxMouseEvent& event) {
    if (event.LeftDown() || event.RightDown()) {
        CloseFrame();
    }
}

wxIMPLEMENT_DYNAMIC_CLASS(BasicSplashScreen, wxFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(BasicSplashScreen, wxFrame)
    EVT_TIMER(BasicSplashScreen::kTimerId, BasicSplashScreen::OnNotify)
    EVT_ERASE_BACKGROUND(BasicSplashScreen::OnEraseBackground)
    EVT_CLOSE(BasicSplashScreen::OnCloseWindow)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(BasicSplashWindow, wxWindow)
    EVT_PAINT(BasicSplashWindow::OnPaint)
    EVT_ERASE_BACKGROUND(BasicSplashWindow::OnEraseBackground)
    EVT_CHAR(BasicSplashWindow::OnChar)
    EVT_MOUSE_EVENTS(BasicSplashWindow::OnMouseEvent)
wxEND_EVENT_TABLE()
