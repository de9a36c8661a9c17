/*
 * Toggles a node's visibility by cutting progress into equal slices, and puts back the visibility
 * saved at the start both when progress reaches 1 and on stop.
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int blinks)
{
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->_times = std::max(blinks, 1);
    action->autorelease();
    return action;
}

Blink* Blink::clone() const
{
    return Blink::create(_duration, _times);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!_target) return;
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden; t = 0.8 leaves 0.3, above 0.25,
    // shown.
    const float slice = 1.0f / static_cast<float>(_times);
    const float within = std::fmod(t, slice);
    _target->setVisible(within > slice / 2.0f);
}

void Blink::stop()
{
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

} // namespace engine
