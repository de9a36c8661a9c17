/*
 * Keeps the target and run serial current as an action starts and stops, and gives fallbacks for
 * copying, reversing and updating that subclasses can override.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
    ++_runSerial;
}

void Action::stop()
{
    _target = nullptr;
    ++_runSerial;
}

Action* Action::clone() const
{
    ENGINE_TRACE("this action cannot be cloned");
    return nullptr;
}

Action* Action::reverse() const
{
    ENGINE_TRACE("this action has no reverse");
    return nullptr;
}

void Action::update(float) {}

} // namespace engine
