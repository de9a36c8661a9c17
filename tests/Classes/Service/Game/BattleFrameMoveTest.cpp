/*
 * Checks how the battle divides a frame's time among its sprites: long frames into slices, fast
 * body pieces and bullets into sub-steps, each scaled by an animation clock. Test doubles record
 * the time given to each of their moves, so a test places a few of them in the battle's lists,
 * runs one frame and compares the recorded steps. Tests that call gameLogic() cover slicing and
 * the merging of the add and removal lists; those that call move() cover a single step without it.
 * The battle and the clocks are singletons, so each test has to leave them reset for the next.
 */
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/CollisionShape.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestBulletDouble.h"
#include "support/game/TestElementDouble.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestObstacleDouble.h"
#include "support/game/TestRoleDouble.h"

#include "skeleton/animation/WorldClock.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <ostream>
#include <vector>

namespace {

constexpr float kSixtieth = 0.016666668f;

BattleService* battle()
{
    return BattleService::getInstance();
}

// Adds up the recorded steps, to show that cutting a move into parts loses no time. The float seed
// keeps the sum in float; an empty list gives 0.
float sum(const std::vector<float>& steps)
{
    return std::accumulate(steps.begin(), steps.end(), 0.0f);
}

class BattleFrameMoveTest : public testsupport::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        loadProbeSkeleton();
    }
    void TearDown() override
    {
        // The clocks belong to a singleton that outlives the test, so a scale of 0.5 or 2 left
        // behind would change the steps seen by the next test.
        DragonBoneManager::getInstance()->getRoleClock()->setTimeScale(1.0f);
        DragonBoneManager::getInstance()->getEnemyClock()->setTimeScale(1.0f);
        // The bullets made here are autoreleased; the other sprites keep their owning reference
        // for the sprite pool, which takes it when the controller tears the level down.
        drainPool();
        BattleService::resetForTest();
        SpriteFixture::TearDown();
    }

    TestRoleDouble* addHero()
    {
        auto* hero = new TestRoleDouble(10101);
        hero->setCampType(SpriteBase::CAMP_ROLE);
        battle()->setUserRole(hero);
        return hero;
    }
    // A live enemy whose body box covers x 10..40, y 0..20 around `position`.
    TestEnemyDouble* addEnemy(const engine::Vec2& position, bool dressed = true)
    {
        auto* enemy = new TestEnemyDouble(402111);
        enemy->setCampType(SpriteBase::CAMP_ENEMY);
        enemy->setPosition(position);
        if (dressed) {
            EXPECT_TRUE(dress(enemy));
        }
        battle()->getEnemys()->pushBack(enemy);
        return enemy;
    }
    TestElementDouble* addElement(float y, float speed)
    {
        auto* element = new TestElementDouble("element_probe");
        // Made visible on purpose: the fall test reads a destroyed element from its turning
        // invisible, which would mean nothing if it started hidden.
        element->setVisible(true);
        element->setPositionY(y);
        element->setSpeed(speed);
        battle()->getElementMoveSprites()->pushBack(element);
        return element;
    }
};

// A frame time and the steps expected from it, in the order they are made.
struct SliceCase {
    float dt;
    std::vector<float> slices;
};

void PrintTo(const SliceCase& c, std::ostream* os)
{
    *os << "dt " << c.dt << " in " << c.slices.size() << " steps";
}

class BattleFrameSliceTest : public BattleFrameMoveTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(BattleFrameSliceTest, LongFramesAreCutIntoSlicesOfASixtiethWithTheRemainderLast)
{
    const SliceCase& c = GetParam();
    TestRoleDouble* hero = addHero();
    auto* obstacle = new TestObstacleDouble(1001);
    battle()->getObstacles()->pushBack(obstacle);

    battle()->gameLogic(c.dt);

