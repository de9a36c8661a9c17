/*
 * Advances several retained children side by side on one clock. startWithTarget starts them in
 * list order, update gives each its own progress and finishes it at its own length, and stop ends
 * the rest. _finished marks the children that need no further calls, _started limits stop to those
 * begun, and a changed _runSerial makes a loop give up after a callback has ended the run.
 */
#include "engine/actions/Spawn.h"

#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn();
    spawn->_actions = untilFirstNull(actions, "Spawn");
    // Stays 0 for an empty list, giving a spawn without duration.
    float longest = 0.0f;
    for (FiniteTimeAction* action : spawn->_actions) {
        action->retain();
        longest = std::max(longest, action->getDuration());
    }
    spawn->_finished.assign(spawn->_actions.size(), false);
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* action : _actions)
        action->release();
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : _actions)
        copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            ENGINE_TRACE("Spawn has a child without a reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const unsigned int serial = _runSerial;
    _finished.assign(_actions.size(), false);
    _started = 0;
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
        if (_runSerial != serial) return;
        // Counted after the child's start returns, so a stop() from inside that start covers just
        // the children before it.
        ++_started;
    }
}

void Spawn::update(float t)
{
    if (!_target) return;
    const unsigned int serial = _runSerial;
    const double now = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i];
        const double length = child->getDuration();
        // With children of 1 and 2 seconds, t = 0.5 is 1 s: the first ends and the second gets
        // 0.5. At t = 1 every remaining child ends, whatever rounding did to the times.
        const bool ends = t >= 1.0f || now + Scheduler::kTimeTolerance >= length;
        child->update(ends ? 1.0f : static_cast<float>(now / length));
        if (_runSerial != serial) return;
        if (!ends) continue;
        // Marked before the child's stop, so a callback that stops the spawn does not stop this
        // child twice.
        _finished[i] = true;
        child->stop();
        if (_runSerial != serial) return;
    }
}

void Spawn::stop()
{
    if (_target) {
        for (std::size_t i = 0; i < _started && i < _actions.size(); ++i) {
            if (_finished[i]) continue;
            // Marked first for the same reason as in update: a nested stop() skips this child.
            _finished[i] = true;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
