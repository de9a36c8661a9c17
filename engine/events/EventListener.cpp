/*
 * Decides whether a listener may be called now; without a node, its flags alone count.
 */
#include "engine/events/EventListener.h"

#include "engine/scene/Node.h"

namespace engine {

bool EventListener::isActive() const
{
    if (!_isRegistered || !_isEnabled || _isPaused) return false;
    return !_node || _node->isRunning();
}

} // namespace engine
