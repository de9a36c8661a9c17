#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "bitmapLabel": a label in a bitmap font: "text", "font" (the .fnt file), "width" (the
// wrap width), "alignment".
class BitmapLabelLoader : public NodeLoader {
public:
    // Autoreleased.
    static BitmapLabelLoader* loader();

protected:
    BitmapLabelLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
