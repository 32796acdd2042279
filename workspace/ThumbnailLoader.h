#pragma once

#include <wx/thread.h>

#include <atomic>

#include "workspace/GalleryCatalogue.h"
#include "workspace/GalleryThumbnails.h"

// The worker thread that fills the gallery thumbnails in the background: it
// waits a moment so the program's first window comes up undisturbed, then
// loads every theme, those the galleries show first before the others. It
// touches no window and posts no events; the GUI thread loads a theme itself
// when the user opens it first (each theme is loaded once either way).
//
// Joinable: the owner ends it with Stop (also done by the destructor), which
// asks it to end and waits, so the thread object is freed exactly once, by its
// owner, after the thread has ended.
class ThumbnailLoader : public wxThread {
public:
    static constexpr int kStartDelayMs = 2500;

    // `thumbnails` must outlive this object.
    explicit ThumbnailLoader(GalleryThumbnails& thumbnails, int startDelayMs = kStartDelayMs);
    ~ThumbnailLoader() override;

    // Records the loader as running and starts the thread; false when the
    // thread could not be started (the GUI thread then loads every theme
    // itself when it is shown).
    bool Start();
    // Asks the thread to end, cutting its first wait short, and waits until it
    // has ended. Does nothing for a thread that never started or was stopped.
    void Stop();

    // Load one theme of a gallery (see GalleryThumbnails::LoadTheme). The
    // worker passes cancellable = true; the GUI thread passes false, and may
    // call these at any time while the loader object exists.
    bool LoadClipartTheme(bool cancellable, int theme);
    bool LoadCDBackgroundTheme(bool cancellable, int theme);
    bool LoadCaseBackgroundTheme(bool cancellable, int theme);
    bool LoadTheme(GalleryKind gallery, bool cancellable, int theme);

    bool IsStopRequested() const { return stopRequested.load(); }

protected:
    ExitCode Entry() override;

private:
    // Worker thread only.
    bool ShouldStop();

    GalleryThumbnails& thumbnails;  // not owned
    const int startDelayMs;
    std::atomic<bool> stopRequested{false};
    wxSemaphore stopSignal;  // posted by Stop to end the first wait at once
    bool started = false;    // owner's thread only
    bool joined = false;     // owner's thread only
    GalleryThumbnails::StopCheck stopCheck;
};
