/*
 * Drives the hero through jumps, runs, aiming frames, walk-offs and the death fall inside a
 * started battle, and checks the positions, events, screens and settings that result. A test
 * starts the battle, places the hero and sets the state that the behaviour reads, such as the game
 * turn or the win flag, before it triggers anything. Time then advances in one of two ways:
 * runFrames lets timed actions and delayed calls play out, while direct calls of move(kFrame) step
 * the hero alone.
 */
#include "HeroFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "support/game/TestObstacleDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testsupport::HeroFixture;
using testsupport::HeroTargetDouble;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

class RoleBaseSpriteMoveTest : public HeroFixture {
protected:
    // The last "hero_jump" event's displacement and arc.
    engine::Vec2 lastJumpBy() const
    {
        // With no jump recorded the result is (-1, -1), which matches no displacement expected
        // here, so a missing event fails the comparison instead of reading an empty list.
        const auto jumps = eventsNamed("hero_jump");
        if (jumps.empty()) return engine::Vec2(-1.0f, -1.0f);
        const engine::Value value = field(jumps.back(), "by");
        const engine::ValueVector& by = value.asValueVector();
        return engine::Vec2(by.at(0).asFloat(), by.at(1).asFloat());
    }
    float lastJumpHeight() const { return field(eventsNamed("hero_jump").back(), "height").asFloat(); }
    // Places the hero off the map's shapes, walking in (so the battle lands it on nothing).
    RoleBaseSprite* standingHero(float x, float scaleX)
    {
        RoleBaseSprite* hero = startHeroBattle();
        hero->setPosition(x, 2000.0f);
        hero->setScaleX(scaleX);
        return hero;
    }
    static void setGunRotation(RoleBaseSprite* hero, float degrees)
    {
        // Takes degrees and hands the bone radians: -90 becomes about -1.571. Set the angle after
        // aiming and before the attack or move that reads it.
        hero->getArmature()->getBone("gun")->setGlobalRotation(degrees * kPi / 180.0f);
    }
};

// One start and the displacement expected from it. 500 + 2 x 92 is 684 and 300 - 2 x 132 is 36,
// each 36 in from an end of the 720 wide shape, so those jumps cover half the way. From 600, half
// of the 84 left would be 42, but 78 is expected, 36 more.
struct BigJumpCase {
    const char* name;
    float x;
    float scaleX;
    float dx;
};

class RoleBaseSpriteBigJumpTest : public RoleBaseSpriteMoveTest, public ::testing::WithParamInterface<BigJumpCase> {};

