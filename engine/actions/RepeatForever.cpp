/*
 * Forwards each step to a retained inner action and restarts it when it reports done. Control
 * stays in step rather than update, because there is no overall end to measure progress against.
 * _innerRunning tells whether the inner action has a round open, and a changed _runSerial shows
 * that a callback ended this run.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        ENGINE_TRACE("RepeatForever without an action");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    action->retain();
    repeat->initWithDuration(action->getDuration());
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const
{
    return RepeatForever::create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    if (!back) {
        ENGINE_TRACE("RepeatForever of an action without a reverse");
        return nullptr;
    }
    return RepeatForever::create(back);
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const unsigned int serial = _runSerial;
    _innerRunning = false;
    _inner->startWithTarget(target);
    if (_runSerial == serial) _innerRunning = true;
}

void RepeatForever::step(float dt)
{
    if (!_target || !_innerRunning) return;
    const unsigned int serial = _runSerial;
    _inner->step(dt);
    if (_runSerial != serial || !_inner->isDone()) return;
    const double length = _inner->getDuration();
    // Taken before the inner action is stopped and started again, since it measures the round that
    // has just ended.
    double leftOver = _inner->getElapsed() - length;
    _innerRunning = false;
    _inner->stop();
    if (_runSerial != serial) return;
    _inner->startWithTarget(_target);
    if (_runSerial != serial) return;
    _innerRunning = true;
    // Also keeps fmod from being called with a length of 0, which would yield NaN.
    if (length <= 0.0 || leftOver <= 0.0) return;
    // Drops whole rounds that the frame skipped: with a length of 0.5 and 1.2 elapsed, 0.7 is left
    // over and the new round is advanced by 0.2.
    leftOver = std::fmod(leftOver, length);
    if (leftOver > 0.0) _inner->step(static_cast<float>(leftOver));
}

void RepeatForever::stop()
{
    if (_target && _innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
