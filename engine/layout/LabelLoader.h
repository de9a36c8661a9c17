#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "label": "text", "font" (a system font name, or a TrueType file ending in ".ttf"),
// "fontSize", "dimensions", "alignment".
class LabelLoader : public NodeLoader {
public:
    // Autoreleased.
    static LabelLoader* loader();

protected:
    LabelLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
