#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <utility>
#include <cstddef>
#include <vector>

// An ordered list of reference-counted objects that holds one reference per entry (an object
// entered twice is held twice). T derives from engine::Ref. Not copyable: the battle's lists are
// owned by their holders.
template <typename T>
class RefVector {
public:
    RefVector() = default;
    ~RefVector() { clear(); }
    RefVector(const RefVector&) = delete;
    RefVector& operator=(const RefVector&) = delete;

    // Appends and retains `object`; null is ignored.
    void pushBack(T* object)
    {
        if (!object) return;
        object->retain();
        _objects.push_back(object);
    }
    // Appends `object` unless it is already held; true when it was added.
    bool pushBackOnce(T* object)
    {
        if (!object || contains(object)) return false;
        pushBack(object);
        return true;
    }
    // Inserts and retains `object` before `index` (at the end when index is the size); null or an
    // index past the end is refused (false).
    bool insert(std::size_t index, T* object)
    {
        if (!object || index > _objects.size()) return false;
        object->retain();
        _objects.insert(_objects.begin() + static_cast<std::ptrdiff_t>(index), object);
        return true;
    }
    // Removes the entry at `index` and releases it; false when out of range.
    bool eraseAt(std::size_t index)
    {
        if (index >= _objects.size()) return false;
        T* object = _objects[index];
        _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
        return true;
    }
    // The index of the first entry of `object`, or -1.
    std::ptrdiff_t indexOf(const T* object) const
    {
        auto it = std::find(_objects.begin(), _objects.end(), object);
        return it == _objects.end() ? -1 : it - _objects.begin();
    }
    // Removes every entry of `object`, releasing each; the number removed.
    std::size_t eraseObject(T* object)
    {
        std::size_t removed = 0;
        for (auto it = _objects.begin(); it != _objects.end();) {
            if (*it == object) {
                it = _objects.erase(it);
                ++removed;
                object->release();
            } else {
                ++it;
            }
        }
        return removed;
    }
    // Removes the last entry and hands its reference to the caller; null when empty.
    T* popBackRetained()
    {
        if (_objects.empty()) return nullptr;
        T* object = _objects.back();
        _objects.pop_back();
        return object;
    }
    // Releases every entry. Entries are taken out first, so a release that reaches this list
    // finds it already empty.
    void clear()
    {
        std::vector<T*> old;
        old.swap(_objects);
        for (T* object : old) object->release();
    }

    bool contains(const T* object) const { return std::find(_objects.begin(), _objects.end(), object) != _objects.end(); }
    std::size_t count(const T* object) const
    {
        return static_cast<std::size_t>(std::count(_objects.begin(), _objects.end(), object));
    }
    // Borrowed; null when out of range.
    // Exchanges two entries (no reference changes); nothing when either index is out of range.
    void swap(std::size_t a, std::size_t b)
    {
        if (a < _objects.size() && b < _objects.size()) std::swap(_objects[a], _objects[b]);
    }
    T* at(std::size_t index) const { return index < _objects.size() ? _objects[index] : nullptr; }
    T* back() const { return _objects.empty() ? nullptr : _objects.back(); }
    std::size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }

    typename std::vector<T*>::const_iterator begin() const { return _objects.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _objects.end(); }

private:
    std::vector<T*> _objects;
};
