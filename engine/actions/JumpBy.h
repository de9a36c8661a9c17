#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a vector in a number of parabolic hops of the given height. Composes with
// other moves like MoveBy and, alone, ends exactly on its end point.
class JumpBy : public ActionInterval {
public:
    // Autoreleased.
    static JumpBy* create(float duration, const Vec2& deltaPosition, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float duration, const Vec2& deltaPosition, float height, int jumps);

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _endPosition;
    Vec2 _previousPosition;
    Vec2 _offset;
};

} // namespace engine
