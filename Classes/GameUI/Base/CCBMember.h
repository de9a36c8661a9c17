#pragma once

#include "engine/base/Ref.h"

// A screen's member node bound from its layout: retained while bound, released when replaced,
// cleared or when the screen goes. Reads like a plain pointer.
template <typename T> class CCBMember {
public:
    CCBMember() = default;
    ~CCBMember() { engine::safeRelease(_node); }
    CCBMember(const CCBMember&) = delete;
    CCBMember& operator=(const CCBMember&) = delete;

    // Retains `node` (null empties the member) and releases the node held before.
    void set(T* node) { engine::assignRetained(_node, node); }
    void clear() { engine::safeRelease(_node); }

    // Not retained for the caller.
    T* get() const { return _node; }
    operator T*() const { return _node; }
    T* operator->() const { return _node; }

private:
    T* _node = nullptr;
};
