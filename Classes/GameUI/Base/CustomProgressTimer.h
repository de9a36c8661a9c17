#pragma once

#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine

// A masked progress bar: the bar sprite slides under an inverted clipping node cut by the stencil
// sprite, from the start to the end fraction of the node's width.
class CustomProgressTimer : public engine::Node {
public:
    static constexpr float kAlphaThreshold = 0.1f;

    // Autoreleased; null without both sprites. The node takes the stencil's size.
    static CustomProgressTimer* create(engine::Sprite* stencil, engine::Sprite* bar, float startFraction,
                                       float endFraction);

    void setPercentage(float percentage);
    // Read back from the bar's place.
    float getPercentage() const;
    using engine::Node::runAction;
    // Sets `from` and slides the bar to `to` over the duration.
    void runAction(float duration, float from, float to);

    engine::ClippingNode* getClippingNode() const { return _clipping; }
    engine::Sprite* getBar() const { return _bar; }

protected:
    CustomProgressTimer() = default;

private:
    float barX(float percentage) const;

    engine::ClippingNode* _clipping = nullptr; // a child
    engine::Sprite* _bar = nullptr;            // a child of the clipping node
    float _start = 0.0f;
    float _end = 1.0f;
};
