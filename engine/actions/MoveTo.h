#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a point over the duration; the move is measured from where the target is at
// the start and composes with other moves like MoveBy.
class MoveTo : public MoveBy {
public:
    // Autoreleased.
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // None: logs and returns null.
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;

    Vec2 _destination;
};

} // namespace engine
