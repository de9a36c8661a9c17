/*
 * Checks how an enemy moves, aims, jumps, enters and loses its shield, by putting it in a chosen
 * state and comparing its flags, position and role state afterwards. Time passes in two ways: a
 * test calls move or checkMagicShield itself to count exact steps, or runs whole frames so that
 * actions, animations and delayed checks advance too. The battle service, the skeleton manager and
 * the recorded events are shared, so tests set the game mode, bullets and hero they depend on, and
 * loops that count events clear them for each case. The shield tests build on the movement fixture
 * and add hero bullets placed on a shield part.
 */
#include "EnemyFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "support/game/TestBulletDouble.h"
#include "support/game/TestElementDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/actions/MoveBy.h"
#include "engine/base/Random.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::EnemyFixture;

// One frame at 60 a second, in seconds. Frame counts below follow the same scale: 32 frames are a
// little over 0.5 s and 125 a little over 2 s.
constexpr float kStep = 1.0f / 60.0f;

BattleService* battle()
{
    return BattleService::getInstance();
}

class EnemyMoveTest : public EnemyFixture {
protected:
    // An enemy waiting with an idle move due, as after its entrance.
    EnemyBaseSprite* waiting(int moveType, int id = 9101)
    {
        // The id picks the enemy's data and moveType overrides its kind of idle move, so one id
        // can be tested with several kinds.
        EnemyBaseSprite* enemy = place(id, props({{"moveType", moveType}}));
        // ASSERT macros cannot be used in a function that returns a value, so a failed placement
        // is passed on as null and each caller asserts on it.
        if (!enemy) return nullptr;
        enemy->setStartMoveEnd(true);
        enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        // This flag makes the next move call begin an idle move. Kinds 1 to 3 clear it when they
        // begin; kinds 6 and 7 leave it set when they find no place to go.
        enemy->setIdleStart(true);
        return enemy;
    }
    // Calls move until the enemy fires (state 4) or `limit` calls were made; the calls made.
    static int aimUntilFired(EnemyBaseSprite* enemy, int limit)
    {
        int calls = 0;
        // Leaving the aim state for any reason ends the loop, and an enemy that is not aiming
        // gives 0 calls. Callers therefore check the final state as well, since a result equal to
        // the limit can mean that no shot was fired.
        while (calls < limit && enemy->getRoleState() == SpriteBase::ROLE_STATE_AIM) {
            enemy->move(kStep);
            ++calls;
        }
        return calls;
    }
    // The top edge is y + h. Nobody here keeps the shape, so it must be used before frames run and
    // drain the pool; a test that needs it later makes a new one.
    static CollisionShape* shape(int useType, float x, float y, float w, float h)
    {
        // In the release pool.
        return new CollisionShape(1, x, y, w, h, 0, 1, useType);
    }
};

// The limit is tested after the two degrees are taken off: 5 becomes 3 and stays, then 3 becomes
// 1, which is below 2.1 and snaps to 0. A start of -1 is already below the limit and reaches 0 in
// one step.
TEST_F(EnemyMoveTest, TheGunTurnsBackTwoDegreesAStepAndRestsBelowTwoPointOne)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    struct Case {
        float from;
        std::vector<float> steps;
    };
    for (const Case& c : {Case{5.0f, {3.0f, 0.0f}}, Case{-1.0f, {0.0f}}}) {
        SCOPED_TRACE(c.from);
        enemy->playAnimation("attack_1", "normal", -1.0f, true, -1.0f);
        // The gun only begins to return at some point of the attack animation, so frames run until
        // then. The angle is set afterwards, which gives the steps a known start.
        runUntil([&] { return enemy->getGunReturning(); }, 120);
        ASSERT_TRUE(enemy->getGunReturning());
        enemy->setGunAngle(c.from);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            enemy->move(kStep);
            EXPECT_FLOAT_EQ(enemy->getGunAngle(), c.steps[i]);
            // The returning flag must hold through every step but the last: with two steps it is
            // true after the first and false after the second.
            EXPECT_EQ(enemy->getGunReturning(), i + 1 < c.steps.size());
            // The gun angle is in degrees and the bone offset in radians, so 3 degrees must appear
            // on the bone as about 0.0524.
            EXPECT_NEAR(enemy->getArmature()->getBone("gun")->getOffsetRotation(), c.steps[i] * 0.0174533f, 1e-6f);
        }
    }
}