TEST_P(RoleBaseSpriteBigJumpTest, TheBigJumpCoversHalfTheWayAndLandsOnTheShapesTopFacingBack)
{
    const BigJumpCase& c = GetParam();
    RoleBaseSprite* hero = standingHero(c.x, c.scaleX);
    // Touch is turned off by hand so that the true read at the end shows the landing turned it
    // back on.
    layer->setCanTouch(false);
    // The last argument of shape picks the jump: 1 gives the big one, 2 the small hop, 3 none.
    // This shape's top is 2100.5 + 36 = 2136.5, which the landing cuts to 2136.
    hero->jump(shape(0.0f, 2100.5f, 720.0f, 36.0f, 1));
    EXPECT_EQ(lastJumpBy(), engine::Vec2(c.dx, 0.0f));
    EXPECT_EQ(lastJumpHeight(), 60.0f);
    EXPECT_TRUE(hero->getJumping());
    hero->jump(shape(0.0f, 0.0f, 10.0f, 10.0f, 2));
    hero->jump(shape(0.0f, 0.0f, 10.0f, 10.0f, 1));
    EXPECT_EQ(eventsNamed("hero_jump").size(), 1u) << "no jump while jumping";

    // 40 frames are about 0.67 s, a few more than the 36 the jump lasts, so the checks below see a
    // finished landing.
    runFrames(40); // "role_big_jump_time" is 0.6 s
    EXPECT_FALSE(hero->getJumping());
    EXPECT_EQ(hero->getPositionY(), 2136.0f) << "the int top of the shape";
    EXPECT_NEAR(hero->getPositionX(), c.x + c.dx, 0.01f);
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_EQ(hero->getScaleX(), -c.scaleX);
    EXPECT_TRUE(hero->getAimLine()->isVisible());
    EXPECT_TRUE(layer->getCanTouch());
    EXPECT_TRUE(hero->getSameTarget());
    EXPECT_EQ(eventsNamed("hero_land").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Jump, RoleBaseSpriteBigJumpTest,
                         ::testing::Values(BigJumpCase{"rightFrom500", 500.0f, 1.0f, 92.0f},
                                           BigJumpCase{"rightFrom600IsLengthened", 600.0f, 1.0f, 78.0f},
                                           BigJumpCase{"leftFrom300", 300.0f, -1.0f, -132.0f}),
                         [](const ::testing::TestParamInfo<BigJumpCase>& param) { return std::string(param.param.name); });

TEST_F(RoleBaseSpriteMoveTest, TheSmallJumpStopsTheRunAndHopsOneStepUp)
{
    RoleBaseSprite* hero = standingHero(300.0f, -1.0f);
    // A run to the right, 100 in 5 s, is already under way. Had the hop not stopped it, 20 frames
    // would push the hero about 6.7 off the expected x of 300 - 36 = 264.
    hero->runAction(engine::MoveBy::create(5.0f, engine::Vec2(100.0f, 0.0f)));
    hero->jump(shape(0.0f, 0.0f, 10.0f, 10.0f, 2));
    EXPECT_EQ(lastJumpBy(), engine::Vec2(-36.0f, 36.0f));
    EXPECT_EQ(lastJumpHeight(), 54.0f);
    EXPECT_EQ(hero->getMoveSpeed(), 0.0f);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u) << "only the hop runs";
    hero->jump(shape(0.0f, 0.0f, 10.0f, 10.0f, 3));
    EXPECT_EQ(eventsNamed("hero_jump").size(), 1u) << "other use types do nothing";
    runFrames(20); // "role_jump_time" is 0.3 s
    EXPECT_FALSE(hero->getJumping());
    EXPECT_EQ(hero->getPosition(), engine::Vec2(264.0f, 2036.0f));
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_WALK_IN) << "a hop keeps the state";
}

TEST_F(RoleBaseSpriteMoveTest, AHeroSentOnInTheAirRunsOnlyOnceItHasLanded)
{
    // Sent on while it stands against the next section's first step, the hero hops before its
    // per-frame step starts the run: the run must not carry it sideways off the steps mid-hop.
    RoleBaseSprite* hero = standingHero(300.0f, -1.0f);
    BattleService::getInstance()->setGameTurn(1);
    hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    // Without a pending run the later checks would prove nothing about holding it back, so the
    // test stops here if there is none.
    ASSERT_TRUE(hero->getApproachPending());
    hero->jump(shape(0.0f, 0.0f, 10.0f, 10.0f, 2));
    runFrames(10);
    EXPECT_TRUE(hero->getApproachPending()) << "no run while the hop lasts";
    runFrames(8); // "role_jump_time" is 0.3 s: the hop lands on frame 18
    EXPECT_FALSE(hero->getJumping());
    EXPECT_EQ(eventsNamed("hero_land").size(), 1u);
    EXPECT_FALSE(hero->getApproachPending()) << "the run starts with the landing";
    EXPECT_NEAR(hero->getPositionY(), 2036.0f, 0.01f);
    EXPECT_NEAR(hero->getPositionX(), 264.0f, 0.01f) << "the hop landed one step on, where it aimed";
}

// One way to win. In stage mode a bossReward below 1 leads to GamblingDialog and otherwise to
// Turntable_1Dialog; for the other modes rewardScreen is empty and not read.
struct WonCase {
    const char* name;
    int mode;
    int bossReward;
    const char* rewardScreen; // stage mode only
};

class RoleBaseSpriteWonLandingTest : public RoleBaseSpriteMoveTest, public ::testing::WithParamInterface<WonCase> {};

