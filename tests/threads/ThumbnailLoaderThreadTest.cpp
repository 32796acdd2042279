// The gallery thumbnail loader's worker and the GUI thread loading themes at
// once, and the owner ending the worker at every stage. Runs under
// ThreadSanitizer; needs no display (the loader decodes into images only).
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "resources/ResourceBundle.h"
#include "workspace/GalleryCatalogue.h"
#include "workspace/GalleryThumbnails.h"
#include "workspace/ThumbnailLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ThemeRef {
    GalleryKind gallery;
    int theme;
};

std::vector<ThemeRef> AllThemes() {
    std::vector<ThemeRef> themes;
    for (int g = 0; g < kGalleryCount; ++g) {
        const auto gallery = static_cast<GalleryKind>(g);
        for (int t = 0; t < GetGallery(gallery).themeCount; ++t) {
            themes.push_back({gallery, t});
        }
    }
    return themes;
}

// What a whole run must have produced: every theme with pictures decoded once,
// its thumbnails all handed over, at the gallery's thumbnail size.
void ExpectEveryThemeLoadedOnce(GalleryThumbnails& thumbnails,
                                const std::vector<std::vector<std::unique_ptr<wxImage>>>& taken) {
    const std::vector<ThemeRef> themes = AllThemes();
    for (size_t i = 0; i < themes.size(); ++i) {
        const Gallery& gallery = GetGallery(themes[i].gallery);
        const int pictures = gallery.themes[themes[i].theme].pictureCount;
        SCOPED_TRACE(gallery.themes[themes[i].theme].name);
        EXPECT_EQ(thumbnails.GetLoadCount(themes[i].gallery, themes[i].theme),
                  pictures > 0 ? 1 : 0);
        ASSERT_EQ(static_cast<int>(taken[i].size()), pictures);
        for (const auto& image : taken[i]) {
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetSize(), gallery.thumbnailSize);
        }
    }
}

// Waits (bounded) until the worker has cleared its running record.
bool WaitUntilFinished(GalleryThumbnails& thumbnails) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (thumbnails.IsLoaderRunning()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ThumbnailLoaderThreads, UserOpensEveryThemeWhileTheWorkerRuns) {
    const std::vector<ThemeRef> themes = AllThemes();
    // Many short runs: each starts the worker at once and races it through
    // the themes from the other end, so both orders of meeting occur.
    for (int round = 0; round < 30; ++round) {
        GalleryThumbnails thumbnails;
        std::vector<std::vector<std::unique_ptr<wxImage>>> taken(themes.size());
        {
            ThumbnailLoader loader(thumbnails, 0);
            ASSERT_TRUE(loader.Start());
            for (size_t k = 0; k < themes.size(); ++k) {
                const size_t i = round % 2 ? k : themes.size() - 1 - k;
                EXPECT_TRUE(loader.LoadTheme(themes[i].gallery, false, themes[i].theme));
                // A theme the GUI thread has loaded, or waited for, is complete.
                for (auto& image : thumbnails.TakeThumbnails(themes[i].gallery, themes[i].theme)) {
                    taken[i].push_back(std::move(image));
                }
            }
            ASSERT_TRUE(WaitUntilFinished(thumbnails));
        }
        for (size_t i = 0; i < themes.size(); ++i) {
            EXPECT_TRUE(thumbnails.TakeThumbnails(themes[i].gallery, themes[i].theme).empty());
        }
        ExpectEveryThemeLoadedOnce(thumbnails, taken);
    }
}

TEST(ThumbnailLoaderThreads, WorkerAloneLoadsEveryThemeAndClearsItsRecord) {
    GalleryThumbnails thumbnails;
    ThumbnailLoader loader(thumbnails, 0);
    ASSERT_TRUE(loader.Start());
    EXPECT_TRUE(thumbnails.IsLoaderRunning() || thumbnails.GetLoadCount(kClipartGallery, 0) == 1);
    ASSERT_TRUE(WaitUntilFinished(thumbnails));
    loader.Stop();

    const std::vector<ThemeRef> themes = AllThemes();
    std::vector<std::vector<std::unique_ptr<wxImage>>> taken(themes.size());
    for (size_t i = 0; i < themes.size(); ++i) {
        taken[i] = thumbnails.TakeThumbnails(themes[i].gallery, themes[i].theme);
        // Loading again after the worker is gone finds the theme loaded.
        EXPECT_TRUE(loader.LoadTheme(themes[i].gallery, false, themes[i].theme));
    }
    ExpectEveryThemeLoadedOnce(thumbnails, taken);
}

