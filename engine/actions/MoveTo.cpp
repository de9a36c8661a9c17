/*
 * Reuses MoveBy by turning the destination into a delta at each start, so a rerun measures from
 * where the node is then.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new MoveTo();
    action->initWithDuration(duration, Vec2::ZERO);
    action->_destination = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const
{
    return MoveTo::create(_duration, _destination);
}

MoveTo* MoveTo::reverse() const
{
    ENGINE_TRACE("MoveTo has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _positionDelta = _destination - _startPosition;
    // Set directly so that the last step does not depend on rounding in start plus delta.
    _endPosition = _destination;
}

} // namespace engine
