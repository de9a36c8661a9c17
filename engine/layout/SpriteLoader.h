#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "sprite": "frame" (a sprite-frame name) or "texture" (an image file), "flipX", "flipY".
class SpriteLoader : public NodeLoader {
public:
    // Autoreleased.
    static SpriteLoader* loader();

protected:
    SpriteLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
