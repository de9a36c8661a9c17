/*
 * Checks how a hero is made, pooled, reset and preloaded, and how its attack value, aim line,
 * animations and skin follow from its data. Tests that need other database rows change them first
 * and start the battle afterwards, since the hero is built from them then. The object registry,
 * the hero pool, the running index and the skeleton factory are shared state that outlives a
 * single call, so the tests note or clear what they compare against.
 */
#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/RoleBaseSprite.h"
#include "engine/base/Log.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/factory/Factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::HeroFixture;

class RoleBaseSpriteTest : public HeroFixture {};

TEST_F(RoleBaseSpriteTest, APooledRoundTripGivesTheSameHero)
{
    RoleBaseSprite* hero = startHeroBattle();
    EXPECT_EQ(hero->getClassName(), "role_10001");
    EXPECT_EQ(hero->getRoleInfo()->getId(), 10001);
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), hero);
    EXPECT_EQ(hero->getCampType(), SpriteBase::CAMP_ROLE);
    EXPECT_EQ(hero->getContentSize().height, 160.0f) << "the box of slot_boundingBox";
    ASSERT_NE(hero->getAimLine(), nullptr);
    EXPECT_FALSE(hero->getAimLine()->isVisible());

    RoleBaseSprite* pooled = RoleBaseSprite::create(10206, engine::ValueMap());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->getClassName(), "role_10206");
    // A hero handed to the pool is idle, and the next create with the same id returns that same
    // object instead of a new one; the pointer comparison shows this.
    RoleBaseSprite::putRoleToPool(pooled);
    EXPECT_EQ(RoleBaseSprite::create(10206, engine::ValueMap()), pooled) << "the idle hero comes back";
    pooled->destroy(0.0f);
}

TEST_F(RoleBaseSpriteTest, AHeroWithoutItsRowOrItsArmatureIsNotMade)
{
    // Two ways to fail: 19998 has no row, while 19999 gets one that names an armature that does
    // not exist. Either way create returns null and logs the name.
    changePackaged(DataBaseService::kInfoDataBase,
                   "INSERT INTO \"RoleInfo\" (\"id\", \"armatureRes\", \"attackCount\") VALUES (19999, 'no_such_armature', 1);");
    startHeroBattle();
    for (const char* name : {"role_19998", "role_19999"}) {
        engine::LogCapture capture;
        EXPECT_EQ(RoleBaseSprite::create(std::string(name)), nullptr) << name;
        EXPECT_TRUE(capture.contains(std::string("Role yuanjian:name = ") + name + " not find")) << name;
    }
}

// One property map and what resetState makes of it. An empty map leaves x 77, the facing and index
// 5 alone. An id of 0 or below takes the running index and raises it by one, while 12 is used as
// it is. A scaleX of 0 faces right, -1 left.
struct ResetCase {
    const char* name;
    engine::ValueMap properties;
    float x;
    float scaleX;
    int index;     // -1: the running index before the reset
    int nowIndexGrowth;
};

class RoleBaseSpriteResetTest : public HeroFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(RoleBaseSpriteResetTest, TheResetPlacesIndexesAndFacesFromThePropertyMap)
{
    const ResetCase& c = GetParam();
    RoleBaseSprite* hero = startHeroBattle();
    // The hero is put into a state unlike a new one, out of the registry and off its clock, so the
    // values read later show what resetState restored and what it kept.
    hero->setPosition(77.0f, 88.0f);
    hero->setScaleX(1.0f);
    hero->setIndex(5);
    hero->setAttackTarget(reinterpret_cast<EnemyBaseSprite*>(hero));
    hero->setShield(true);
    SpriteBase::addObject("userRole", nullptr);
    DragonBoneManager::getInstance()->removeClock(hero->getArmature());
    // Noted before the call because resetState itself may raise the shared counter.
    const int runningIndex = SpriteBase::nowIndex;

    hero->resetState(c.properties);