    // Fatal, because the loop below reads both lists by the same index.
    ASSERT_EQ(hero->getMoves().size(), c.slices.size());
    for (std::size_t i = 0; i < c.slices.size(); ++i) EXPECT_NEAR(hero->getMoves()[i], c.slices[i], 1e-6f) << i;
    // Once per step: a sliced frame steps the obstacles per slice only, not with the whole frame too.
    EXPECT_EQ(obstacle->getAiSteps(), static_cast<int>(c.slices.size()));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, BattleFrameSliceTest,
                         ::testing::Values(SliceCase{0.016666668f, {0.016666668f}},
                                           SliceCase{0.020833334f, {0.020833334f}},
                                           SliceCase{0.025f, {kSixtieth, 0.025f - kSixtieth}},
                                           SliceCase{0.05f, {kSixtieth, kSixtieth, 0.05f - 2 * kSixtieth}}));

TEST_F(BattleFrameMoveTest, EachSliceMergesTheAddListsAndTheRemovalListFirst)
{
    TestRoleDouble* hero = addHero();
    TestEnemyDouble* staying = addEnemy(engine::Vec2(), false);
    auto* arriving = new TestEnemyDouble(402112);
    // During the first slice one enemy arrives and the other dies.
    hero->onMove = [&](float) {
        // The double records a move before it calls this, so the size is 1 during the first slice
        // and 2 during the second. Without the check the same two enemies would be pushed again in
        // the second slice.
        if (hero->getMoves().size() != 1) return;
        battle()->getAddEnemys()->pushBack(arriving);
        battle()->getRemoveArray()->pushBack(staying);
    };

    battle()->gameLogic(0.025f);

    // The hero moves before the enemies, so the enemy put on the removal list still makes its move
    // in the first slice. The merge at the start of the second takes it out and lets the new one
    // in, which then gets only the remaining 0.00833 s.
    EXPECT_EQ(staying->getMoves().size(), 1u);
    ASSERT_EQ(arriving->getMoves().size(), 1u);
    EXPECT_NEAR(arriving->getMoves()[0], 0.025f - kSixtieth, 1e-6f);
    EXPECT_FALSE(battle()->getEnemys()->contains(staying));
    EXPECT_TRUE(battle()->getEnemys()->contains(arriving));
    EXPECT_TRUE(battle()->getRemoveArray()->empty());
    // Out of every list, the removed enemy is held by its maker alone.
    staying->release();
}

TEST_F(BattleFrameMoveTest, AFrameOfAFortyEighthAddsNothingBetweenItsMoves)
{
    TestRoleDouble* hero = addHero();
    auto* arriving = new TestEnemyDouble(402112);
    // The frame is a single step, so no merge follows the hero's move. The new enemy has to wait
    // on the add list for the next frame, although the enemies have their turn after the hero.
    hero->onMove = [&](float) { battle()->getAddEnemys()->pushBack(arriving); };

    battle()->gameLogic(0.020833334f);

    EXPECT_TRUE(arriving->getMoves().empty());
    EXPECT_TRUE(battle()->getAddEnemys()->contains(arriving));
}

TEST_F(BattleFrameMoveTest, HeroAndEnemiesMoveByTheirClocksTimeScales)
{
    TestRoleDouble* hero = addHero();
    TestEnemyDouble* enemy = addEnemy(engine::Vec2(), false);
    // Two different scales, so that a mixed-up clock shows: the hero must get 2 x 0.01667 = 0.0333
    // s and the enemy 0.5 x 0.01667 = 0.00833 s out of the same step.
    DragonBoneManager::getInstance()->getRoleClock()->setTimeScale(2.0f);
    DragonBoneManager::getInstance()->getEnemyClock()->setTimeScale(0.5f);

    battle()->move(kSixtieth);

    ASSERT_EQ(hero->getMoves().size(), 1u);
    EXPECT_FLOAT_EQ(hero->getMoves()[0], 2.0f * kSixtieth);
    ASSERT_EQ(enemy->getMoves().size(), 1u);
    EXPECT_FLOAT_EQ(enemy->getMoves()[0], 0.5f * kSixtieth);
}

