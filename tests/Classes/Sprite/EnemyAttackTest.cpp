/*
 * Drives single enemies through aiming, shooting, walking, resetting, running away and advancing,
 * and checks their state after a counted number of frames. Each test places its enemies by row id,
 * often with map properties, sets the flags that earlier phases of play would have left, gives an
 * order such as noticeAttack, move or escape, and lets frames run so that actions and waits come
 * due. Kill counts and the removal list live in the one BattleService, so the test that compares
 * them resets them first. Waits are counted in frames of 1/60 s, so one second is 60 frames.
 */
#include "EnemyFixture.h"

#include "Service/Game/BattleService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "support/game/TestRoleDouble.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::EnemyFixture;
using testsupport::shots;

constexpr float kStep = 1.0f / 60.0f;

BattleService* battle()
{
    return BattleService::getInstance();
}

class EnemyAttackTest : public EnemyFixture {};

TEST_F(EnemyAttackTest, AWalkerTurnsToTheHeroAfterAShortRepositioning)
{
    struct Case {
        float x;
        bool aroundTheScreen;
    };
    TestRoleDouble* hero = addHero(engine::Vec2(100.0f, 100.0f));
    hero->setScaleX(1.0f);
    for (const Case& c : {Case{300.0f, false}, Case{500.0f, true}}) {
        SCOPED_TRACE(c.x);
        // The stand point becomes 300 + 100 = 400. The enemy is then moved to c.x, so that it
        // starts once left and once right of 450, the place it aims from.
        EnemyBaseSprite* enemy = place(9101, props({{"x", 300}, {"moveByX", 100}, {"moveType", 4}}));
        ASSERT_NE(enemy, nullptr);
        ASSERT_FLOAT_EQ(enemy->getStandPoint().x, 400.0f);
        enemy->setPositionX(c.x);
        // The gun is turned and its bone shifted beforehand, so that the zeros checked after the
        // repositioning prove both were put back.
        enemy->setGunAngle(40.0f);
        enemy->getArmature()->getBone("gun")->setOffsetX(3.0f);
        enemy->noticeAttack();
        EXPECT_FALSE(enemy->getStartAttack()) << "not before the repositioning";
        float highest = c.x;
        bool wentBehind = false;
        // Both cases end at the same x, so the way taken has to be recorded while the frames run:
        // the condition notes the position each time it is asked.
        const int frames = runUntil([&] {
            highest = std::max(highest, enemy->getPositionX());
            wentBehind = wentBehind || enemy->getPositionX() < 0.0f;
            return enemy->getStartAttack();
        });
        EXPECT_FLOAT_EQ(enemy->getPositionX(), 450.0f);
        // 0.1 s to the aiming point, 0.2 s more round the screen.
        EXPECT_NEAR(frames, c.aroundTheScreen ? 19 : 7, 2);
        // The frame that reaches 820 also puts it on the other edge.
        EXPECT_EQ(highest > 780.0f, c.aroundTheScreen);
        EXPECT_EQ(wentBehind, c.aroundTheScreen);
        EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM);
        EXPECT_FLOAT_EQ(enemy->getGunAngle(), 0.0f);
        EXPECT_FLOAT_EQ(enemy->getArmature()->getBone("gun")->getOffsetX(), 0.0f);
        EXPECT_FLOAT_EQ(enemy->getScaleX(), -1.0f) << "facing the hero";
    }
}

TEST_F(EnemyAttackTest, TwoOrdersGiveOneShotPerLineUp)
{
    addHero(engine::Vec2(300.0f, 100.0f));
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    // With the walk-in marked as done and no moveType given, the order takes effect at once:
    // startAttack is set before a single frame has run.
    enemy->setStartMoveEnd(true);
    enemy->noticeAttack();
    enemy->noticeAttack();
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_TRUE(enemy->getStartAttack());
    // 400 frames are about 6.7 s, long enough for a shot from the second order to show up if the
    // two orders were carried out separately.
    for (int i = 0; i < 400; ++i) {
        enemy->move(kStep);
        runFrames(1);
    }
    EXPECT_EQ(shots().size(), 1u);
    EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_TRUE(enemy->getStartAttack()) << "until the next reset";
    EXPECT_FALSE(enemy->getGunReturning()) << "the gun came back to rest";
    EXPECT_FLOAT_EQ(enemy->getGunAngle(), 0.0f);
}

