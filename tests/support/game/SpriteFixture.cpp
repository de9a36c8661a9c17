#include "support/game/SpriteFixture.h"

#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/SpriteBase.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include "support/game/TestSpriteDouble.h"

namespace testsupport {

namespace {

void resetAll()
{
    SpriteBase::resetForTest();
    BattleService::resetForTest();
    resetEngine();
    DragonBoneManager::resetForTest();
    skeleton::Factory::getInstance()->resetForTest();
    ClassFactory::getInstance()->resetForTest();
    TestSpriteDouble::resetCounters();
    engine::AutoreleasePool::getInstance()->drain();
}

// Skeleton files keep the editor's y-down convention; the runtime turns y upwards.
const char* const kProbeSkeleton = R"({"name": "probe", "frameRate": 10, "armature": [
  {"name": "probe_body",
   "bone": [{"name": "root"},
            {"name": "body", "parent": "root", "transform": {"x": 25, "y": -10}},
            {"name": "attPointBone", "parent": "root", "transform": {"x": 30, "y": -50}}],
   "slot": [{"name": "slot_body", "parent": "body"}],
   "skin": [{"slot": [{"name": "slot_body", "display": [{"name": "slot_body", "type": "boundingBox",
                                                       "width": 30, "height": 20}]}]}],
   "animation": [{"name": "wait", "duration": 10, "playTimes": 0},
                 {"name": "once", "duration": 2, "playTimes": 1},
                 {"name": "dead_1_1", "duration": 2, "playTimes": 1}]},
  {"name": "probe_bare",
   "bone": [{"name": "root"}, {"name": "attPointBone", "parent": "root", "transform": {"x": 30, "y": -50}}],
   "animation": [{"name": "wait", "duration": 10, "playTimes": 0}]}]})";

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
    ASSERT_NE(skeleton::Factory::getInstance()->parseSkeletonData(kProbeSkeleton, "probe"), nullptr);
}

bool SpriteFixture::dress(SpriteBase* sprite, const std::string& name)
{
    skeleton::ArmatureDisplay* display = skeleton::Factory::getInstance()->buildArmatureDisplay(name, "probe");
    if (!display) return false;
    sprite->addChild(display);
    sprite->setArmature(display->getArmature());
    display->getArmature()->advanceTime(0.0f);
    return true;
}

void SpriteFixture::drainPool()
{
    engine::AutoreleasePool::getInstance()->drain();
}

} // namespace testsupport