TEST_F(BattleFrameMoveTest, ABodyPieceMovesInSubStepsOfAtMostTenUnits)
{
    // The speed is in units per sixtieth of a second, so 25 means 25 units in this one step. The
    // height of 500 keeps both elements far from the line below which they would be destroyed.
    TestElementDouble* piece = addElement(500.0f, 25.0f);
    piece->setIsBodySprite(true);
    TestElementDouble* other = addElement(500.0f, 25.0f);

    battle()->move(kSixtieth);

    // 25 units: 10, 10 and 5.
    ASSERT_EQ(piece->getMoves().size(), 3u);
    // A recorded step is in seconds; times 60 and times the speed it becomes the distance covered.
    // The remainder comes last, and the sum below shows that the parts add up to the whole step.
    EXPECT_NEAR(piece->getMoves()[0] * 60.0f * 25.0f, 10.0f, 1e-3f);
    EXPECT_NEAR(piece->getMoves()[1] * 60.0f * 25.0f, 10.0f, 1e-3f);
    EXPECT_NEAR(piece->getMoves()[2] * 60.0f * 25.0f, 5.0f, 1e-3f);
    EXPECT_NEAR(sum(piece->getMoves()), kSixtieth, 1e-7f);
    // Other elements move once with the whole step.
    ASSERT_EQ(other->getMoves().size(), 1u);
    EXPECT_FLOAT_EQ(other->getMoves()[0], kSixtieth);
}

TEST_F(BattleFrameMoveTest, ABodyPieceFollowsTheEnemyClockAndARestingOneMovesOnce)
{
    TestElementDouble* piece = addElement(500.0f, 25.0f);
    piece->setIsBodySprite(true);
    // With a speed of 0 there is no distance to divide into sub-steps, yet the piece must still
    // get its turn: one move with the whole step, scaled by the enemy clock like the other's.
    TestElementDouble* resting = addElement(500.0f, 0.0f);
    resting->setIsBodySprite(true);
    DragonBoneManager::getInstance()->getEnemyClock()->setTimeScale(0.5f);

    battle()->move(kSixtieth);

    // Half the time: 12.5 units, as 10 and 2.5.
    ASSERT_EQ(piece->getMoves().size(), 2u);
    EXPECT_NEAR(sum(piece->getMoves()), 0.5f * kSixtieth, 1e-7f);
    ASSERT_EQ(resting->getMoves().size(), 1u);
    EXPECT_FLOAT_EQ(resting->getMoves()[0], 0.5f * kSixtieth);
}

// A height and the two exemptions, with whether the element should be destroyed.
struct FallCase {
    const char* name;
    float y;
    bool ui;
    bool balloon;
    bool destroyed;
};

void PrintTo(const FallCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleFrameFallTest : public BattleFrameMoveTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BattleFrameFallTest, AnElementBelowTheScreenBottomIsDestroyedExceptUiAndBalloons)
{
    const FallCase& c = GetParam();
    // Speed 0 keeps the element at the height given, so the result depends on that height and the
    // flags alone.
    TestElementDouble* element = addElement(c.y, 0.0f);
    element->setIsUI(c.ui);
    element->setIsBalloon(c.balloon);

    battle()->move(kSixtieth);

    // Destruction shows in two ways, on the removal list and as a hidden sprite. Both are checked,
    // so an element that was only hidden or only listed would fail.
    EXPECT_EQ(battle()->getRemoveArray()->contains(element), c.destroyed);
    EXPECT_EQ(element->isVisible(), !c.destroyed);
}

// The line is at y -50 and is not itself below: -50.5 is destroyed and -50 stays. UI elements and
// balloons stay even at -80.
INSTANTIATE_TEST_SUITE_P(Heights, BattleFrameFallTest,
                         ::testing::Values(FallCase{"below", -50.5f, false, false, true},
                                           FallCase{"atTheLine", -50.0f, false, false, false},
                                           FallCase{"above", 10.0f, false, false, false},
                                           FallCase{"uiBelow", -80.0f, true, false, false},
                                           FallCase{"balloonBelow", -80.0f, false, true, false}),
                         [](const ::testing::TestParamInfo<FallCase>& param) { return std::string(param.param.name); });