TEST_P(RoleBaseSpriteWonLandingTest, AWonLandingOpensTheVictoryAndEndsTheLevelAfterTheWalkOff)
{
    const WonCase& c = GetParam();
    startHeroBattle(c.mode, 1);
    RoleBaseSprite* hero = battleHero();
    hero->setPosition(300.0f, 2000.0f);
    BattleService* battle = BattleService::getInstance();
    // The win and the reward are set before the jump because the landing acts on them. The level
    // and the build count are noted as the values that later checks compare against.
    battle->setIsWin(true);
    battle->setBossReward(c.bossReward);
    battle->setCrossCount(4);
    const int level = battle->getGameLevel();
    const std::size_t builds = eventsNamed("battle_init").size();
    hero->jump(shape(0.0f, 2000.0f, 720.0f, 36.0f, 1));
    runFrames(40);
    EXPECT_EQ(screensAdded("VictoryDialog"), 1) << "at once";
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_EQ(battle->getGameLevel(), level);

    // 40 + 90 makes 130 frames, and the level ends near frame 126: 36 for the jump and 90 for the
    // walk-off.
    runFrames(90); // the 1.5 s walk-off, then the level end
    if (c.mode == GAME_MODE_STAGE) {
        EXPECT_EQ(battle->getGameLevel(), level + 1);
        EXPECT_EQ(setting("gameLevel"), level + 1);
        EXPECT_EQ(battle->getCrossCount(), 5);
        EXPECT_EQ(screensAdded(c.rewardScreen), 1);
        EXPECT_EQ(screensAdded(c.bossReward < 1 ? "Turntable_1Dialog" : "GamblingDialog"), 0);
        EXPECT_EQ(analytics("onEventNewValue", 60000), 1);
        // The first loop looks for the level just finished and the second for the new one, which
        // pins down the level reported on each side of the increase. Other calls may be recorded
        // too; one match is enough.
        bool crossWithOldLevel = false;
        for (const platform::HostCall& call : host.callsTo("onEvent")) {
            crossWithOldLevel |= call.arguments.at(0).asInt() == 1005 && call.arguments.at(1).asString() == std::to_string(level);
        }
        EXPECT_TRUE(crossWithOldLevel);
        bool stageWithNewLevel = false;
        for (const platform::HostCall& call : host.callsTo("onEventNew")) {
            stageWithNewLevel |= call.arguments.at(0).asInt() == 10503 &&
                                 call.arguments.at(1).asString().find(std::to_string(level + 1)) != std::string::npos;
        }
        EXPECT_TRUE(stageWithNewLevel);
    } else {
        EXPECT_EQ(battle->getGameMode(), GAME_MODE_STAGE);
        // The rebuild is due 6 frames after the level end near frame 126, so at about 132: still
        // waiting at 130, done by 138. The 30 further frames are there to catch a second rebuild.
        EXPECT_EQ(eventsNamed("battle_init").size(), builds) << "the rebuild waits 0.1 s";
        runFrames(8);
        EXPECT_EQ(eventsNamed("battle_init").size(), builds + 1);
        runFrames(30);
        EXPECT_EQ(eventsNamed("battle_init").size(), builds + 1) << "once";
    }
}

INSTANTIATE_TEST_SUITE_P(Won, RoleBaseSpriteWonLandingTest,
                         ::testing::Values(WonCase{"stageWithoutBossReward", GAME_MODE_STAGE, 0, "GamblingDialog"},
                                           WonCase{"stageWithBossReward", GAME_MODE_STAGE, 1, "Turntable_1Dialog"},
                                           WonCase{"saw", GAME_MODE_SAW, 0, ""},
                                           WonCase{"headShot", GAME_MODE_HEADSHOT, 0, ""},
                                           WonCase{"balloon", GAME_MODE_BALLOON, 0, ""}),
                         [](const ::testing::TestParamInfo<WonCase>& param) { return std::string(param.param.name); });

