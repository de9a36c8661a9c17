/*
 * Plays a list of retained children in turn along one shared time line. setActions records when
 * each child ends, and update uses those times to finish the children already passed and advance
 * the current one. _current and _currentStarted hold the position, which stop uses to end a child
 * in progress. After each child call that can run callbacks, _runSerial is compared, and a change
 * ends the step.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence();
    sequence->setActions(untilFirstNull(actions, "Sequence"));
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : _actions)
        action->release();
}

void Sequence::setActions(const std::vector<FiniteTimeAction*>& actions)
{
    _actions = actions;
    double total = 0.0;
    for (FiniteTimeAction* action : _actions) {
        action->retain();
        total += action->getDuration();
        // Running sum: children of 1, 0.5 and 2 seconds give 1, 1.5 and 3.5. The list is appended
        // to and not cleared, so this method is meant for a new sequence.
        _ends.push_back(total);
    }
    initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : _actions)
        copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            ENGINE_TRACE("Sequence has a child without a reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    // No child is started here; the first one starts in the first update.
    _currentStarted = false;
}

bool Sequence::startCurrent(unsigned int serial)
{
    if (_currentStarted) return true;
    // Set before the call, so that a stop() made from inside the child's start still reaches that
    // child.
    _currentStarted = true;
    _actions[_current]->startWithTarget(_target);
    return _runSerial == serial;
}

void Sequence::update(float t)
{
    if (!_target) return;
    const unsigned int serial = _runSerial;
    const double now = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    // Finish every child whose end has been reached, in order.
    while (_current < _actions.size() && (t >= 1.0f || now + Scheduler::kTimeTolerance >= _ends[_current])) {
        if (!startCurrent(serial)) return;
        FiniteTimeAction* child = _actions[_current];
        // A child shorter than a frame is still started and given its final state before the next
        // one starts.
        child->update(1.0f);
        if (_runSerial != serial) return;
        child->stop();
        if (_runSerial != serial) return;
        ++_current;
        _currentStarted = false;
    }
    // Reached when the last child has finished, or at once for an empty list.
    if (_current >= _actions.size()) return;
    if (!startCurrent(serial)) return;
    // With ends at 1, 1.5 and 3.5, a time of 2.5 falls in the third child: (2.5 - 1.5) / 2 = 0.5.
    const double begin = _current == 0 ? 0.0 : _ends[_current - 1];
    // The current child has not reached its end, so its duration is above 0.
    const double local = (now - begin) / _actions[_current]->getDuration();
    _actions[_current]->update(static_cast<float>(local));
}

void Sequence::stop()
{
    if (_target && _currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
