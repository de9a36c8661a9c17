/*
 * Checks the work a battle frame does by the clock: refilling collision shapes each second,
 * counting the balloon time down, spawning balloon enemies, and merging or removing sprites at the
 * frame's start. The tests build a level with initBattle, then set a timer just short of its limit
 * and run one short frame instead of sixty. A new enemy can wait in getAddEnemys until a frame
 * merges it into getEnemys, so the spawn checks add up both lists.
 */
#include "BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Trigger/CollisionShape.h"
#include "support/game/TestRoleDouble.h"

#include <gtest/gtest.h>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

MapService* mapWorld()
{
    return MapService::getInstance();
}

class BattleFrameTimersTest : public testsupport::BattleServiceFixture {};

TEST_F(BattleFrameTimersTest, TheOneSecondWorkRefillsTheShapesAndDropsTheExcess)
{
    initBattle(GAME_MODE_STAGE, 3);
    const std::size_t shapesAtStart = mapWorld()->getCollisionShapeArray()->size();
    // Shapes must still be waiting, or the growth checked further down could not happen.
    ASSERT_FALSE(mapWorld()->getPendingShapes().empty());
    battle()->setGameTurn(1);
    const float timeCount = battle()->getTimeCount();

    // Short of a second: nothing is refilled.
    battle()->setSecondTimer(0.5f);
    battle()->gameLogic(0.2f);
    EXPECT_FLOAT_EQ(battle()->getSecondTimer(), 0.7f);
    EXPECT_EQ(mapWorld()->getCollisionShapeArray()->size(), shapesAtStart);

    // Reaching 1.3: the shapes of the next turn come in and the timer restarts at 0, not 0.3.
    battle()->setSecondTimer(0.9f);
    battle()->gameLogic(0.4f);
    EXPECT_FLOAT_EQ(battle()->getSecondTimer(), 0.0f);
    EXPECT_GT(mapWorld()->getCollisionShapeArray()->size(), shapesAtStart);
    // With game turn 1, the groups up to turn 2 have come in, so whatever still waits has a group
    // above 2. An empty list passes as well.
    for (const engine::Value& waiting : mapWorld()->getPendingShapes())
        EXPECT_GT(waiting.asValueMap().at("group").asInt(), 2);
    // The battle time adds up both frames, 0.2 + 0.4, and does not restart with the second timer.
    EXPECT_FLOAT_EQ(battle()->getTimeCount(), timeCount + 0.6f);
}

TEST_F(BattleFrameTimersTest, TheBalloonTimeCountsDownEachSecondAndEndsTheRunBelowZero)
{
    GameLayer* layer = initBattle(GAME_MODE_BALLOON, 1);
    battle()->setBalloonModeStart(true);
    // An interval this long keeps new enemies out of the test.
    battle()->setBalloonAddEnemyInterval(1000.0f);
    battle()->setBalloonLimitTime(1);
    engine::Label* time = layer->getTimeLabel();
    ASSERT_NE(time, nullptr);
    // Cleared so that a "00:00" read later must have been written by the frame.
    time->setString("");

    // 0.99 + 0.016 passes one second, so the frame takes one off the limit: 1 becomes 0, and at 0
    // the run still goes on.
    battle()->setSecondTimer(0.99f);
    battle()->gameLogic(0.016f);
    EXPECT_EQ(battle()->getBalloonLimitTime(), 0);
    EXPECT_TRUE(battle()->getBalloonModeStart());
    EXPECT_EQ(time->getString(), "00:00");
    EXPECT_EQ(hero()->getBalloonEnds(), 0);

    // The next second would take the time below zero: the run ends, the hero is told once, and the
    // stored time stays at 0 rather than -1.
    battle()->setSecondTimer(0.99f);
    battle()->gameLogic(0.016f);
    EXPECT_EQ(battle()->getBalloonLimitTime(), 0);
    EXPECT_FALSE(battle()->getBalloonModeStart());
    EXPECT_EQ(hero()->getBalloonEnds(), 1);
    EXPECT_EQ(time->getString(), "00:00");

    // The run is over: further seconds leave the time alone.
    time->setString("");
    battle()->setSecondTimer(0.99f);
    battle()->gameLogic(0.016f);
    EXPECT_EQ(time->getString(), "");
    EXPECT_EQ(hero()->getBalloonEnds(), 1);
}

TEST_F(BattleFrameTimersTest, BalloonEnemiesSpawnWhenTheCountReachesADrawnInterval)
{
    initBattle(GAME_MODE_BALLOON, 1);
    battle()->setBalloonModeStart(true);
    // With interval and count both 0, the limit is reached on the very first frame.
    battle()->setBalloonAddEnemyInterval(0.0f);
    battle()->setBalloonAddEnemyCountTime(0.0f);

    // The first frame of the first run spawns at once and draws the next interval: 15..29 tenths.
    battle()->gameLogic(1.0f / 60.0f);
    EXPECT_EQ(battle()->getAddEnemys()->size(), 1u);
    const float interval = battle()->getBalloonAddEnemyInterval();
    EXPECT_GE(interval, 1.5f);
    EXPECT_LE(interval, 2.9f);
    EXPECT_FLOAT_EQ(battle()->getBalloonAddEnemyCountTime(), 0.0f);

    // Frames short of the interval only count.
    battle()->gameLogic(1.0f / 60.0f);
    EXPECT_EQ(battle()->getEnemys()->size() + battle()->getAddEnemys()->size(), 1u);
    EXPECT_FLOAT_EQ(battle()->getBalloonAddEnemyCountTime(), 1.0f / 60.0f);

    // The count is put at the drawn interval itself, so the next frame reaches it whatever number
    // was drawn.
    battle()->setBalloonAddEnemyCountTime(interval);
    battle()->gameLogic(1.0f / 60.0f);
    EXPECT_EQ(battle()->getEnemys()->size() + battle()->getAddEnemys()->size(), 2u);

    // Without a started run nothing spawns.
    battle()->setBalloonModeStart(false);
    // 100 is far above the longest interval of 2.9, so only the stopped run can hold the spawn
    // back.
    battle()->setBalloonAddEnemyCountTime(100.0f);
    battle()->gameLogic(1.0f / 60.0f);
    EXPECT_EQ(battle()->getEnemys()->size() + battle()->getAddEnemys()->size(), 2u);
}

TEST_F(BattleFrameTimersTest, TheFrameStartMergesAndTakesTheRemovedOutOfEveryList)
{
    initBattle(GAME_MODE_STAGE, 3);
    // One frame runs first so that sprites waiting to be merged are in the lists that at(0) reads.
    battle()->gameLogic(1.0f / 60.0f);
    ASSERT_FALSE(battle()->getEnemys()->empty());
    ASSERT_FALSE(battle()->getObstacles()->empty());
    EnemyBaseSprite* enemy = battle()->getEnemys()->at(0);
    ObstaclesBase* crate = battle()->getObstacles()->at(0);
    const std::size_t obstacles = battle()->getObstacles()->size();
    // As they leave the battle: onto the removal list, and into the pool.
    enemy->destroy(0.0f);
    crate->destroy(0.0f);
    ASSERT_TRUE(battle()->getRemoveArray()->contains(enemy));

    battle()->gameLogic(1.0f / 60.0f);

    EXPECT_FALSE(battle()->getEnemys()->contains(enemy));
    EXPECT_FALSE(battle()->getObstacles()->contains(crate));
    EXPECT_EQ(battle()->getObstacles()->size(), obstacles - 1);
    EXPECT_TRUE(battle()->getRemoveArray()->empty());
}

} // namespace