    EXPECT_EQ(hero->getPositionX(), c.x);
    EXPECT_EQ(hero->getScaleX(), c.scaleX);
    EXPECT_EQ(hero->getIndex(), c.index < 0 ? runningIndex : c.index);
    EXPECT_EQ(SpriteBase::nowIndex, runningIndex + c.nowIndexGrowth);
    // In every case: on the hero clock, in the registry, the run's fields back.
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(hero->getArmature()), DragonBoneManager::CLOCK_ROLE);
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), hero);
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_WALK_IN);
    EXPECT_EQ(hero->getAttackTarget(), nullptr);
    EXPECT_FALSE(hero->getShield());
    EXPECT_TRUE(hero->getSameTarget());
    EXPECT_TRUE(hero->getApproachPending());
    EXPECT_EQ(hero->getGunStep(), 10);
    EXPECT_EQ(hero->getHP(), 1);
    EXPECT_EQ(hero->getMoveSpeed(), 4.0f);
    EXPECT_EQ(hero->getAttackTypeCount(), 1);
}

engine::ValueMap placed(int id, int x, int y, int scaleX)
{
    return {{"id", engine::Value(id)}, {"x", engine::Value(x)}, {"y", engine::Value(y)}, {"scaleX", engine::Value(scaleX)}};
}

INSTANTIATE_TEST_SUITE_P(Reset, RoleBaseSpriteResetTest,
                         ::testing::Values(ResetCase{"emptyMapKeepsPlace", engine::ValueMap(), 77.0f, 1.0f, 5, 0},
                                           ResetCase{"idZeroTakesTheRunningIndex", placed(0, 10, 20, 0), 10.0f, 1.0f, -1, 1},
                                           ResetCase{"negativeIdTakesTheRunningIndex", placed(-3, 10, 20, 0), 10.0f, 1.0f, -1, 1},
                                           ResetCase{"positiveIdIsTheIndex", placed(12, 10, 20, 0), 10.0f, 1.0f, 12, 0},
                                           ResetCase{"scaleXMinusOneFacesLeft", placed(12, 10, 20, -1), 10.0f, -1.0f, 12, 0}),
                         [](const ::testing::TestParamInfo<ResetCase>& param) { return std::string(param.param.name); });

struct AttackCase {
    const char* name;
    int usedLevel;
    int attackCount;
    float att;
    float lineScale; // offset x scale of "attLine"
};

class RoleBaseSpriteAttackValueTest : public HeroFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(RoleBaseSpriteAttackValueTest, TheAttackAndTheAimLineFollowTheUsedHerosLevel)
{
    const AttackCase& c = GetParam();
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"attackCount\" = " + std::to_string(c.attackCount) + " WHERE \"id\" = 10001;");
    changePackaged(DataBaseService::kPlayerDataBase,
                   "UPDATE \"UserRole\" SET \"heroLevel\" = " + std::to_string(c.usedLevel) + " WHERE \"userRoleInfo_id\" = 10001;");
    // Opened before the battle starts, so a warning from building the hero counts as well as one
    // from the call below.
    engine::LogCapture capture;
    RoleBaseSprite* hero = startHeroBattle();
    const float scaleBefore = hero->getAimLine()->getScale();
    hero->setRoleAttAndLine();

    EXPECT_FLOAT_EQ(hero->getAtt(), c.att);
    EXPECT_FLOAT_EQ(hero->getArmature()->getBone("attLine")->getOffsetScaleX(), c.lineScale);
    EXPECT_EQ(capture.contains("attackCount below 1"), c.attackCount < 1);
    // At level 0 the line factor is 1, so applying it a second time must leave the indicator's
    // scale where it was.
    if (c.usedLevel == 0) {
        EXPECT_EQ(hero->getAimLine()->getScale(), scaleBefore);
        EXPECT_FLOAT_EQ(scaleBefore, hero->getAimLineScale());
    }
}

