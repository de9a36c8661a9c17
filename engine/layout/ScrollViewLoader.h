#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Type "scrollView": "size" is the view size, "containerSize" the size of the dragged container
// (the children go into it), "direction", "bounce", "clipping".
class ScrollViewLoader : public LayerLoader {
public:
    // Autoreleased.
    static ScrollViewLoader* loader();

protected:
    ScrollViewLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
    void setNodeSize(Node* node, const Size& size) override;
};

} // namespace engine
