/*
 * Gives engine tests a common starting point by resetting the shared singletons one after another,
 * and moves time on by calling the director's main loop directly.
 */
#include "support/engine/EngineFrames.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThreadQueue.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/SpriteFrameCache.h"

namespace testsupport {

void resetEngine()
{
    engine::Director::getInstance()->resetForTest();
    engine::EngineThreadQueue::getInstance()->resetForTest();
    engine::Clock::getInstance()->resetForTest();
    engine::NotificationCenter::getInstance()->resetForTest();
    engine::ShaderCache::getInstance()->resetForTest();
    engine::TextureCache::getInstance()->resetForTest();
    engine::SpriteFrameCache::getInstance()->resetForTest();
    engine::ControlButton::resetForTest();
    // Drained last, so that anything the resets above leave in the pool is released too.
    engine::AutoreleasePool::getInstance()->drain();
}

void runFrames(int count, float dt)
{
    // A count of zero or less runs no frame.
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
}

} // namespace testsupport
