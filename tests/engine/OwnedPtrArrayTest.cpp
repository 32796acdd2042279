#include "engine/OwnedPtrArray.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counted {
    explicit Counted(int* deaths) : deaths(deaths) {}
    virtual ~Counted() { ++*deaths; }
    int* deaths;
};

}  // namespace

// Clear deletes each element once and empties the array, so clearing again
// and destroying the array delete nothing twice; null entries are skipped.
TEST(OwnedPtrArray, ClearDeletesOnceAndEmpties) {
    int deaths = 0;
    {
        OwnedPtrArray<Counted> array;
        array.Add(new Counted(&deaths));
        array.Add(nullptr);
        array.Add(new Counted(&deaths));
        EXPECT_EQ(array.GetCount(), 3u);
        array.Clear();
        EXPECT_EQ(deaths, 2);
        EXPECT_TRUE(array.IsEmpty());
        array.Clear();
        array.Add(new Counted(&deaths));
        EXPECT_EQ(array[0]->deaths, &deaths);
    }
    EXPECT_EQ(deaths, 3);
}

// Pointers are held whole: on this 64-bit build a 4-byte slot would cut them.
TEST(OwnedPtrArray, KeepsFullPointers) {
    int deaths = 0;
    OwnedPtrArray<Counted> array;
    std::vector<Counted*> added;
    for (int i = 0; i < 100; ++i) {
        added.push_back(new Counted(&deaths));
        array.Add(added.back());
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(array.Item(i), added[i]);
    }
}