TEST_F(RoleBaseSpriteMoveTest, TheTurntableCarriesItsTag)
{
    startHeroBattle();
    RoleBaseSprite* hero = battleHero();
    hero->setPosition(300.0f, 2000.0f);
    BattleService::getInstance()->setIsWin(true);
    BattleService::getInstance()->setBossReward(2);
    hero->jump(shape(0.0f, 2000.0f, 720.0f, 36.0f, 1));
    runFrames(130);
    ASSERT_EQ(screensAdded("Turntable_1Dialog"), 1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(1002), nullptr);
}

TEST_F(RoleBaseSpriteMoveTest, TheRunToTheEdgeWaitsWhileTheTargetStillMoves)
{
    RoleBaseSprite* hero = startHeroBattle();
    HeroTargetDouble* target = HeroTargetDouble::make(600.0f, 900.0f, 60.0f, 120.0f);
    // A target that is still moving holds the run back: the hero keeps its x for 10 frames, and
    // clearing the flag lets the run begin within 2.
    target->idleMoving = true;
    hero->setAttackTarget(target);
    // As the first tap does: the hero's section is 1.
    BattleService::getInstance()->setGameTurn(1);
    hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    const float x = hero->getPositionX();
    runFrames(10);
    EXPECT_TRUE(hero->getApproachPending());
    EXPECT_EQ(hero->getPositionX(), x);
    target->idleMoving = false;
    runFrames(2);
    EXPECT_FALSE(hero->getApproachPending()) << "the run starts once";
    EXPECT_LT(hero->getPositionX(), x) << "facing left, toward the walk end";
    // The hero lets go of the target before the test releases it, so it is not left pointing at a
    // double that may be gone.
    hero->setAttackTarget(nullptr);
    target->release();
}

struct ReturnCase {
    const char* name;
    float held;
};

class RoleBaseSpriteGunReturnTest : public RoleBaseSpriteMoveTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(RoleBaseSpriteGunReturnTest, AHeldAngleReturnsTwoDegreesAFrame)
{
    RoleBaseSprite* hero = standingHero(300.0f, 1.0f);
    aimAt(hero, 300.0f, 2000.0f, 1.0f);
    setGunRotation(hero, -40.0f);
    hero->attack();
    finishShot(hero);
    ASSERT_TRUE(hero->getGunReturning()) << "stage mode sends the gun back to rest";
    hero->setGunAngle(GetParam().held);
    // 13 steps of 2 leave 30 - 26 = 4 with the return still running. The next move ends at exactly
    // 0, not at 2, and clears the flag.
    for (int frame = 0; frame < 13; ++frame) hero->move(kFrame);
    EXPECT_NEAR(hero->getGunAngle(), GetParam().held < 0.0f ? -4.0f : 4.0f, 0.01f);
    EXPECT_TRUE(hero->getGunReturning());
    hero->move(kFrame);
    EXPECT_EQ(hero->getGunAngle(), 0.0f);
    EXPECT_FALSE(hero->getGunReturning());
}

INSTANTIATE_TEST_SUITE_P(Return, RoleBaseSpriteGunReturnTest,
                         ::testing::Values(ReturnCase{"negative", -30.0f}, ReturnCase{"positive", 30.0f}),
                         [](const ::testing::TestParamInfo<ReturnCase>& param) { return std::string(param.param.name); });

TEST_F(RoleBaseSpriteMoveTest, TheIndicatorShowsTheGunsTurn)
{
    RoleBaseSprite* hero = standingHero(300.0f, 1.0f);
    aimAt(hero, 300.0f, 2000.0f, 1.0f);
    layer->setGuild(5);
    setGunRotation(hero, -90.0f);
    hero->move(kFrame);
    EXPECT_TRUE(hero->getAimLine()->isVisible());
    // 90 of 360 degrees gives 25 percent; the negative angle still fills a positive share.
    EXPECT_NEAR(hero->getAimLine()->getPercentage(), 25.0f, 0.01f);
}

