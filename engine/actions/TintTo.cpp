/*
 * Blends a node's colour towards a fixed one: update mixes from the colour captured in
 * startWithTarget, so a clone, which takes over only the duration and the goal, captures its own
 * start when it runs.
 */
#include "engine/actions/TintTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // The difference is taken in float so it can be negative and fractional: 10 to 20 at t = 0.25
    // makes 12.5, which lround turns into 13.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_to = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const
{
    return TintTo::create(_duration, _to);
}

TintTo* TintTo::reverse() const
{
    ENGINE_TRACE("TintTo has no reverse");
    return nullptr;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    if (t == 1.0f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
}

} // namespace engine
