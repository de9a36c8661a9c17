/*
 * Turns the target to a given angle by choosing an equivalent start angle at most 180 degrees
 * away, then interpolating in update.
 */
#include "engine/actions/RotateTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_endAngle = degrees;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const
{
    return RotateTo::create(_duration, _endAngle);
}

RotateTo* RotateTo::reverse() const
{
    ENGINE_TRACE("RotateTo has no reverse");
    return nullptr;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes 20; the start is then -10, the same
    // direction as 350. A difference of exactly 180 keeps its sign.
    float turn = std::fmod(_endAngle - target->getRotation(), 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    _startAngle = _endAngle - turn;
}

void RotateTo::update(float t)
{
    if (!_target) return;
    _target->setRotation(t == 1.0f ? _endAngle : _startAngle + (_endAngle - _startAngle) * t);
}

} // namespace engine