TEST_F(BattleFrameMoveTest, ABulletMovesInSubStepsOfAtMostTwentyUnitsAndIsTestedAfterEach)
{
    // 100 units in one frame from x -55: 5 sub-steps to -35, -15, 5, 25 and 45. Only the stop at
    // 25 (box 25..27) lies in the enemy's body (10..40); the flight ends beyond it at 45.
    TestEnemyDouble* enemy = addEnemy(engine::Vec2());
    TestBulletDouble* bullet = TestBulletDouble::create(100.0f, 0.0f);
    bullet->setCampType(SpriteBase::CAMP_ROLE);
    bullet->setPosition(-55.0f, 5.0f);
    battle()->getBullets()->pushBack(bullet);

    battle()->move(kSixtieth);

    // The hit comes at the fourth stop and the fifth move still follows, so hitting this enemy
    // does not cut the flight short. A strike on the floor does, as the strike test below shows.
    ASSERT_EQ(bullet->getMoves().size(), 5u);
    for (float step : bullet->getMoves()) EXPECT_NEAR(step * 60.0f * 100.0f, 20.0f, 1e-3f);
    EXPECT_NEAR(bullet->getPositionX(), 45.0f, 1e-3f);
    EXPECT_TRUE(bullet->getIsAttacked());
    // At its final place the bullet no longer touches the enemy, so a single test at the end of
    // the frame would have missed. The hit can only come from a test made between the sub-steps.
    EXPECT_FALSE(enemy->collisionCheck(bullet->getBoundingBox(), 0.0f, bullet->getAnchorPoint()));
}

TEST_F(BattleFrameMoveTest, ABulletSkipsEnemiesOfItsCampAndDeadOnes)
{
    struct Case {
        SpriteBase::CampType enemyCamp;
        bool dead;
        bool hit;
    };
    // The first case is the control: same place, other camp, alive, and so hit. The other two
    // change one thing each, which ties the miss to the camp or to the death.
    for (const Case& c : {Case{SpriteBase::CAMP_ENEMY, false, true}, Case{SpriteBase::CAMP_ROLE, false, false},
                          Case{SpriteBase::CAMP_ENEMY, true, false}}) {
        TestEnemyDouble* enemy = addEnemy(engine::Vec2());
        enemy->setCampType(c.enemyCamp);
        enemy->setDeadth(c.dead);
        TestBulletDouble* bullet = TestBulletDouble::create(5.0f, 0.0f);
        bullet->setCampType(SpriteBase::CAMP_ROLE);
        // A speed of 5 takes the bullet from x 15 to 20, well inside the body at 10..40, so a miss
        // cannot come from its position.
        bullet->setPosition(15.0f, 5.0f);
        battle()->getBullets()->clear();
        battle()->getBullets()->pushBack(bullet);

        battle()->move(kSixtieth);

        EXPECT_EQ(bullet->getIsAttacked(), c.hit) << c.enemyCamp << " dead " << c.dead;
        // Leaves the next case with one enemy only. Erasing gives up the list's hold, and the
        // release gives up the reference the test got from making it.
        battle()->getEnemys()->eraseObject(enemy);
        enemy->release();
    }
}

TEST_F(BattleFrameMoveTest, ABulletOfSpeedZeroMovesOnceWithTheWholeStep)
{
    // Dividing the flight into sub-steps needs a distance, and here there is none. The bullet must
    // still move once, with the step scaled by the role clock: 0.5 x 0.01667 = 0.00833 s.
    TestBulletDouble* bullet = TestBulletDouble::create(0.0f, 0.0f);
    battle()->getBullets()->pushBack(bullet);
    DragonBoneManager::getInstance()->getRoleClock()->setTimeScale(0.5f);

    battle()->move(kSixtieth);

    ASSERT_EQ(bullet->getMoves().size(), 1u);
    EXPECT_FLOAT_EQ(bullet->getMoves()[0], 0.5f * kSixtieth);
}

