#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window node that screens derive from (content size = win size, ignore-anchor on).
class Layer : public Node {
public:
    // Autoreleased.
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

} // namespace engine
