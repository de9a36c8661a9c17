/*
 * Fires the hero's gun and checks what a shot leaves behind: bullets, step and volley numbers, the
 * returning gun, touch and the sound. Once a battle has started, aimingHero places the hero and
 * sets the gun angle, attack locks firing and takes that angle, and finishShot carries the shot to
 * its end, after which the recorded events are read. A hero other than the default has to be
 * chosen before the battle starts, because the battle supplies the hero.
 */
#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "support/game/TestObstacleDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::EffectsOn;
using testsupport::HeroFixture;
using testsupport::HeroTargetDouble;

constexpr float kPi = 3.14159265f;

class RoleBaseSpriteShotTest : public HeroFixture {
protected:
    // The hero aiming at `degrees` off the map's shapes.
    RoleBaseSprite* aimingHero(float degrees = -30.0f, float scaleX = 1.0f)
    {
        // Takes the hero of a battle that is already started and aims it again, so a loop can call
        // this before each shot. The bone wants radians: -30 degrees is about -0.524.
        RoleBaseSprite* hero = battleHero();
        aimAt(hero, 300.0f, 2000.0f, scaleX);
        hero->getArmature()->getBone("gun")->setGlobalRotation(degrees * kPi / 180.0f);
        return hero;
    }
    // Volley ids come from the "shot" events, while the steps below come from "hero_shot", which
    // is already recorded right after attack.
    std::vector<int> volleys() const
    {
        std::vector<int> ids;
        for (const engine::EventFields& shot : eventsNamed("shot")) ids.push_back(field(shot, "volley").asInt());
        return ids;
    }
    std::vector<int> steps() const
    {
        std::vector<int> shots;
        for (const engine::EventFields& shot : eventsNamed("hero_shot")) shots.push_back(field(shot, "shot").asInt());
        return shots;
    }
};

TEST_F(RoleBaseSpriteShotTest, ATapDuringTheShotFiresNothing)
{
    startHeroBattle();
    RoleBaseSprite* hero = aimingHero();
    hero->attack();
    EXPECT_TRUE(hero->getFireLock());
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_FLOAT_EQ(hero->getGunAngle(), -30.0f);
    EXPECT_EQ(BattleService::getInstance()->getBulletNum(), 4);
    EXPECT_EQ(BattleService::getInstance()->getAttackNum(), 1);
    // The second attack meets the fire lock: the step list, the bullet count of 4 and later the
    // single volley 1001 stay as one shot left them.
    hero->attack();
    EXPECT_EQ(hero->getShotCount(), 1);
    EXPECT_EQ(steps(), std::vector<int>{1});
    EXPECT_EQ(BattleService::getInstance()->getBulletNum(), 4);
    finishShot(hero);
    EXPECT_EQ(volleys(), std::vector<int>{1001});
}

TEST_F(RoleBaseSpriteShotTest, AThreeStepHeroCyclesItsAnimationsAndVolleys)
{
    RoleDao::getInstance()->setUsedRole(10206);
    startHeroBattle();
    ASSERT_EQ(battleHero()->getRoleInfo()->getId(), 10206);
    // Four shots on a cycle of three: the fourth has to wrap to step 1 and volley 1003 again.
    for (int shot = 0; shot < 4; ++shot) {
        RoleBaseSprite* hero = aimingHero();
        hero->attack();
        finishShot(hero);
    }
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(volleys(), (std::vector<int>{1003, 1004, 1005, 1003}));
}

TEST_F(RoleBaseSpriteShotTest, AOneStepHeroCountsOneShotAtATime)
{
    startHeroBattle();
    for (int shot = 0; shot < 2; ++shot) {
        RoleBaseSprite* hero = aimingHero();
        hero->attack();
        EXPECT_EQ(hero->getShotCount(), 1);
        finishShot(hero);
        // With a single step the cycle is complete after each shot, so the counter is back at 0
        // and the next attack counts 1 again.
        EXPECT_EQ(hero->getShotCount(), 0);
    }
    EXPECT_EQ(steps(), (std::vector<int>{1, 1}));
}

// One mode and what follows its shot. With 1 bullet the attack leaves 0, so head shot mode rests
// the gun as stage and saw do. Without a target the gun swings on but touch stays off. Of these
// cases only balloon returns to aiming.
struct EndCase {
    const char* name;
    int mode;
    int bullets; // before the shot
    bool withTarget;
    bool swings; // false: the gun goes back to rest
    bool touchAgain;
    SpriteBase::RoleState stateAfter;
};

