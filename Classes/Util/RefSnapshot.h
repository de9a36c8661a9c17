#pragma once

#include "Util/RefVector.h"

#include <vector>

// A copy of a list's entries, each kept alive (retained) for the snapshot's life: for walks over a
// list whose entries' calls may change the list.
template <typename T> class RefSnapshot {
public:
    explicit RefSnapshot(const RefVector<T>& list) : items(list.begin(), list.end())
    {
        for (T* item : items)
            item->retain();
    }
    ~RefSnapshot()
    {
        for (T* item : items)
            item->release();
    }
    RefSnapshot(const RefSnapshot&) = delete;
    RefSnapshot& operator=(const RefSnapshot&) = delete;
    const std::vector<T*>& get() const { return items; }

private:
    std::vector<T*> items;
};