TEST_F(EnemyMoveTest, AMirroredEnemyFiresWhenItsGunIsWithinTwoDegreesOfTheHeroAbove)
{
    EnemyBaseSprite* enemy = place(9101, props({{"scaleX", -1}}));
    ASSERT_NE(enemy, nullptr);
    runFrames(1);
    const engine::Vec2 muzzle = enemy->getAttPoint("attPointBone", true);
    ASSERT_EQ(muzzle, engine::Vec2(170.0f, 360.0f));
    // The hero's box centre, less 5, straight above the muzzle.
    addHero(engine::Vec2(muzzle.x, 600.0f));
    // startMove is not run here, so the entrance is marked as finished by hand before the order to
    // shoot.
    enemy->setStartMoveEnd(true);
    enemy->noticeAttack();
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    const int calls = aimUntilFired(enemy, 400);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_LT(std::fabs(enemy->getGunAngle() - 270.0f), 2.0f);
    // 0.03 radians a call from rest.
    EXPECT_NEAR(calls, std::ceil((270.0f - 2.0f) / (0.03f * 180.0f / 3.14159265f)), 1.0);
    // The bone has to follow the gun call by call: 156 calls give an offset of 4.68 radians.
    EXPECT_NEAR(enemy->getArmature()->getBone("attBone")->getOffsetRotation(), calls * 0.03, 1e-4);
}

TEST_F(EnemyMoveTest, NoHeroMeansNoAimingAndADeadHeroIsNotShot)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    enemy->setStartMoveEnd(true);
    enemy->noticeAttack();
    // At 0.03 radians a call, 300 calls are worth about 515 degrees, more than a full turn. An
    // angle still at 0 therefore shows that the gun does not turn at all without a hero.
    for (int i = 0; i < 300; ++i) enemy->move(kStep);
    EXPECT_FLOAT_EQ(enemy->getGunAngle(), 0.0f);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM);

    TestRoleDouble* hero = addHero(engine::Vec2(170.0f, 100.0f));
    // A dead hero is still followed, so the angle changes, but the enemy must stay in the aim
    // state however long it has had to line up.
    hero->setDeadth(true);
    for (int i = 0; i < 300; ++i) enemy->move(kStep);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM) << "keeps aiming without firing";
    EXPECT_NE(enemy->getGunAngle(), 0.0f);
    // A shot would need some time to arrive, so a second and a half passes before the hits are
    // counted.
    runFrames(90);
    EXPECT_EQ(hero->getHits(), 0);
}

TEST_F(EnemyMoveTest, GlidingAndBlinkingNeverDrawTheLastSpotAgain)
{
    // A fixed seed makes the draws the same on each run, so a repeated spot fails every time and
    // not just now and then.
    engine::Random::getInstance()->seed(11);
    for (const int kind : {5, 6, 7, 8}) {
        SCOPED_TRACE(kind);
        EnemyBaseSprite* enemy = waiting(kind);
        ASSERT_NE(enemy, nullptr);
        std::vector<int> spots;
        // The start value only has to differ from the first offset drawn; after that each draw is
        // compared with the one before it.
        engine::Vec2 lastOffset(-1.0f, -1.0f);
        for (int draw = 0; draw < 40; ++draw) {
            // The idle move just begun would block the next draw, so its actions, its moving flag
            // and the role state are all put back before move is called again.
            enemy->stopAllActions();
            enemy->setIdleMoving(false);
            enemy->setIdleStart(true);
            enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
            enemy->move(kStep);
            // Kind 5 glides by an offset and the other kinds pick a numbered spot, so they are
            // recorded separately. For kind 5 the list of spots stays empty and the two loops
            // after the draws check nothing.
            if (kind == 5) {
                EXPECT_NE(enemy->getLastIdleOffset(), lastOffset) << draw;
                lastOffset = enemy->getLastIdleOffset();
            } else {
                spots.push_back(enemy->getLastSpotIndex());
            }
        }
        for (std::size_t i = 1; i < spots.size(); ++i) EXPECT_NE(spots[i], spots[i - 1]) << i;
        for (const int spot : spots) {
            EXPECT_GE(spot, 1);
            // Spots count from 1: kind 7 chooses among four, kinds 6 and 8 among three.
            EXPECT_LE(spot, kind == 7 ? 4 : 3);
        }
        // Without a map there is no stand position: kinds 6 and 7 try again on the next call.
        if (kind == 6 || kind == 7) {
            EXPECT_TRUE(enemy->getIdleStart());
        }
    }
}

