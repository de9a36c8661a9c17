/*
 * Keeps a plain count in each object and an atomic count of live objects, so retain and release on
 * one object must not run concurrently.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<long> liveObjects{0};
}

Ref::Ref() { ++liveObjects; }

Ref::~Ref() { --liveObjects; }

void Ref::retain() { ++_referenceCount; }

void Ref::release()
{
    // The count is unsigned, so decrementing 0 would wrap around.
    if (_referenceCount == 0) {
        ENGINE_TRACE("release of an object that has no reference left");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::getLiveObjectCount() { return liveObjects.load(); }

} // namespace engine
