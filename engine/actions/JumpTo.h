#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops the target to a point; the move is measured from where the target is at the start.
class JumpTo : public JumpBy {
public:
    // Autoreleased.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // None: logs and returns null.
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    JumpTo() = default;

    Vec2 _destination;
};

} // namespace engine