TEST_F(EnemyMoveTest, ABlinkingEnemyLeavesAPhantomEveryFourthJumpAndKeepsTwo)
{
    const std::string key = "ElementEnemyFenshen_enemy_probe";
    // The element factory can only make a phantom whose key is registered, so this has to come
    // before the first jump.
    TestElementDouble::registerKey(key);
    EnemyBaseSprite* enemy = waiting(8);
    ASSERT_NE(enemy, nullptr);
    addHero(engine::Vec2(400.0f, 100.0f));
    std::vector<std::size_t> held;
    for (int jump = 1; jump <= 12; ++jump) {
        enemy->setIdleStart(true);
        enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        enemy->move(kStep);
        // The phantom and the turn towards the hero come during the jump's actions and not in the
        // move call, so about half a second runs before the phantoms are counted.
        runFrames(32);
        held.push_back(enemy->getPhantoms()->size());
        enemy->stopAllActions();
    }
    // Jumps 4, 8 and 12 each add a phantom. The third addition must push one out, which is why the
    // count stays at 2 after jump 12.
    EXPECT_EQ(held, (std::vector<std::size_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    for (ElementMoveSprite* phantom : *enemy->getPhantoms()) {
        EXPECT_EQ(phantom->getClassName(), key);
        EXPECT_EQ(phantom->getLocalZOrder(), 120);
        EXPECT_TRUE(battle()->getElementMoveSprites()->contains(phantom));
    }
    // The appear step faces the hero.
    EXPECT_FLOAT_EQ(enemy->getScaleX(), -1.0f);
}

// Nothing here registers an element key or loads the balloon's skeleton. Both calls must then
// leave no trace, above all no null entry on the battle's list, which other code walks through.
TEST_F(EnemyMoveTest, APhantomThatCannotBeMadeIsLeftOut)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    enemy->addPhantom();
    enemy->addBalloon();
    EXPECT_TRUE(enemy->getPhantoms()->empty());
    EXPECT_EQ(enemy->getElementBalloon(), nullptr);
    EXPECT_TRUE(battle()->getElementMoveSprites()->empty());
}

TEST_F(EnemyMoveTest, TheBalloonHangsFromTheHeadBoneOrTheTopOfTheEnemy)
{
    DragonBoneManager::getInstance()->loadRes("effect/balloon_1/balloon_1", "balloon_1");
    struct Case {
        int id;
        float lift;
    };
    // The two ids stand for the two ways to find the anchor. Both enemies are placed at (200,
    // 300), so the balloon is expected at y 390 for the first and 380 for the second.
    for (const Case& c : {Case{9101, 90.0f}, Case{9107, 80.0f}}) {
        SCOPED_TRACE(c.id);
        EnemyBaseSprite* enemy = place(c.id);
        ASSERT_NE(enemy, nullptr);
        runFrames(1);
        enemy->addBalloon();
        ElementMoveSprite* balloon = enemy->getElementBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->getPosition(), engine::Vec2(200.0f, 300.0f + c.lift));
        EXPECT_EQ(balloon->getTag(), EnemyBaseSprite::kBalloonTag);
        EXPECT_EQ(balloon->getLocalZOrder(), enemy->getLocalZOrder() - 10);
        EXPECT_TRUE(balloon->isVisible());
        ASSERT_NE(balloon->getArmature(), nullptr);
        EXPECT_EQ(balloon->getArmature()->getAnimation()->getLastAnimationName(), "wait_1_1");
        EXPECT_EQ(balloon->getElementType(), 2) << "facing right";
    }
}

