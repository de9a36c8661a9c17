#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "progress": a bar or dial over a sprite of "frame" or "texture": "progressType",
// "percentage", "midpoint", "barChangeRate", "reverse".
class ProgressTimerLoader : public NodeLoader {
public:
    // Autoreleased.
    static ProgressTimerLoader* loader();

protected:
    ProgressTimerLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
