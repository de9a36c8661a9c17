#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"

namespace engine {

void PhysicsWorld::setFixedUpdateRate(int stepsPerSecond)
{
    if (stepsPerSecond <= 0) {
        ENGINE_TRACE("fixed update rate %d refused; keeping %d", stepsPerSecond, _fixedUpdateRate);
        return;
    }
    _fixedUpdateRate = stepsPerSecond;
}

} // namespace engine