TEST_F(EnemyMoveTest, ABalloonEnemyRisesWithItsBalloonUntilItIsHit)
{
    // "balloonFlySpeed" is 2.5 a frame in the sample.
    DragonBoneManager::getInstance()->loadRes("effect/balloon_1/balloon_1", "balloon_1");
    battle()->setGameMode(GAME_MODE_BALLOON);
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    enemy->addBalloon();
    ElementMoveSprite* balloon = enemy->getElementBalloon();
    ASSERT_NE(balloon, nullptr);
    const float enemyY = enemy->getPositionY();
    const float balloonY = balloon->getPositionY();
    // Balloon mode and a balloon are not enough to lift the enemy: until the balloon-move flag is
    // set, ten calls must leave its height exactly as it was.
    for (int frame = 0; frame < 10; ++frame) enemy->move(kStep);
    EXPECT_EQ(enemy->getPositionY(), enemyY) << "not before the spawn sets it flying";
    enemy->setBalloonMove(true);
    for (int frame = 0; frame < 10; ++frame) enemy->move(kStep);
    // Ten calls at 2.5 each give 25. The balloon has a position of its own, so it is checked
    // separately and must rise by the same amount.
    EXPECT_NEAR(enemy->getPositionY(), enemyY + 25.0f, 0.01f);
    EXPECT_NEAR(balloon->getPositionY(), balloonY + 25.0f, 0.01f) << "the enemy carries its balloon";
    enemy->setUnderAttacking(true);
    enemy->move(kStep);
    EXPECT_NEAR(enemy->getPositionY(), enemyY + 25.0f, 0.01f) << "a hit holds it";
}

struct NoticeCase {
    const char* name;
    int id;
    int moveType;
    bool hit;
    SpriteBase::RoleState state;
};

