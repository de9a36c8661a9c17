/*
 * Turns frame times into progress: step sums the elapsed seconds and hands update a fraction that
 * is exactly 1 once isDone holds.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(duration, 0.0f);
    _elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

bool ActionInterval::isDone() const
{
    return _elapsed + Scheduler::kTimeTolerance >= _duration;
}

void ActionInterval::step(float dt)
{
    if (dt > 0.0f) _elapsed += dt;
    // Testing isDone first keeps a duration of 0 out of the division.
    const float t = isDone() ? 1.0f : static_cast<float>(_elapsed / _duration);
    update(t);
}

} // namespace engine
