/*
 * Wraps a retained interval action and scales the time passed to it. It derives from Action
 * directly and keeps no duration of its own, so the inner action decides when it is done.
 * _innerRunning guards step and stop against an inner action that is not running.
 */
#include "engine/actions/Speed.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed)
{
    if (!action) {
        ENGINE_TRACE("Speed without an action");
        return nullptr;
    }
    auto* result = new Speed();
    result->_inner = action;
    action->retain();
    result->_speed = speed;
    result->autorelease();
    return result;
}

Speed::~Speed()
{
    if (_inner) _inner->release();
}

Speed* Speed::clone() const
{
    return Speed::create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const
{
    ActionInterval* back = _inner->reverse();
    if (!back) {
        ENGINE_TRACE("Speed of an action without a reverse");
        return nullptr;
    }
    return Speed::create(back, _speed);
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    const unsigned int serial = _runSerial;
    _innerRunning = false;
    _inner->startWithTarget(target);
    // Stays false if a callback in the inner start ended this run.
    if (_runSerial == serial) _innerRunning = true;
}

void Speed::stop()
{
    if (_target && _innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    Action::stop();
}

void Speed::step(float dt)
{
    // The speed is read at each step: dt = 0.1 at speed 2 advances the inner action by 0.2, and
    // speed 0 holds it in place.
    if (_target && _innerRunning) _inner->step(dt * _speed);
}

bool Speed::isDone() const
{
    return _inner->isDone();
}

} // namespace engine
