/*
 * Moves a node in a straight line while leaving room for other movers: the action computes its own
 * point from the start and t, and carries foreign movement in _offset.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition)
{
    auto* action = new MoveBy();
    action->initWithDuration(duration, deltaPosition);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition)
{
    ActionInterval::initWithDuration(duration);
    _positionDelta = deltaPosition;
    return true;
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(_duration, _positionDelta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(_duration, -_positionDelta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _endPosition = _startPosition + _positionDelta;
    _offset = Vec2::ZERO;
}

void MoveBy::update(float t)
{
    if (!_target) return;
    // If the last write was x = 10 and the node now stands at 13, 3 joins _offset and stays in the
    // later positions.
    _offset += _target->getPosition() - _previousPosition;
    const Vec2 own = t == 1.0f ? _endPosition : _startPosition + _positionDelta * t;
    const Vec2 next = own + _offset;
    _target->setPosition(next);
    // Has to match what was just written, or the next step would count this action's own move as
    // foreign.
    _previousPosition = next;
}

} // namespace engine
