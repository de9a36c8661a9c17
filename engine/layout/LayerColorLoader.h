#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Type "colorLayer": a layer filled with its colour at its opacity (window-sized unless "size").
class LayerColorLoader : public LayerLoader {
public:
    // Autoreleased.
    static LayerColorLoader* loader();

protected:
    LayerColorLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
};

} // namespace engine
