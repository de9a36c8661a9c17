#include "engine/actions/Action.h"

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

void Action::update(float) {}

} // namespace engine
