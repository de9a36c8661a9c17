/*
 * Interpolates between the opacity read from the node at the start and the end value. Each step
 * writes an absolute value, so opacity changes made by others in between are overwritten.
 */
#include "engine/actions/FadeTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const
{
    return FadeTo::create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const
{
    ENGINE_TRACE("FadeTo has no reverse");
    return nullptr;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) return;
    // From 200 to 100, t = 0.25 gives 200 - 25 = 175.
    const float value = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    const long rounded = t == 1.0f ? _toOpacity : std::lround(value);
    // An easing curve can push t outside 0 to 1, and the cast would wrap a value that does not fit
    // a byte.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(rounded, 0L, 255L)));
}

} // namespace engine