TEST(ThumbnailLoaderThreads, EndingDuringTheStartWaitCutsItShort) {
    GalleryThumbnails thumbnails;
    // A start wait no test run lasts: the loader can only be gone before its
    // end if ending it cut the wait short.
    constexpr auto kWait = std::chrono::hours(1);
    auto loader = std::make_unique<ThumbnailLoader>(
        thumbnails, static_cast<int>(std::chrono::milliseconds(kWait).count()));
    const auto waitEnds = Clock::now() + kWait;
    ASSERT_TRUE(loader->Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loader.reset();  // what the Edit page's destructor does
    EXPECT_LT(Clock::now(), waitEnds);
    for (const ThemeRef& ref : AllThemes()) {
        EXPECT_EQ(thumbnails.GetLoadCount(ref.gallery, ref.theme), 0);
    }
    // The worker that ended early says so in its record.
    EXPECT_FALSE(thumbnails.IsLoaderRunning());
}

TEST(ThumbnailLoaderThreads, EndingDuringALoadStopsBeforeTheNextPicture) {
    GalleryThumbnails thumbnails;
    std::atomic<bool> inLoad{false};
    std::atomic<const ThumbnailLoader*> running{nullptr};
    std::atomic<int> pictures{0};
    // The first picture is held until the owner has asked the worker to end,
    // so the request always arrives in the middle of a theme's load.
    thumbnails.SetPictureHook([&](GalleryKind, int, int) {
        ++pictures;
        inLoad = true;
        while (!running.load()->IsStopRequested()) {
            std::this_thread::yield();
        }
    });
    auto loader = std::make_unique<ThumbnailLoader>(thumbnails, 0);
    running = loader.get();
    ASSERT_TRUE(loader->Start());
    while (!inLoad.load()) {
        std::this_thread::yield();
    }
    loader.reset();
    // The theme in progress was finished (one picture each), the next one
    // stopped before its first picture, and nothing else was started.
    EXPECT_EQ(pictures.load(), 1);
    EXPECT_EQ(thumbnails.TakeThumbnails(kCDBackgroundGallery, 1).size(), 1u);
    EXPECT_TRUE(thumbnails.TakeThumbnails(kCaseBackgroundGallery, 1).empty());
    EXPECT_EQ(thumbnails.GetLoadCount(kClipartGallery, 0), 0);
    EXPECT_FALSE(thumbnails.IsLoaderRunning());
    // The theme the stop cut short is not taken for loaded: opened later, it
    // hands over every picture.
    thumbnails.SetPictureHook(nullptr);
    EXPECT_TRUE(thumbnails.LoadTheme(kCaseBackgroundGallery, 1, nullptr));
    EXPECT_EQ(static_cast<int>(thumbnails.TakeThumbnails(kCaseBackgroundGallery, 1).size()),
              GetGallery(kCaseBackgroundGallery).themes[1].pictureCount);
    EXPECT_EQ(thumbnails.GetLoadCount(kCaseBackgroundGallery, 1), 1);
}

TEST(ThumbnailLoaderThreads, OpeningAThemeTheWorkerIsLoadingWaitsForAllOfIt) {
    GalleryThumbnails thumbnails;
    std::atomic<bool> inLoad{false};
    std::atomic<bool> release{false};
    thumbnails.SetPictureHook([&](GalleryKind gallery, int theme, int) {
        if (gallery == kCDBackgroundGallery && theme == 1) {
            inLoad = true;
            while (!release.load()) {
                std::this_thread::yield();
            }
        }
    });
    ThumbnailLoader loader(thumbnails, 0);
    ASSERT_TRUE(loader.Start());
    while (!inLoad.load()) {
        std::this_thread::yield();
    }
    std::atomic<bool> opened{false};
    std::thread gui([&] {
        loader.LoadCDBackgroundTheme(false, 1);
        opened = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(opened.load());  // still waiting on the theme
    release = true;
    gui.join();
    EXPECT_EQ(thumbnails.TakeThumbnails(kCDBackgroundGallery, 1).size(), 1u);
    EXPECT_EQ(thumbnails.GetLoadCount(kCDBackgroundGallery, 1), 1);
    ASSERT_TRUE(WaitUntilFinished(thumbnails));
}

TEST(ThumbnailLoaderThreads, EndingAfterTheWorkerFinishedAndNeverStarted) {
    GalleryThumbnails thumbnails;
    {
        ThumbnailLoader neverStarted(thumbnails, 0);
        neverStarted.Stop();  // nothing to wait for
    }
    EXPECT_FALSE(thumbnails.IsLoaderRunning());
    ThumbnailLoader loader(thumbnails, 0);
    ASSERT_TRUE(loader.Start());
    ASSERT_TRUE(WaitUntilFinished(thumbnails));
    loader.Stop();
    loader.Stop();  // a second request is harmless
    EXPECT_FALSE(thumbnails.IsLoaderRunning());
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Base, file systems, XML and the image handlers; no display.
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        return 2;
    }
    wxInitAllImageHandlers();
    InitGalleriesXrc();
    return RUN_ALL_TESTS();
}