// noticeMove opens a turn. An enemy that was missed aims back, while a hit one, the runner, the
// bonus enemy and the blinking kind walk on. The hit and head-hit marks of the last turn must be
// cleared in either case.
TEST_F(EnemyMoveTest, ANewTurnSendsTheHitAndTheBonusEnemiesOnAndTheOthersAim)
{
    for (const NoticeCase& c : {NoticeCase{"missed", 9101, 1, false, SpriteBase::ROLE_STATE_AIM},
                                NoticeCase{"hit", 9101, 1, true, SpriteBase::ROLE_STATE_MOVE},
                                NoticeCase{"runner", 90021, 1, false, SpriteBase::ROLE_STATE_MOVE},
                                NoticeCase{"bonus", 400111, 4, false, SpriteBase::ROLE_STATE_MOVE},
                                NoticeCase{"blinker", 9101, 8, false, SpriteBase::ROLE_STATE_MOVE},
                                NoticeCase{"hitBlinker", 9101, 8, true, SpriteBase::ROLE_STATE_MOVE}}) {
        SCOPED_TRACE(c.name);
        EnemyBaseSprite* enemy = waiting(c.moveType, c.id);
        ASSERT_NE(enemy, nullptr);
        // An idle move is started first, so that noticeMove meets one in progress. For the
        // blinking kind it has to be cut off, leaving no action running.
        enemy->move(kStep);
        enemy->setUnderAttacking(c.hit);
        // Zero is a marker: a speed that is no longer 0 afterwards shows that noticeMove loaded it
        // again from the enemy's data.
        enemy->setMoveSpeed(0.0f);
        enemy->setHeadHitThisTurn(true);
        enemy->noticeMove();
        EXPECT_EQ(enemy->getRoleState(), c.state);
        EXPECT_FALSE(enemy->getUnderAttacking());
        EXPECT_FALSE(enemy->getHeadHitThisTurn());
        const bool sentOn = c.state == SpriteBase::ROLE_STATE_MOVE;
        if (sentOn) {
            EXPECT_TRUE(enemy->getCanAdvance());
        }
        // Being sent on and getting the speed back are separate things: the blinker that was not
        // hit goes into the move state but keeps speed 0, while the hit one gets 3 again. Only the
        // bonus enemy has a speed of 5.
        const bool rowSpeed = c.hit || c.id == 90021 || c.id == 400111;
        EXPECT_FLOAT_EQ(enemy->getMoveSpeed(), rowSpeed ? (c.id == 400111 ? 5.0f : 3.0f) : 0.0f);
        if (c.moveType == 8) {
            EXPECT_FALSE(enemy->getIdleMoving());
            EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(EnemyMoveTest, AHeadShotBossWithAnEmptyMagazineAimsAtTheFirstCheckFindingTheHeroAiming)
{
    battle()->setGameMode(GAME_MODE_HEADSHOT);
    battle()->setBulletNum(0);
    TestRoleDouble* hero = addHero(engine::Vec2(400.0f, 100.0f));
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"moveByX", 40}}));
    ASSERT_NE(boss, nullptr);
    boss->startMove();
    runUntil([&] { return boss->getStartMoveEnd(); });
    ASSERT_TRUE(boss->getStartMoveEnd());
    EXPECT_FLOAT_EQ(boss->getPositionX(), 240.0f);
    EXPECT_EQ(eventsNamed("enemy_entered").size(), 1u);
    // The first check (2 s after the entrance) finds the hero waiting.
    runFrames(125);
    EXPECT_EQ(boss->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
    runFrames(110);
    EXPECT_EQ(boss->getRoleState(), SpriteBase::ROLE_STATE_ATTACK) << "between two checks";
    runFrames(20);
    EXPECT_EQ(boss->getRoleState(), SpriteBase::ROLE_STATE_AIM);

    // With bullets left the checks do nothing.
    battle()->setBulletNum(2);
    boss->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
    // 130 frames are longer than the gap between two checks, so the boss does not keep its state
    // merely because no check was due.
    runFrames(130);
    EXPECT_EQ(boss->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
}

TEST_F(EnemyMoveTest, EachEntranceEndsWithTheEnemyReadyAndAnInPlaceEntranceHidesTheBarUntilThen)
{
    struct Case {
        int id;
        int moveType;
        engine::Vec2 end;
    };
    // 9101: a jump by moveBy; 90021: a slide by moveBy; 9103 and kind 8: x moved by moveByX at once.
    for (const Case& c : {Case{9101, 1, {240.0f, 310.0f}}, Case{90021, 1, {240.0f, 310.0f}},
                          Case{9103, 8, {240.0f, 300.0f}}}) {
        SCOPED_TRACE(c.id);
        // Each case expects exactly one entrance event, so those of the case before have to go
        // first.
        events.clear();
        EnemyBaseSprite* enemy = place(c.id, props({{"moveByX", 40}, {"moveByY", 10}, {"moveType", c.moveType},
                                                   {"isBoss", c.moveType == 8 ? 1 : 0}}));
        ASSERT_NE(enemy, nullptr);
        enemy->startMove();
        EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
        if (c.moveType == 8) {
            EXPECT_FALSE(enemy->getChildByTag(EnemyBaseSprite::kBarTag)->isVisible());
        }
        runUntil([&] { return enemy->getStartMoveEnd(); });
        EXPECT_TRUE(enemy->getStartMoveEnd());
        EXPECT_EQ(enemy->getPosition(), c.end);
        const auto entered = eventsNamed("enemy_entered");
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_EQ(field(entered[0], "target").asString(), enemy->getClassName());
        if (c.moveType == 8) {
            EXPECT_TRUE(enemy->getChildByTag(EnemyBaseSprite::kBarTag)->isVisible());
            // An in-place entrance makes the idle move due at once. After a jump or slide it is
            // due half a second later, which the other branch covers with 32 frames.
            EXPECT_TRUE(enemy->getIdleStart());
        } else {
            EXPECT_FALSE(enemy->getIdleStart());
            runFrames(32);
            EXPECT_TRUE(enemy->getIdleStart()) << "0.5 s after the end";
        }
    }
}

// The same id finishes its entrance with kind 8 in the test above. With kind 2 startMove begins no
// action, so nothing can ever raise the end flag, even after two seconds.
TEST_F(EnemyMoveTest, AnEnemyWithoutAnEntranceForItsKindNeverAims)
{
    EnemyBaseSprite* enemy = place(9103, props({{"moveType", 2}}));
    ASSERT_NE(enemy, nullptr);
    enemy->startMove();
    runFrames(120);
    EXPECT_FALSE(enemy->getStartMoveEnd());
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
}

// A step met on the way in, or a hit, stops the entrance and its end with it; the landing that
// follows ends it, so the enemy, once ordered to shoot (a declined revival), aims and fires.
TEST_F(EnemyMoveTest, ALandingEndsAnEntranceCutShortAndTheEnemyThenShootsWhenOrdered)
{
    TestRoleDouble* hero = addHero(engine::Vec2(0.0f, 0.0f));
    for (const bool bigJump : {false, true}) {
        SCOPED_TRACE(bigJump ? "a hit, then the walk-on's jump" : "a step on the way in");
        events.clear();
        EnemyBaseSprite* enemy = place(9101, props({{"moveByX", 40}, {"moveByY", 10}, {"scaleX", -1}}));
        ASSERT_NE(enemy, nullptr);
        enemy->startMove();
        // Two frames are enough to have the entrance under way but far from done, so the jump
        // really cuts it short.
        runFrames(2);
        if (bigJump) {
            // Stopping the actions also drops the one that would have ended the entrance, so from
            // here only the landing can do it. The big jump also needs the move state, which the
            // small jump in the other branch does not.
            enemy->stopAllActions();
            enemy->setRoleState(SpriteBase::ROLE_STATE_MOVE);
            enemy->jump(shape(CollisionShape::USE_TYPE_BIG_JUMP, 150.0f, 290.0f, 200.0f, 52.5f));
        } else {
            enemy->jump(shape(CollisionShape::USE_TYPE_SMALL_JUMP, 0.0f, 0.0f, 10.0f, 10.0f));
        }
        ASSERT_TRUE(enemy->getJumping());
        EXPECT_FALSE(enemy->getStartMoveEnd());
        runUntil([&] { return !enemy->getJumping(); });
        EXPECT_TRUE(enemy->getStartMoveEnd());
        EXPECT_EQ(eventsNamed("enemy_entered").size(), 1u);
        // Two more seconds give a leftover entrance the chance to end a second time, which would
        // show as a second event.
        runFrames(120);
        EXPECT_EQ(eventsNamed("enemy_entered").size(), 1u) << "no second end";

        // A big jump turns the enemy round and the muzzle moves with its facing, so the facing is
        // set again before the muzzle is read. The hero then goes 240 above it, the distance used
        // in the mirrored aiming test (600 - 360), which takes about 156 of the 400 calls.
        enemy->setScaleX(-1.0f);
        const engine::Vec2 muzzle = enemy->getAttPoint("attPointBone", true);
        hero->setPosition(muzzle.x, muzzle.y + 240.0f);
        enemy->noticeAttack();
        aimUntilFired(enemy, 400);
        EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK) << "it fired";
    }
}

