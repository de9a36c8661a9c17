#include "support/game/SpriteFixture.h"

#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/SpriteBase.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include "support/game/ProbeSkeleton.h"
#include "support/game/TestSpriteDouble.h"

namespace testsupport {

namespace {

void resetAll()
{
    // The controller first: its sprites go back to the pool, which is emptied next.
    BattleService::resetForTest();
    SpriteBase::resetForTest();
    resetEngine();
    DragonBoneManager::resetForTest();
    skeleton::Factory::getInstance()->resetForTest();
    ClassFactory::getInstance()->resetForTest();
    TestSpriteDouble::resetCounters();
    engine::AutoreleasePool::getInstance()->drain();
}

} // namespace

void SpriteFixture::SetUp()
{
    resetAll();
    // The tracker is made on first use and lives on; make it before counting.
    CheckMemory::getInstance();
    _liveAtStart = engine::Ref::getLiveObjectCount();
}

void SpriteFixture::TearDown()
{
    resetAll();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), _liveAtStart) << "objects leaked by the test";
}

void SpriteFixture::loadProbeSkeleton()
{
    ASSERT_TRUE(testsupport::loadProbeSkeleton());
}

bool SpriteFixture::dress(SpriteBase* sprite, const std::string& name)
{
    return dressWithProbe(sprite, name);
}

void SpriteFixture::drainPool()
{
    engine::AutoreleasePool::getInstance()->drain();
}

} // namespace testsupport
