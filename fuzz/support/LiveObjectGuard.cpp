/*
 * Compares the engine's live object count at construction and destruction, draining the
 * autorelease pool before both counts so that objects merely awaiting release do not matter.
 */
#include "support/LiveObjectGuard.h"

#include "support/FuzzEnvironment.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace fuzzsupport {

LiveObjectGuard::LiveObjectGuard()
{
    engine::AutoreleasePool::getInstance()->drain();
    _atStart = engine::Ref::getLiveObjectCount();
}

LiveObjectGuard::~LiveObjectGuard()
{
    engine::AutoreleasePool::getInstance()->drain();
    if (engine::Ref::getLiveObjectCount() != _atStart) fail("engine objects outlived the input");
}

} // namespace fuzzsupport