// The angle of the shot, with the splash point and direction expected from it.
struct StrikeCase {
    const char* name;
    float angle;
    engine::Vec2 splash;
    int direction;
};

void PrintTo(const StrikeCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleFrameStrikeTest : public BattleFrameMoveTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(BattleFrameStrikeTest, AHeroBulletOnTheFloorSplashesOnTheSideItCameFromAndEnds)
{
    const StrikeCase& c = GetParam();
    // A floor from x 100 to 300 at y 0..20, group 1.
    auto* floor = new CollisionShape(1, 100.0f, 0.0f, 200.0f, 20.0f, 0, 1, 1);
    MapService::getInstance()->getCollisionShapeArray()->pushBack(floor);
    TestBulletDouble* bullet = TestBulletDouble::create(30.0f, c.angle);
    bullet->setCampType(SpriteBase::CAMP_ROLE);
    bullet->setGroup(1);
    bullet->setVisible(true);
    // Each angle starts from the same point just left of the floor. The leftward cases still
    // expect their splash beyond the right edge, so the side is chosen by the angle and not by the
    // place of the strike.
    bullet->setPosition(95.0f, 10.0f);
    battle()->getBullets()->pushBack(bullet);

    battle()->move(kSixtieth);

    EXPECT_EQ(battle()->getSplashCount(), 1);
    EXPECT_EQ(battle()->getSplashKind(), 3);
    EXPECT_EQ(battle()->getSplashPoint(), c.splash);
    EXPECT_EQ(battle()->getSplashDirection(), c.direction);
    EXPECT_TRUE(bullet->getReached());
    // The spent bullet flies no further sub-steps (30 units would take two).
    EXPECT_EQ(bullet->getMoves().size(), 1u);
    EXPECT_TRUE(battle()->getRemoveArray()->contains(bullet));
}

// The splash lies 10 units outside the floor at the bullet's height: 100 - 10 = 90 with direction
// 1 for a shot to the right, 300 + 10 = 310 with -1 otherwise. 89 degrees still counts as
// rightward, while -90 already falls to the other side.
INSTANTIATE_TEST_SUITE_P(Angles, BattleFrameStrikeTest,
                         ::testing::Values(StrikeCase{"rightward", 0.0f, engine::Vec2(90.0f, 10.0f), 1},
                                           StrikeCase{"steepRight", 89.0f, engine::Vec2(90.0f, 10.0f), 1},
                                           StrikeCase{"leftward", 120.0f, engine::Vec2(310.0f, 10.0f), -1},
                                           StrikeCase{"straightDown", -90.0f, engine::Vec2(310.0f, 10.0f), -1}),
                         [](const ::testing::TestParamInfo<StrikeCase>& param) { return std::string(param.param.name); });

TEST_F(BattleFrameMoveTest, AnEnemyBulletOnTheFloorFliesOn)
{
    auto* floor = new CollisionShape(1, 100.0f, 0.0f, 200.0f, 20.0f, 0, 1, 1);
    MapService::getInstance()->getCollisionShapeArray()->pushBack(floor);
    TestBulletDouble* bullet = TestBulletDouble::create(30.0f, 0.0f);
    // The camp is what separates this from the rightward strike above; floor, speed and start are
    // the same. The bullet passes through without a splash and makes both sub-steps of its 30
    // units.
    bullet->setCampType(SpriteBase::CAMP_ENEMY);
    bullet->setGroup(1);
    bullet->setPosition(95.0f, 10.0f);
    battle()->getBullets()->pushBack(bullet);

    battle()->move(kSixtieth);

    EXPECT_EQ(battle()->getSplashCount(), 0);
    EXPECT_FALSE(bullet->getReached());
    EXPECT_EQ(bullet->getMoves().size(), 2u);
}

} // namespace