INSTANTIATE_TEST_SUITE_P(Attack, RoleBaseSpriteAttackValueTest,
                         ::testing::Values(AttackCase{"levelZero", 0, 2, 50.0f, 1.0f},
                                           AttackCase{"levelThree", 3, 2, 57.5f, 1.03f},
                                           AttackCase{"levelTwenty", 20, 1, 200.0f, 1.2f},
                                           AttackCase{"noAttackCountCountsAsOne", 0, 0, 100.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<AttackCase>& param) { return std::string(param.param.name); });

TEST_F(RoleBaseSpriteTest, TheAimIndicatorSpansTheAimBones)
{
    RoleBaseSprite* hero = startHeroBattle();
    // attBone at x 10, mzxBone 200 further along attLine.
    EXPECT_FLOAT_EQ(hero->getAimLineScale(), 2.0f);
    engine::ProgressTimer* indicator = hero->getAimLine();
    // A sixth of the full circle, 60 of 360 degrees, is the share the indicator starts with.
    EXPECT_FLOAT_EQ(indicator->getPercentage(), 16.666666f);
    EXPECT_EQ(indicator->getRotation(), 90.0f);
    EXPECT_EQ(indicator->getLocalZOrder(), RoleBaseSprite::kAimLineZOrder);
}

TEST_F(RoleBaseSpriteTest, PreloadingLoadsTheHeroTheGunAndTheLevelUpSkinOnlyAboveLevelZero)
{
    changePackaged(DataBaseService::kPlayerDataBase, "UPDATE \"UserRole\" SET \"heroLevel\" = 0 WHERE \"userRoleInfo_id\" = 10002;");
    startHeroBattle();
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    // Removed after the start, as the battle may have loaded them already; otherwise the null
    // checks and the later loads would show nothing.
    skeleton::Factory::getInstance()->removeSkeletonData("hero_101_up");
    skeleton::Factory::getInstance()->removeSkeletonData("gun_1034");
    RoleBaseSprite::loadTex(0);
    EXPECT_EQ(factory->getSkeletonData("gun_1034"), nullptr) << "id 0 loads nothing";

    // The hero at level 0 goes first: both ids are checked against "hero_101_up", so loading 10001
    // earlier would leave the skin in the factory and break the null check.
    RoleBaseSprite::loadTex(10002);
    EXPECT_NE(factory->getSkeletonData("hero_101"), nullptr);
    EXPECT_NE(factory->getSkeletonData("gun_1034"), nullptr);
    EXPECT_EQ(factory->getSkeletonData("hero_101_up"), nullptr) << "hero level 0";
    RoleBaseSprite::loadTex(10001);
    EXPECT_NE(factory->getSkeletonData("hero_101_up"), nullptr) << "hero level 1";
}

TEST_F(RoleBaseSpriteTest, TheSwingOutsideNormalMovesOnlyTheGunBones)
{
    RoleBaseSprite* hero = startHeroBattle();
    // In the group "normal" the bone mask is empty; in "attack" it holds three bones. The fourth
    // argument decides about an animation that still runs: with true the call gives a state, with
    // false it returns null.
    skeleton::AnimationState* normal = hero->playAnimation("waitAtt_1_1", "normal", -1.0f, true, -1.0f);
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->getBoneMask().empty());
    skeleton::AnimationState* masked = hero->playAnimation("waitAtt_1_1", "attack", -1.0f, true, -1.0f);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->getBoneMask(), (std::vector<std::string>{"gun", "kedu", "bone01"}));
    EXPECT_EQ(hero->playAnimation("waitAtt_1_1", "attack", -1.0f, false, -1.0f), nullptr) << "still running";
}

TEST_F(RoleBaseSpriteTest, SkinLinesAndTheBattlesForwarder)
{
    RoleBaseSprite* hero = startHeroBattle();
    // Opened after the start so that it holds only what the skin calls log. The emptiness check
    // has to come before kind 2, which does log.
    engine::LogCapture capture;
    BattleService::getInstance()->changeUserdRoleSkin(3);
    EXPECT_TRUE(capture.lines().empty()) << "kind 3 does nothing";
    skeleton::Factory::getInstance()->removeSkeletonData("hero_101_up");
    BattleService::getInstance()->changeUserdRoleSkin(2);
    EXPECT_TRUE(capture.contains("skin \"hero_101_up\" is not loaded")) << "kind 2 asks for the level-up skin";
    EXPECT_NE(hero->getArmature(), nullptr);
}

} // namespace
