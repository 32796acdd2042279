#pragma once

// An array of pointers that owns what they point to. Clear deletes every
// element and empties the array, so a later Clear or the destructor can never
// delete an element twice.

#include <cstddef>
#include <type_traits>
#include <vector>

template <class T>
class OwnedPtrArray {
    static_assert(std::has_virtual_destructor<T>::value,
                  "elements are deleted through their base class");

public:
    OwnedPtrArray() = default;
    ~OwnedPtrArray() { Clear(); }
    OwnedPtrArray(const OwnedPtrArray&) = delete;
    OwnedPtrArray& operator=(const OwnedPtrArray&) = delete;

    // Takes ownership; null is allowed and skipped when deleting.
    void Add(T* item) { items.push_back(item); }
    std::size_t GetCount() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }
    T* Item(std::size_t i) const { return items[i]; }
    T* operator[](std::size_t i) const { return items[i]; }

    void Clear() {
        // Swap first: an element's destructor cannot reach a half-cleared array.
        std::vector<T*> doomed;
        doomed.swap(items);
        for (T* item : doomed) {
            delete item;
        }
    }

private:
    std::vector<T*> items;
};
