#pragma once

#include "engine/actions/ActionInterval.h"

// The direction a Shake moves its target in.
enum EM_SHAKE_DIRECTION {
    SHAKE_BOTH = 0,
    SHAKE_X = 1,
    SHAKE_Y = 2,
};

// Shakes its target around the position it had at the start: every step puts it at a random
// offset of up to `strength` (on both axes, or on one), and the end and a stop put it back.
class Shake : public engine::ActionInterval {
public:
    // Autoreleased.
    static Shake* create(float duration, float strength, EM_SHAKE_DIRECTION direction);

    Shake* clone() const override;
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Shake() = default;

    float strength = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    EM_SHAKE_DIRECTION direction = SHAKE_BOTH;
};
