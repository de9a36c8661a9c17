#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise, as Node::setRotation) the short way round:
// at the start the rotation is brought within half a turn of the end (the same visible angle), and
// the action ends exactly on the angle given.
class RotateTo : public ActionInterval {
public:
    // Autoreleased.
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    // None: logs and returns null.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float _endAngle = 0.0f;
    float _startAngle = 0.0f;
};

} // namespace engine
