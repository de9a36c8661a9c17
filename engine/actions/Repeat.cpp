/*
 * Plays one retained inner action several times by mapping the overall time onto rounds.
 * startWithTarget opens the first round, update closes the rounds that have been reached and opens
 * the next, and stop ends a round still in progress. Inner calls can run callbacks that stop or
 * restart this action, so a changed _runSerial after such a call means the run is over and the
 * method returns at once.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        ENGINE_TRACE("Repeat without an action");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->_inner = action;
    action->retain();
    repeat->_times = std::max(times, 1u);
    repeat->initWithDuration(action->getDuration() * static_cast<float>(repeat->_times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat()
{
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const
{
    return Repeat::create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    if (!back) {
        ENGINE_TRACE("Repeat of an action without a reverse");
        return nullptr;
    }
    return Repeat::create(back, _times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const unsigned int serial = _runSerial;
    _completed = 0;
    _innerRunning = false;
    _inner->startWithTarget(target);
    // Left false if the inner start ended this run, so that no later call treats the round as
    // open.
    if (_runSerial == serial) _innerRunning = true;
}

// Converts t to seconds and divides by the inner duration. With an inner duration of 0.5 and 3
// rounds, t = 0.5 is 0.75 s, so 1 round is reached. An inner duration of 0 counts as all rounds,
// which also avoids dividing by zero.
unsigned int Repeat::roundsReached(float t) const
{
    const double length = _inner->getDuration();
    if (t >= 1.0f || length <= 0.0) return _times;
    const double now = static_cast<double>(t) * _duration;
    const double rounds = std::floor((now + Scheduler::kTimeTolerance) / length);
    return static_cast<unsigned int>(std::clamp(rounds, 0.0, static_cast<double>(_times)));
}

void Repeat::update(float t)
{
    if (!_target) return;
    const unsigned int serial = _runSerial;
    const unsigned int reached = roundsReached(t);
    while (_completed < reached) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            if (_runSerial != serial) return;
            _innerRunning = true;
        }
        _inner->update(1.0f);
        if (_runSerial != serial) return;
        // Cleared before the inner stop, so a callback that calls stop() on this action does not
        // stop the inner one a second time.
        _innerRunning = false;
        _inner->stop();
        if (_runSerial != serial) return;
        ++_completed;
    }
    if (_completed >= _times) return;
    if (!_innerRunning) {
        _inner->startWithTarget(_target);
        if (_runSerial != serial) return;
        _innerRunning = true;
    }
    // Progress inside the current round: in the example of 3 rounds of 0.5 s, t = 0.5 gives 0.75 /
    // 0.5 - 1 = 0.5.
    const double local = static_cast<double>(t) * _duration / _inner->getDuration() - _completed;
    _inner->update(static_cast<float>(local));
}

void Repeat::stop()
{
    if (_target && _innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