// An order to shoot does not break off an idle move. The role state changes to aiming, but the
// move runs on until its own check: still going 23 frames after it began, over by frame 133, with
// no action left behind.
TEST_F(EnemyMoveTest, AnIdleMoveStopsAtItsNextCheckOnceTheEnemyIsOrderedToShoot)
{
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        EnemyBaseSprite* enemy = waiting(kind);
        ASSERT_NE(enemy, nullptr);
        enemy->move(kStep);
        EXPECT_FALSE(enemy->getIdleStart());
        runFrames(3);
        EXPECT_TRUE(enemy->getIdleMoving());
        enemy->noticeAttack();
        runFrames(20);
        EXPECT_TRUE(enemy->getIdleMoving()) << "before its check";
        runFrames(110);
        EXPECT_FALSE(enemy->getIdleMoving());
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    }
}

TEST_F(EnemyMoveTest, TheBigJumpNeedsTheMoveStateAndLandsOnTheShapesTopFacingBack)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    CollisionShape* platform = shape(CollisionShape::USE_TYPE_BIG_JUMP, 150.0f, 290.0f, 200.0f, 52.5f);
    enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
    // In the attack state the call must do nothing at all: no jump flag and no action.
    enemy->jump(platform);
    EXPECT_FALSE(enemy->getJumping());
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);

    enemy->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    enemy->jump(platform);
    EXPECT_TRUE(enemy->getJumping());
    EXPECT_TRUE(battle()->getCanAttack());
    // A second call during the jump has to be ignored. The landing x of 200 + 20 + 30 = 250 is
    // that of a single jump.
    enemy->jump(platform);
    runUntil([&] { return !enemy->getJumping(); });
    EXPECT_FALSE(enemy->getJumping());
    // The shape's top is 290 + 52.5 = 342.5, and the fraction is dropped. The stand point must get
    // the same 342, as it records where the enemy now stands.
    EXPECT_FLOAT_EQ(enemy->getPositionY(), 342.0f) << "the top, cut to a whole number";
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 200.0f + 40.0f * 0.5f + 30.0f);
    EXPECT_FLOAT_EQ(enemy->getScaleX(), -1.0f);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_FLOAT_EQ(enemy->getStandPoint().y, 342.0f);
}

