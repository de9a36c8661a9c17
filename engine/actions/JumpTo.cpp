/*
 * Leaves the displacement of JumpBy open until the start, when the distance from the node to the
 * destination is known.
 */
#include "engine/actions/JumpTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    // The zero delta is replaced in startWithTarget.
    action->initWithDuration(duration, Vec2::ZERO, height, jumps);
    action->_destination = position;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(_duration, _destination, _height, _jumps);
}

JumpTo* JumpTo::reverse() const
{
    ENGINE_TRACE("JumpTo has no reverse");
    return nullptr;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs the _startPosition that the base call has just set.
    _delta = _destination - _startPosition;
    _endPosition = _destination;
}

} // namespace engine