TEST_F(RoleBaseSpriteMoveTest, AimingInSawModeBringsTheSawCloserEveryOneAndAHalfSeconds)
{
    startHeroBattle(GAME_MODE_SAW, 1);
    RoleBaseSprite* hero = battleHero();
    auto* saw = dynamic_cast<TestObstacleDouble*>(BattleService::getInstance()->getSawObs());
    ASSERT_NE(saw, nullptr);
    aimAt(hero, 300.0f, 2000.0f, 1.0f);
    layer->setGuild(5);
    // 240 steps are 4 s, which holds the approaches at 1.5 s and 3 s but not the one at 4.5 s.
    for (int frame = 0; frame < 240; ++frame) hero->move(kFrame);
    EXPECT_EQ(saw->getSawApproaches(), 2);
}

TEST_F(RoleBaseSpriteMoveTest, TheFirstGuideShowsOnceWhenTheGunPassesTheTarget)
{
    RoleBaseSprite* hero = standingHero(300.0f, 1.0f);
    aimAt(hero, 300.0f, 500.0f, 1.0f);
    layer->setGuild(0);
    hero->move(kFrame);
    EXPECT_EQ(layer->getGuild(), 0) << "no target, no guide";

    HeroTargetDouble* target = HeroTargetDouble::make(650.0f, 450.0f, 60.0f, 120.0f);
    hero->setAttackTarget(target);
    // With a target set and the gun turned this far, one move takes the layer's guide from 0 to 1,
    // saves "guild1" and adds a node tagged kGuideTag to the front ground.
    setGunRotation(hero, -45.0f);
    hero->move(kFrame);
    EXPECT_EQ(layer->getGuild(), 1);
    EXPECT_EQ(setting("guild1"), 1);
    engine::Node* map = MapService::getInstance()->getFrontGround();
    ASSERT_NE(map->getChildByTag(RoleBaseSprite::kGuideTag), nullptr);
    // A second frame past the target must not add another hand, so the tagged children are counted
    // rather than just looked up.
    setGunRotation(hero, -50.0f);
    hero->move(kFrame);
    int hands = 0;
    for (engine::Node* child : map->getChildren()) hands += child->getTag() == RoleBaseSprite::kGuideTag;
    EXPECT_EQ(hands, 1);
    hero->setAttackTarget(nullptr);
    target->release();
}

TEST_F(RoleBaseSpriteMoveTest, TheBalloonEndingWalksOffAndOpensTheGoldScreenASecondLater)
{
    setSetting("SignInFirst2", 1); // the home screen's first gold gift is another "GoldDialog"
    RoleBaseSprite* hero = standingHero(400.0f, 1.0f);
    hero->playEndBalloon();
    EXPECT_TRUE(hero->getFireLock());
    EXPECT_EQ(hero->getScaleX(), -1.0f);
    EXPECT_TRUE(BattleService::getInstance()->getIsWin());
    // 55 frames are just short of a second and 65 just past it, so the screen opens between the
    // two. By then the hero has walked 222 to the left, from 400 to 178.
    runFrames(55);
    EXPECT_EQ(screensAdded("GoldDialog"), 0);
    runFrames(10);
    EXPECT_EQ(screensAdded("GoldDialog"), 1);
    EXPECT_NEAR(hero->getPositionX(), 400.0f - 222.0f, 0.01f);
}

TEST_F(RoleBaseSpriteMoveTest, TheDeathFallRisesForAboutTwentyFramesThenDrops)
{
    RoleBaseSprite* hero = standingHero(400.0f, 1.0f);
    hero->setDeadth(true);
    // The comparison below is strict, so the first frame at the peak counts. A hero that never
    // rose would leave highestFrame at 0 and one that kept rising would end at 40; both fall
    // outside 19 to 20.
    float highest = hero->getPositionY();
    int highestFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        hero->move(kFrame);
        if (hero->getPositionY() > highest) {
            highest = hero->getPositionY();
            highestFrame = frame;
        }
    }
    EXPECT_GE(highestFrame, 19);
    EXPECT_LE(highestFrame, 20);
    EXPECT_LT(hero->getPositionX(), 400.0f) << "backwards from its facing";
}

} // namespace
