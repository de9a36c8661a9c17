/*
 * Supplies the start value for the interpolation inherited from ProgressFromTo: create sets just
 * the end, and startWithTarget reads the timer.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/widgets/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->_to = percentage;
    action->autorelease();
    return action;
}

ProgressTo* ProgressTo::clone() const
{
    return ProgressTo::create(_duration, _to);
}

ProgressTo* ProgressTo::reverse() const
{
    ENGINE_TRACE("ProgressTo has no reverse");
    return nullptr;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _timer = timerOf(target, "ProgressTo");
    // Read again on each start, so a second round under Repeat begins wherever the timer stands
    // then.
    if (_timer) _from = _timer->getPercentage();
}

} // namespace engine
