#pragma once

#include "engine/layout/LayerLoader.h"

// The layout loader of a screen class T: the reader makes the root (or a custom-class node) of
// that class through T::create() and applies the layer properties to it.
template <typename T> class CCBBaseLoader : public engine::LayerLoader {
public:
    // Autoreleased.
    static CCBBaseLoader<T>* loader()
    {
        auto* loader = new CCBBaseLoader<T>();
        loader->autorelease();
        return loader;
    }

protected:
    CCBBaseLoader() = default;
    // Autoreleased; null when T's init fails.
    engine::Node* createNode(engine::Node* /*parent*/, const engine::LayoutNodeInfo& /*info*/,
                             const engine::Size& /*parentSize*/, engine::LayoutReader* /*reader*/) override
    {
        return T::create();
    }
};
