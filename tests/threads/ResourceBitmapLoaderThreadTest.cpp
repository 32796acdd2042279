// Resource pictures loaded from two threads at once, as the gallery thread and
// the GUI thread do. Run under ThreadSanitizer by scripts/test.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/ResourceBitmapLoader.h"
#include "support/TestResources.h"

namespace {

struct Expected {
    const char* name;
    wxSize size;
    unsigned char red, blue;  // of the pixel at (1, 1)
};

const Expected kPictures[] = {
    {"IDR_TESTRED", wxSize(8, 6), 255, 0},
    {"IDR_TESTBLUE", wxSize(5, 9), 0, 255},
};

// Loads the pictures `rounds` times, each thread starting with a different one,
// and counts the loads that came back wrong.
int LoadMany(int first, int rounds, std::atomic<bool>* go) {
    while (!go->load()) {
        std::this_thread::yield();
    }
    int wrong = 0;
    for (int i = 0; i < rounds; ++i) {
        const Expected& e = kPictures[(first + i) % 2];
        const std::unique_ptr<wxImage> image = LoadResourceImage(e.name);
        if (!image || image->GetSize() != e.size || image->GetRed(1, 1) != e.red ||
            image->GetBlue(1, 1) != e.blue) {
            ++wrong;
        }
        if (LoadResourceImage("IDR_MISSING_PICTURE")) {
            ++wrong;
        }
    }
    return wrong;
}

}  // namespace

TEST(ResourceBitmapLoaderThreads, TwoThreadsLoadTheirOwnImagesAtOnce) {
    testresources::Register();
    std::atomic<bool> go{false};
    int wrong[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([t, &go, &wrong] { wrong[t] = LoadMany(t, 150, &go); });
    }
    go = true;
    for (std::thread& th : threads) {
        th.join();
    }
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The loader needs wx's base (file systems, XML) and the image handlers,
    // not a display: the gallery thread never touches the GUI.
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        return 2;
    }
    wxInitAllImageHandlers();
    return RUN_ALL_TESTS();
}
