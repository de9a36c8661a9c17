#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
    _done = false;
}

void Action::stop() { _target = nullptr; }

void Action::step(float)
{
    update(1.0f);
    _done = true;
}

} // namespace engine
