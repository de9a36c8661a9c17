/*
 * Adds repeated arcs to a straight move. Each update works out the action's own point from the
 * start and t, then adds the displacement that others have caused, tracked through
 * _previousPosition and _offset.
 */
#include "engine/actions/JumpBy.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& deltaPosition, float height, int jumps)
{
    auto* action = new JumpBy();
    action->initWithDuration(duration, deltaPosition, height, jumps);
    action->autorelease();
    return action;
}

bool JumpBy::initWithDuration(float duration, const Vec2& deltaPosition, float height, int jumps)
{
    ActionInterval::initWithDuration(duration);
    _delta = deltaPosition;
    _height = height;
    // With zero jumps frac would stay 0 and the move would be flat.
    _jumps = std::max(jumps, 1);
    return true;
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _endPosition = _startPosition + _delta;
    _offset = Vec2::ZERO;
}

void JumpBy::update(float t)
{
    if (!_target) return;
    _offset += _target->getPosition() - _previousPosition;
    Vec2 own = _endPosition;
    if (t != 1.0f) {
        const float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
        // Is 0 at both ends of a hop and peaks at _height: with 2 jumps, t = 0.25 gives frac 0.5
        // and a factor of 4 * 0.5 * 0.5 = 1.
        const float lift = _height * 4.0f * frac * (1.0f - frac);
        own = _startPosition + Vec2(_delta.x * t, _delta.y * t + lift);
    }
    const Vec2 next = own + _offset;
    _target->setPosition(next);
    _previousPosition = next;
}

} // namespace engine
