#include "workspace/ThumbnailLoader.h"

namespace {

struct ThemeRef {
    GalleryKind gallery;
    int theme;
};

// What the galleries show first: the architecture backgrounds of both label
// shapes and the first clip-art theme.
constexpr ThemeRef kFirstShown[] = {
    {kCDBackgroundGallery, 1},
    {kCaseBackgroundGallery, 1},
    {kClipartGallery, 0},
};

bool IsFirstShown(GalleryKind gallery, int theme) {
    for (const ThemeRef& ref : kFirstShown) {
        if (ref.gallery == gallery && ref.theme == theme) {
            return true;
        }
    }
    return false;
}

// The order in which the rest is filled.
constexpr GalleryKind kFillOrder[] = {kCDBackgroundGallery, kCaseBackgroundGallery,
                                      kClipartGallery};

}  // namespace

ThumbnailLoader::ThumbnailLoader(GalleryThumbnails& owner, int delayMs)
    : wxThread(wxTHREAD_JOINABLE),
      thumbnails(owner),
      startDelayMs(delayMs),
      stopSignal(0, 1),
      stopCheck([this] { return ShouldStop(); }) {}

ThumbnailLoader::~ThumbnailLoader() {
    Stop();
}

bool ThumbnailLoader::Start() {
    if (started) {
        return true;
    }
    thumbnails.SetLoaderRunning(true);
    if (Create() != wxTHREAD_NO_ERROR || Run() != wxTHREAD_NO_ERROR) {
        thumbnails.SetLoaderRunning(false);
        return false;
    }
    started = true;
    return true;
}

void ThumbnailLoader::Stop() {
    if (!started || joined) {
        return;
    }
    stopRequested = true;
    stopSignal.Post();
    // Joins whatever the running record says: the thread clears the record
    // before its function returns.
    Wait();
    joined = true;
}

bool ThumbnailLoader::LoadClipartTheme(bool cancellable, int theme) {
    return LoadTheme(kClipartGallery, cancellable, theme);
}

bool ThumbnailLoader::LoadCDBackgroundTheme(bool cancellable, int theme) {
    return LoadTheme(kCDBackgroundGallery, cancellable, theme);
}

bool ThumbnailLoader::LoadCaseBackgroundTheme(bool cancellable, int theme) {
    return LoadTheme(kCaseBackgroundGallery, cancellable, theme);
}

bool ThumbnailLoader::LoadTheme(GalleryKind gallery, bool cancellable, int theme) {
    return thumbnails.LoadTheme(gallery, theme, cancellable ? &stopCheck : nullptr);
}

bool ThumbnailLoader::ShouldStop() {
    return stopRequested.load() || TestDestroy();
}

wxThread::ExitCode ThumbnailLoader::Entry() {
    // The running record is cleared on every way out, a stop included.
    struct ClearRunningRecord {
        GalleryThumbnails& thumbnails;
        ~ClearRunningRecord() { thumbnails.SetLoaderRunning(false); }
    } clearRecord{thumbnails};
    // The wait ends early when the owner asks the thread to end, so closing
    // the program right after start does not freeze its window.
    if (stopSignal.WaitTimeout(static_cast<unsigned long>(startDelayMs)) == wxSEMA_NO_ERROR ||
        ShouldStop()) {
        return nullptr;
    }
    for (const ThemeRef& ref : kFirstShown) {
        if (!LoadTheme(ref.gallery, true, ref.theme)) {
            return nullptr;
        }
    }
    for (GalleryKind gallery : kFillOrder) {
        for (int theme = 0; theme < GetGallery(gallery).themeCount; ++theme) {
            if (!IsFirstShown(gallery, theme) && !LoadTheme(gallery, true, theme)) {
                return nullptr;
            }
        }
    }
    return nullptr;
}
