#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "layer": a window-sized layer. Screen loaders derive from it.
class LayerLoader : public NodeLoader {
public:
    // Autoreleased.
    static LayerLoader* loader();

protected:
    LayerLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
};

} // namespace engine
