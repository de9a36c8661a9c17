#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a vector over the duration.
//
// Moves compose: every step adds to the target's position only this action's own progress since
// its previous step, so other position actions running at the same time add their moves on top
// (a MoveTo and a JumpBy together end at the sum of the two). A move that runs alone ends exactly on
// its end point.
class MoveBy : public ActionInterval {
public:
    // Autoreleased.
    static MoveBy* create(float duration, const Vec2& deltaPosition);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& deltaPosition);

    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _endPosition;
    Vec2 _previousPosition;
    // What other actions moved the target by since the start.
    Vec2 _offset;
};

} // namespace engine
