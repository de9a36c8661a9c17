/*
 * Drives a progress timer's percentage in a straight line between two values fixed at creation.
 * startWithTarget casts the target once and keeps the result in _timer, which update then writes
 * to; a null _timer turns update into a no-op.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/base/Log.h"
#include "engine/widgets/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->_from = fromPercentage;
    action->_to = toPercentage;
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return ProgressFromTo::create(_duration, _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    return ProgressFromTo::create(_duration, _to, _from);
}

ProgressTimer* ProgressFromTo::timerOf(Node* target, const char* action)
{
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) ENGINE_TRACE("%s runs only on a progress timer; nothing happens", action);
    return timer;
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _timer = timerOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float t)
{
    if (!_target || !_timer) return;
    // At t = 1 the end value is assigned directly, because the interpolated sum can round to a
    // neighbouring float. From 20 to 80, t = 0.25 gives 35.
    _timer->setPercentage(t == 1.0f ? _to : _from + (_to - _from) * t);
}

} // namespace engine
