#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "button": a push button: "title", "font", "fontSize", "titleColour", the background frames
// "frame", "frameHighlighted" and "frameDisabled", "enabled", "zoomOnTouchDown", "swallowTouches",
// "clickSound"; "size" is the preferred size. Its selector is bound on the layout's control events.
class ControlButtonLoader : public NodeLoader {
public:
    // Autoreleased.
    static ControlButtonLoader* loader();

    bool bindSelector(Node* node, Ref* target, const ControlHandler& handler, int controlEvents) override;

protected:
    ControlButtonLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
    void setNodeSize(Node* node, const Size& size) override;
};

} // namespace engine