TEST_F(EnemyMoveTest, AnEnemyThatWalkedOnAfterTheLastBulletAimsOnceTheHeroHasClimbedUp)
{
    // Head-shot mode, magazine empty: the surviving target walks on and lands on its next
    // platform while the hero is still climbing; it aims by itself when the hero aims again.
    battle()->setGameMode(GAME_MODE_HEADSHOT);
    battle()->setBulletNum(0);
    TestRoleDouble* hero = addHero(engine::Vec2(400.0f, 100.0f));
    hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    enemy->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    enemy->jump(shape(CollisionShape::USE_TYPE_BIG_JUMP, 150.0f, 290.0f, 200.0f, 52.5f));
    runUntil([&] { return !enemy->getJumping(); });
    ASSERT_FALSE(enemy->getJumping());
    runFrames(200); // the first checks find the hero on its way
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
    // 125 frames are just over the 2 s between checks, so at least one check has come since the
    // hero began to aim, wherever the last one fell.
    runFrames(125);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM) << "a later check finds the hero aiming";
}

TEST_F(EnemyMoveTest, ASmallJumpWaitsForTheIdleMoveToEndThenStopsTheEnemyAndHopsForward)
{
    // The next section's first step lies beside the stand point: a hit enemy ordered on meets it
    // while its idle hop still runs. The hop keeps the enemy until its own check ends it.
    EnemyBaseSprite* enemy = waiting(1);
    ASSERT_NE(enemy, nullptr);
    enemy->move(kStep);
    runFrames(2);
    ASSERT_TRUE(enemy->getIdleMoving());
    CollisionShape* step = shape(CollisionShape::USE_TYPE_SMALL_JUMP, 0.0f, 0.0f, 10.0f, 10.0f);
    enemy->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    enemy->jump(step);
    EXPECT_FALSE(enemy->getJumping()) << "refused while the idle hop runs";
    // The idle hop is left to end by itself, as jump refuses while it runs; only its own check
    // clears the moving flag, also in the move state.
    runUntil([&] { return !enemy->getIdleMoving(); });
    ASSERT_FALSE(enemy->getIdleMoving()) << "the hop's check ends it in the move state";
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);

    step = shape(CollisionShape::USE_TYPE_SMALL_JUMP, 0.0f, 0.0f, 10.0f, 10.0f); // the frames drained the pool
    enemy->setUnderAttacking(true);
    enemy->jump(step);
    EXPECT_FALSE(enemy->getJumping()) << "refused while hit";
    enemy->setUnderAttacking(false);
    // A long walk is left running on purpose. It moves 20 units a second, so if jump did not stop
    // it, the landing would be off the exact (36, 36) from the start.
    enemy->runAction(engine::MoveBy::create(5.0f, engine::Vec2(100.0f, 0.0f)));
    const engine::Vec2 from = enemy->getPosition();
    enemy->jump(step);
    EXPECT_TRUE(enemy->getJumping());
    EXPECT_FLOAT_EQ(enemy->getMoveSpeed(), 0.0f);
    runUntil([&] { return !enemy->getJumping(); });
    EXPECT_EQ(enemy->getPosition(), from + engine::Vec2(36.0f, 36.0f));
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u) << "the walk was stopped";
}

// Calls checkMagicShield by hand, one bullet at a time, so that each strike can be followed
// through the guard count, the turn counter and the boss's flags.
class EnemyShieldTest : public EnemyMoveTest {
protected:
    // A hero bullet on the centre of the shield part `part` of `boss`, on the battle's list.
    TestBulletDouble* bulletOn(EnemyBaseSprite* boss, int part)
    {
        skeleton::ArmatureDisplay* display = boss->getShieldArmature()->getDisplay();
        // The part's box is relative to the shield's display, so the boss's position and a further
        // 50 in height are added. Taking 2 off each way, half of the 4 by 4 bullet, centres the
        // bullet on the part.
        const engine::Rect b = display->getSlotBoundingBox("head" + std::to_string(part));
        TestBulletDouble* bullet = TestBulletDouble::create(0.0f, 0.0f);
        bullet->setCampType(SpriteBase::CAMP_ROLE);
        bullet->setContentSize(engine::Size(4.0f, 4.0f));
        bullet->setPosition(boss->getPositionX() + b.getMidX() - 2.0f, boss->getPositionY() + 50.0f + b.getMidY() - 2.0f);
        layer->addChild(bullet);
        // Emptying the list first leaves this bullet as the only one the check can find, so an
        // earlier bullet cannot count as the strike.
        battle()->getBullets()->clear();
        battle()->getBullets()->pushBack(bullet);
        return bullet;
    }
    // The next turn: the shield may be hit again.
    static void nextTurn(EnemyBaseSprite* boss)
    {
        // The shield takes one strike a turn and this mark refuses the rest. Without clearing it
        // the next bullet would have no effect.
        boss->setShieldHit(false);
        boss->setUnderAttacking(false);
    }
};

