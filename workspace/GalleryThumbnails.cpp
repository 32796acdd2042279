/*
 * Keeps one load record per theme of every gallery and moves decoded thumbnails from whichever
 * thread loads a theme to the GUI thread. LabelTheme holds the theme's lock for the whole load and
 * decodes each picture without the hand-over lock. It then appends the picture to the theme's
 * hand-over list under that lock. TakeThumbnails empties that list under the same lock.
 * `picturesDone` lets a stopped load resume where it left off, and `loaded` makes every later call
 * return at once.
 */
#include "workspace/GalleryThumbnails.h"

#include "engine/ResourceBitmapLoader.h"

GalleryThumbnails::GalleryThumbnails() {
    for (int g = 0; g < kGalleryCount; ++g) {
        const Gallery& gallery = GetGallery(static_cast<GalleryKind>(g));
        themes[g] = std::make_unique<Theme[]>(gallery.themeCount);
        for (int t = 0; t < gallery.themeCount; ++t) {
            // A theme without pictures is marked loaded here, so LoadTheme returns true for it
            // without taking any further step.
            themes[g][t].loaded = gallery.themes[t].pictureCount == 0;
        }
    }
}

GalleryThumbnails::~GalleryThumbnails() = default;

bool GalleryThumbnails::LoadTheme(GalleryKind gallery, int theme, const StopCheck* shouldStop) {
    const Gallery& catalogue = GetGallery(gallery);
    // A theme index outside the catalogue is answered as loaded, so a caller has nothing to retry.
    if (theme < 0 || theme >= catalogue.themeCount) {
        return true;
    }
    Theme& state = GetTheme(gallery, theme);
    wxCriticalSectionLocker themeLocker(state.lock);
    if (state.loaded) {
        return true;
    }
    const GalleryTheme& entry = catalogue.themes[theme];
    // A load stopped part way resumes after the pictures already handed over,
    // and the theme counts as loaded only once all of them are.
    for (int n = state.picturesDone + 1; n <= entry.pictureCount; ++n) {
        if (shouldStop && (*shouldStop)()) {
            return false;
        }
        // Counted only when picture 1 is decoded, so a resumed load does not count twice: stopped
        // after picture 3, the next call starts at n = 4 and the count stays 1.
        if (n == 1) {
            ++state.loadCount;
        }
        // Decoded outside the hand-over lock: the GUI thread may need that
        // lock meanwhile for another theme.
        std::unique_ptr<wxImage> picture =
            LoadResourceImage(ThumbnailResourceName(entry.prefix, n));
        if (pictureHook) {
            pictureHook(gallery, theme, n);
        }
        wxCriticalSectionLocker handOver(handOverLock);
        state.handedOver.push_back(std::move(picture));
        state.picturesDone = n;
    }
    state.loaded = true;
    return true;
}

std::vector<std::unique_ptr<wxImage>> GalleryThumbnails::TakeThumbnails(GalleryKind gallery,
                                                                        int theme) {
    std::vector<std::unique_ptr<wxImage>> taken;
    if (theme < 0 || theme >= GetGallery(gallery).themeCount) {
        return taken;
    }
    wxCriticalSectionLocker handOver(handOverLock);
    // Swapping leaves the theme's list empty, so the next call returns only pictures handed over
    // after this one.
    taken.swap(GetTheme(gallery, theme).handedOver);
    return taken;
}

bool GalleryThumbnails::IsLoaderRunning() {
    wxCriticalSectionLocker handOver(handOverLock);
    return loaderRunning;
}

void GalleryThumbnails::SetLoaderRunning(bool running) {
    wxCriticalSectionLocker handOver(handOverLock);
    loaderRunning = running;
}

int GalleryThumbnails::GetLoadCount(GalleryKind gallery, int theme) {
    Theme& state = GetTheme(gallery, theme);
    // Blocks while another thread is loading this theme, since that load holds the theme's lock
    // throughout.
    wxCriticalSectionLocker themeLocker(state.lock);
    return state.loadCount;
}