class RoleBaseSpriteShotEndTest : public RoleBaseSpriteShotTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoleBaseSpriteShotEndTest, TheModeDecidesWhetherTheGunSwingsOnAndTapsComeBack)
{
    const EndCase& c = GetParam();
    startHeroBattle(c.mode, 1);
    BattleService::getInstance()->setBulletNum(c.bullets);
    RoleBaseSprite* hero = aimingHero();
    HeroTargetDouble* target = HeroTargetDouble::make(600.0f, 2300.0f, 60.0f, 120.0f);
    if (c.withTarget) hero->setAttackTarget(target);
    hero->attack();
    // Turned off after the attack, so a later true comes from the end of the shot; 13 frames are
    // about 0.22 s, just past the 0.2 s delay.
    layer->setCanTouch(false);
    finishShot(hero);
    EXPECT_EQ(hero->getGunReturning(), !c.swings);
    EXPECT_FALSE(layer->getCanTouch()) << "not before 0.2 s";
    runFrames(13);
    EXPECT_EQ(layer->getCanTouch(), c.touchAgain);
    EXPECT_EQ(hero->getRoleState(), c.stateAfter);
    hero->setAttackTarget(nullptr);
    target->release();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RoleBaseSpriteShotEndTest,
    ::testing::Values(EndCase{"stageRests", GAME_MODE_STAGE, 5, true, false, false, SpriteBase::ROLE_STATE_ATTACK},
                      EndCase{"sawRests", GAME_MODE_SAW, 5, true, false, false, SpriteBase::ROLE_STATE_ATTACK},
                      EndCase{"headShotSwingsWithBulletsLeft", GAME_MODE_HEADSHOT, 5, true, true, true,
                              SpriteBase::ROLE_STATE_ATTACK},
                      EndCase{"headShotWithoutTargetGivesNoTap", GAME_MODE_HEADSHOT, 5, false, true, false,
                              SpriteBase::ROLE_STATE_ATTACK},
                      EndCase{"headShotFifthShotRests", GAME_MODE_HEADSHOT, 1, true, false, false,
                              SpriteBase::ROLE_STATE_ATTACK},
                      EndCase{"balloonSwingsAndAimsAgain", GAME_MODE_BALLOON, 5, true, true, true,
                              SpriteBase::ROLE_STATE_AIM}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(RoleBaseSpriteShotTest, TheOddStepsOfHero10801PutTheBeamBoneBack)
{
    RoleDao::getInstance()->setUsedRole(10801);
    startHeroBattle();
    std::vector<bool> putBack;
    for (int shot = 0; shot < 4; ++shot) {
        RoleBaseSprite* hero = aimingHero();
        hero->attack();
        skeleton::Bone* beam = hero->getArmature()->getBone("jiguang");
        // The bone is stretched to 3 after the attack, so reading 1 afterwards means the end of
        // the shot reset it. That is expected for the first and third shot, not for the second and
        // fourth.
        beam->setOffsetScaleX(3.0f);
        finishShot(hero);
        putBack.push_back(beam->getOffsetScaleX() == 1.0f);
    }
    EXPECT_EQ(putBack, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RoleBaseSpriteShotTest, AMissOpensTheReviveOfferOnceThenTheTargetShootsAndTheSawStopsEitherWay)
{
    startHeroBattle(GAME_MODE_SAW, 1);
    RoleBaseSprite* hero = battleHero();
    auto* saw = dynamic_cast<TestObstacleDouble*>(BattleService::getInstance()->getSawObs());
    ASSERT_NE(saw, nullptr);
    HeroTargetDouble* target = HeroTargetDouble::make(600.0f, 900.0f, 60.0f, 120.0f);
    hero->setAttackTarget(target);
    hero->missAttack();
    EXPECT_EQ(screensAdded("ResurrectionDialog"), 1);
    EXPECT_EQ(target->shots, 0);
    EXPECT_TRUE(saw->getStopMove());

    // Cleared by hand so that the second miss has to stop the saw itself. That miss makes no new
    // offer: the screen count stays at 1 and the target shoots instead.
    saw->setStopMove(false);
    hero->relive(1);
    EXPECT_TRUE(hero->getReviveOfferUsed());
    EXPECT_FALSE(saw->getStopMove()) << "a revive lets the saw move";
    hero->missAttack();
    EXPECT_EQ(screensAdded("ResurrectionDialog"), 1);
    EXPECT_EQ(target->shots, 1);
    EXPECT_TRUE(saw->getStopMove());
    hero->setAttackTarget(nullptr);
    target->release();
}

// The held angle is -30 in both cases. Facing right it leaves as 30, with the sign turned; facing
// left it is mirrored to 180 - 30 = 150.
struct AngleCase {
    const char* name;
    float scaleX;
    float angle;
};

class RoleBaseSpriteShotAngleTest : public RoleBaseSpriteShotTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(RoleBaseSpriteShotAngleTest, TheShotLeavesAtTheHeldAngleTurnedToTheFacing)
{
    // A named local lasts until the test ends, so it covers both the start of the battle and the
    // shot whose sound is looked for.
    const EffectsOn effects;
    startHeroBattle();
    RoleBaseSprite* hero = aimingHero(-30.0f, GetParam().scaleX);
    hero->attack();
    finishShot(hero);
    const auto shots = eventsNamed("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(field(shots[0], "angle").asFloat(), GetParam().angle, 0.01f);
    bool played = false;
    for (const engine::EventFields& sound : eventsNamed("sound")) played |= field(sound, "name").asString() == "gun_1";
    EXPECT_TRUE(played) << "\"sound_gun_1\" plays \"gun_1\"";
}

INSTANTIATE_TEST_SUITE_P(Angles, RoleBaseSpriteShotAngleTest,
                         ::testing::Values(AngleCase{"facingLeft", -1.0f, 150.0f}, AngleCase{"facingRight", 1.0f, 30.0f}),
                         [](const ::testing::TestParamInfo<AngleCase>& param) { return std::string(param.param.name); });

} // namespace