TEST_F(EnemyShieldTest, AShieldOfTypeThreeBreaksOnTheThirdHitAndTheBossIsTheTargetAgain)
{
    TestRoleDouble* hero = addHero(engine::Vec2(400.0f, 100.0f));
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"isMagicShield", 3}}));
    ASSERT_NE(boss, nullptr);
    runFrames(1);
    // The boss is made the target first, so the test can see it taken away while the shield holds
    // and given back when the shield breaks.
    hero->setAttackTarget(boss);
    for (int part = 1; part <= 3; ++part) {
        SCOPED_TRACE(part);
        const int turns = battle()->getNextTurnCalls();
        bulletOn(boss, part);
        boss->checkMagicShield(kStep);
        EXPECT_EQ(battle()->getNextTurnCalls(), turns + 1);
        // The guard count goes 2, 1, 0 over the three hits, while the part index goes 1, 2, 3.
        EXPECT_EQ(boss->getGuardCount(), 3 - part);
        EXPECT_EQ(boss->getShieldPartIndex(), part);
        // The third hit removes the shield, so the checks on its armature and on a second bullet
        // only make sense for the first two.
        if (part < 3) {
            // A second bullet in the same turn finds the shield already struck.
            bulletOn(boss, part + 1);
            boss->checkMagicShield(kStep);
            EXPECT_EQ(battle()->getNextTurnCalls(), turns + 1);
            EXPECT_TRUE(boss->getShieldHit());
            EXPECT_TRUE(boss->getUnderAttacking());
            EXPECT_EQ(hero->getAttackTarget(), nullptr);
            // The struck part is hidden a little later and not by the check itself, so a few
            // frames run before its bone is looked at.
            runFrames(20);
            EXPECT_FALSE(boss->getShieldArmature()->getBone("hd" + std::to_string(part))->getVisible());
            nextTurn(boss);
        }
    }
    EXPECT_EQ(boss->getShieldArmature(), nullptr);
    EXPECT_EQ(boss->getChildByTag(EnemyBaseSprite::kShieldTag), nullptr);
    EXPECT_EQ(hero->getAttackTarget(), boss);
    EXPECT_FALSE(boss->getUnderAttacking());
    battle()->getBullets()->clear();
}

TEST_F(EnemyShieldTest, AShieldOfTypeTwoStaysAndSpeedsTheEffectClockUp)
{
    addHero(engine::Vec2(400.0f, 100.0f));
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"isMagicShield", 2}}));
    ASSERT_NE(boss, nullptr);
    runFrames(1);
    std::vector<float> scales;
    for (int part = 1; part <= 3; ++part) {
        bulletOn(boss, part);
        boss->checkMagicShield(kStep);
        scales.push_back(DragonBoneManager::getInstance()->getMagicClock()->getTimeScale());
        nextTurn(boss);
    }
    // The clock runs at 1 plus the number of hits. The scale is read after each strike, so a jump
    // straight to 4 would fail too.
    EXPECT_EQ(scales, (std::vector<float>{2.0f, 3.0f, 4.0f}));
    // Three hits destroy a shield of type three, but this one has to be still there.
    EXPECT_NE(boss->getShieldArmature(), nullptr);

    // A bullet of the enemies' own side passes through.
    TestBulletDouble* own = bulletOn(boss, 1);
    // The bullet lies on the part just as before and the turn has been reset, so its side is the
    // only reason left for the turn counter to stay the same.
    own->setCampType(SpriteBase::CAMP_ENEMY);
    const int turns = battle()->getNextTurnCalls();
    boss->checkMagicShield(kStep);
    EXPECT_EQ(battle()->getNextTurnCalls(), turns);
    battle()->getBullets()->clear();
}

} // namespace
