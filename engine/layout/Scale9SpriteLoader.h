#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "nineSlice": "frame" (a sprite-frame name) or "texture" (an image file) with "capInsets";
// "size" is the preferred size. A frame the cache lacks is logged and the node is still made.
class Scale9SpriteLoader : public NodeLoader {
public:
    // Autoreleased.
    static Scale9SpriteLoader* loader();

protected:
    Scale9SpriteLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
