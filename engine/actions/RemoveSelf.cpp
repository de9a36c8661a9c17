/*
 * Detaches the target from its parent in a single update, passing on the clean-up choice made at
 * creation.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const
{
    ENGINE_TRACE("RemoveSelf has no reverse");
    return nullptr;
}

void RemoveSelf::update(float)
{
    // Kept as the last statement: with clean-up, this call stops the running action.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