TEST_F(EnemyAttackTest, EachShotLetsTheControllerKillTheHeroOneSecondLaterOnce)
{
    TestRoleDouble* hero = addHero(engine::Vec2(300.0f, 100.0f));
    // 9107's skeleton has no shot animation: no bullet event, the hit still comes.
    EnemyBaseSprite* bare = place(9107);
    EnemyBaseSprite* armed = place(9101);
    ASSERT_TRUE(bare && armed);
    // The first wait would end at frame 60. The second shot at frame 30 starts the wait anew, so
    // at frame 80 there is still no hit; it falls due at frame 90, and the check at frame 95 finds
    // exactly one.
    bare->attack();
    EXPECT_EQ(bare->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    runFrames(30);
    armed->attack();
    runFrames(50);
    EXPECT_EQ(hero->getHits(), 0) << "the second shot replaced the first one's wait";
    runFrames(15);
    EXPECT_EQ(hero->getHits(), 1);
    runFrames(120);
    EXPECT_EQ(hero->getHits(), 1);
    // The double counts the hit without dying, so the dead hero of the next part has to be set by
    // hand.
    EXPECT_FALSE(battle()->getUserRole()->getDeadth());

    // A dead hero is not shot at, and nothing is scheduled.
    hero->setDeadth(true);
    // AIM is set again so that a refused attack shows as an unchanged state. The 90 frames that
    // follow outlast the one-second wait, so a hit scheduled by mistake would be counted.
    armed->setRoleState(SpriteBase::ROLE_STATE_AIM);
    armed->attack();
    EXPECT_EQ(armed->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    runFrames(90);
    EXPECT_EQ(hero->getHits(), 1);
}

TEST_F(EnemyAttackTest, AWalkerWithoutSpeedWaitsInsteadOfWalking)
{
    EnemyBaseSprite* still = place(9103, props({{"moveType", 4}}));
    EnemyBaseSprite* walker = place(9101, props({{"moveType", 4}}));
    ASSERT_TRUE(still && walker);
    // Both enemies get the same flags and the same single move call, which leaves their rows as
    // the reason for the different outcome.
    for (EnemyBaseSprite* enemy : {still, walker}) {
        enemy->setStartMoveEnd(true);
        enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        enemy->setIdleStart(true);
        enemy->move(kStep);
    }
    runFrames(30);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(still->getIdleMoving());
    EXPECT_FLOAT_EQ(still->getPositionX(), 200.0f);
    EXPECT_TRUE(walker->getIdleMoving());
    EXPECT_GT(walker->getPositionX(), 200.0f) << "on its way to the right edge";
}

TEST_F(EnemyAttackTest, AWalkerCrossesTheScreenAgainAndAgain)
{
    EnemyBaseSprite* walker = place(9101, props({{"x", 700}, {"moveType", 4}}));
    ASSERT_NE(walker, nullptr);
    walker->setStartMoveEnd(true);
    walker->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
    walker->setIdleStart(true);
    walker->move(kStep);
    // To the edge 820: 2 x 120 / (60 x 3) s; then from -100 to 100 and on to 820.
    runFrames(82);
    // The 120 to the edge take 1.33 s, or 80 frames at 1.5 per frame. Two frames later the walker
    // is about 3 past -100, within the tolerance of 4.
    EXPECT_NEAR(walker->getPositionX(), -100.0f, 4.0f);
    // The stretch from -100 to 100 takes about 133 frames, so 150 more carry the walker beyond 100
    // and show that it does not stop there.
    runFrames(150);
    EXPECT_GT(walker->getPositionX(), 100.0f);
    EXPECT_TRUE(walker->getIdleMoving());
    // Aiming again alone does not end the walk; the order to shoot does, at once for a walker.
    walker->noticeMove();
    EXPECT_EQ(walker->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    // From about 128 the right edge is some 460 frames away at 1.5 per frame, so 600 frames
    // include another change of sides.
    runFrames(600);
    EXPECT_TRUE(walker->getIdleMoving());
    walker->noticeAttack();
    EXPECT_EQ(walker->getNumberOfRunningActions(), 1u) << "only the repositioning";
    runUntil([&] { return walker->getStartAttack(); });
    EXPECT_FALSE(walker->getIdleMoving());
    EXPECT_EQ(walker->getNumberOfRunningActions(), 0u);
}

TEST_F(EnemyAttackTest, TheResetOfALifeClearsItsFlagsAndItsEffects)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    // Each flag is first given the value a used-up life would leave, since the checks after the
    // reset would otherwise pass on an untouched enemy.
    enemy->setDeadth(true);
    enemy->setUnderAttacking(true);
    enemy->setBalloonMove(true);
    enemy->setPinned(true);
    enemy->setStartMoveEnd(true);
    enemy->setStartAttack(true);
    enemy->setTurnCount(2);
    auto* marker = engine::Node::create();
    // Death effects hang on the corpse under this same tag, so the marker stands for one left over
    // from the last life.
    marker->setTag(EnemyBaseSprite::kResetRemovedTag);
    enemy->addChild(marker);
    enemy->resetRoleState(true);
    EXPECT_FALSE(enemy->getDeadth());
    EXPECT_FALSE(enemy->getUnderAttacking());
    EXPECT_FALSE(enemy->getBalloonMove());
    EXPECT_FALSE(enemy->getPinned());
    EXPECT_FALSE(enemy->getStartMoveEnd());
    EXPECT_FALSE(enemy->getStartAttack());
    EXPECT_TRUE(enemy->getCanAdvance());
    EXPECT_EQ(enemy->getTurnCount(), 0);
    EXPECT_EQ(enemy->getChildByTag(EnemyBaseSprite::kResetRemovedTag), nullptr);
}

TEST_F(EnemyAttackTest, AnEnemyThatRunsAwayCountsAsKilledAndLeaves)
{
    for (const int id : {9101, 9107}) {
        SCOPED_TRACE(id);
        events.clear();
        battle()->getRemoveArray()->clear();
        battle()->setEnemyKillNum(0);
        battle()->setEnemyKillTotal(4);
        EnemyBaseSprite* enemy = place(id);
        ASSERT_NE(enemy, nullptr);
        enemy->escape();
        // The second call must change nothing: the kill count, the total and the event are each
        // checked for a single escape.
        enemy->escape();
        EXPECT_EQ(battle()->getEnemyKillNum(), 1);
        EXPECT_EQ(battle()->getEnemyKillTotal(), 5);
        EXPECT_TRUE(enemy->getDeadth());
        EXPECT_EQ(enemy->getDeadType(), 21);
        ASSERT_EQ(eventsNamed("enemy_escaped").size(), 1u);
        EXPECT_EQ(field(eventsNamed("enemy_escaped")[0], "index").asInt(), enemy->getIndex());
        // 9107 has no run-away animation: it leaves at once.
        EXPECT_EQ(battle()->getRemoveArray()->contains(enemy), id == 9107);
        runFrames(30);
        EXPECT_TRUE(battle()->getRemoveArray()->contains(enemy));
        // The enemy is taken off the battle's list before the next id is placed, so that each
        // round leaves nothing behind for the following one.
        battle()->getEnemys()->eraseObject(enemy);
    }
    battle()->getRemoveArray()->clear();
}

TEST_F(EnemyAttackTest, TheAdvanceByKindGoesToTheNextStandPointOrTheWalkEnd)
{
    // Without a level there is no next point: blinkers keep their state and try again, walkers
    // find no walk end and stay.
    for (const int kind : {1, 6}) {
        SCOPED_TRACE(kind);
        EnemyBaseSprite* enemy = place(9101, props({{"moveType", kind}}));
        ASSERT_NE(enemy, nullptr);
        enemy->setRoleState(SpriteBase::ROLE_STATE_MOVE);
        enemy->move(kStep);
        runFrames(40);
        EXPECT_EQ(enemy->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
        EXPECT_TRUE(enemy->getCanAdvance());
        EXPECT_EQ(enemy->getPosition(), engine::Vec2(200.0f, 300.0f));
    }
    // A glider goes to the next turn's end point (the origin without a level), turns about.
    EnemyBaseSprite* glider = place(9101, props({{"moveType", 5}}));
    ASSERT_NE(glider, nullptr);
    glider->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    glider->move(kStep);
    EXPECT_FALSE(glider->getCanAdvance());
    EXPECT_TRUE(glider->getJumping());
    EXPECT_TRUE(battle()->getCanAttack());
    runFrames(30);
    // The glide ends 18 above the origin, and the stand point takes over that height. canAdvance
    // is off while the glide runs and on again once it has landed.
    EXPECT_EQ(glider->getPosition(), engine::Vec2(0.0f, 18.0f));
    EXPECT_EQ(glider->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_FLOAT_EQ(glider->getScaleX(), -1.0f);
    EXPECT_TRUE(glider->getCanAdvance());
    EXPECT_FLOAT_EQ(glider->getStandPoint().y, 18.0f);
}

} // namespace
