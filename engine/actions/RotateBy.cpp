/*
 * Turns the target by a fixed angle, measured from the rotation it has when the action starts.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_deltaAngle = deltaAngle;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const
{
    return RotateBy::create(_duration, _deltaAngle);
}

RotateBy* RotateBy::reverse() const
{
    return RotateBy::create(_duration, -_deltaAngle);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t)
{
    // Computed from the start angle and not added to the current one, so rounding does not build
    // up over frames.
    if (_target) _target->setRotation(_startAngle + _deltaAngle * t);
}

} // namespace engine
