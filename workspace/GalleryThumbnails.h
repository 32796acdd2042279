#pragma once

#include <wx/image.h>
#include <wx/thread.h>

#include <functional>
#include <memory>
#include <vector>

#include "workspace/GalleryCatalogue.h"

// The gallery thumbnails on their way from the embedded resources to the Edit
// page's image lists. Any thread may load a theme; each theme is decoded once,
// whichever thread gets there first, into images that the loading thread alone
// touches until it hands them over. The GUI thread takes them and makes the
// bitmaps (wx bitmaps and image lists are GUI-thread objects).
//
// Locks, in the order they may be taken: a theme's lock, held for the whole
// load of that theme; then either the hand-over lock (held only to hand over
// or take one picture list, or to read or write the loader's running record)
// or the resource lock inside LoadResourceImage. The last two are never held
// together, and no theme lock is taken while either is held.
class GalleryThumbnails {
public:
    // Returns true when the loading thread has been asked to end.
    using StopCheck = std::function<bool()>;
    // Called on the loading thread after each picture is decoded, with the
    // theme's lock held; for tests that must catch a load in progress.
    using PictureHook = std::function<void(GalleryKind gallery, int theme, int picture)>;

    // Themes without pictures count as loaded from the start.
    GalleryThumbnails();
    GalleryThumbnails(const GalleryThumbnails&) = delete;
    GalleryThumbnails& operator=(const GalleryThumbnails&) = delete;
    ~GalleryThumbnails();

    // Decodes the thumbnails of one theme unless it is loaded already, and
    // hands each over as soon as it is decoded. With `shouldStop` it is asked
    // before each picture, and a true answer stops the load: the result is
    // then false, the theme is not marked loaded, and a later call hands over
    // the pictures still missing. True otherwise, also when
    // the theme was loaded before. A thread that finds another loading the
    // theme waits for it to finish, so a theme is never seen half loaded.
    bool LoadTheme(GalleryKind gallery, int theme, const StopCheck* shouldStop);

    // GUI thread: the pictures of a theme handed over since the last call, in
    // picture order; a picture that could not be decoded is null.
    std::vector<std::unique_ptr<wxImage>> TakeThumbnails(GalleryKind gallery, int theme);

    bool IsLoaderRunning();
    void SetLoaderRunning(bool running);

    // How many times a theme's pictures were decoded (0 or 1 unless broken).
    int GetLoadCount(GalleryKind gallery, int theme);

    void SetPictureHook(PictureHook hook) { pictureHook = std::move(hook); }

private:
    struct Theme {
        wxCriticalSection lock;
        bool loaded = false;   // every picture handed over; guarded by `lock`
        int picturesDone = 0;  // pictures handed over so far; guarded by `lock`
        int loadCount = 0;     // guarded by `lock`
        // Decoded, not yet taken by the GUI thread; guarded by `handOverLock`.
        std::vector<std::unique_ptr<wxImage>> handedOver;
    };

    Theme& GetTheme(GalleryKind gallery, int theme) { return themes[gallery][theme]; }

    std::unique_ptr<Theme[]> themes[kGalleryCount];
    wxCriticalSection handOverLock;
    bool loaderRunning = false;  // guarded by `handOverLock`
    PictureHook pictureHook;     // set before any load starts
};
