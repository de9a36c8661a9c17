/*
 * Runs single battle frames over sprites placed by hand and checks whom the saw kills, when a
 * sunken saw is lifted, and which stuck bullets leave the map. Each test puts doubles straight
 * into the lists of the BattleService singleton, calls gameLogic or gameGasMode, then reads the
 * doubles' counters or the list sizes. That singleton is the state shared by the tests, so the
 * tear-down resets it after each of them.
 */
#include "Service/Game/BattleService.h"
#include "Sprite/SpriteBase.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestObstacleDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

class BattleFrameSawTest : public testsupport::SpriteFixture {
protected:
    void TearDown() override
    {
        // The bullets made here are autoreleased; the other sprites keep their owning reference
        // for the sprite pool, which takes it when the controller tears the level down.
        drainPool();
        BattleService::resetForTest();
        SpriteFixture::TearDown();
    }

    // A 100 x 100 saw whose box starts at (300, 300).
    TestObstacleDouble* addSaw()
    {
        auto* saw = new TestObstacleDouble(9001);
        saw->setContentSize(engine::Size(100.0f, 100.0f));
        saw->setPosition(300.0f, 300.0f);
        // The saw is entered both as an ordinary obstacle and, through setSawObs below, as the
        // battle's saw.
        battle()->getObstacles()->pushBack(saw);
        battle()->setSawObs(saw);
        return saw;
    }
    // A 40 x 40 enemy whose box starts at `position`.
    TestEnemyDouble* addEnemy(const engine::Vec2& position, int deathType)
    {
        auto* enemy = new TestEnemyDouble(402111);
        enemy->setContentSize(engine::Size(40.0f, 40.0f));
        enemy->setPosition(position);
        enemy->setDeathType(deathType);
        battle()->getEnemys()->pushBack(enemy);
        return enemy;
    }
};

TEST_F(BattleFrameSawTest, TheFrameLetsTheSawKillTheEnemiesItMeetsAndLeavesTheHeroToTheSaw)
{
    addSaw();
    auto* hero = new TestRoleDouble(10101);
    hero->setContentSize(engine::Size(40.0f, 40.0f));
    // The hero's point (350, 350) lies inside the saw's 300..400 square, so zero hits below cannot
    // come from a missing contact.
    hero->setPosition(350.0f, 350.0f);
    battle()->setUserRole(hero);
    // This box covers 320..360 on both axes, wholly inside the saw; the next one starts at 500,
    // well past the saw's end at 400.
    TestEnemyDouble* inside = addEnemy(engine::Vec2(320.0f, 320.0f), 0);
    TestEnemyDouble* away = addEnemy(engine::Vec2(500.0f, 500.0f), 0);
    // Below the saw by 60: only the box raised by 70 reaches it.
    TestEnemyDouble* raised = addEnemy(engine::Vec2(320.0f, 220.0f), 5);
    // Same place as the enemy before it, with only the death type differing: the box spans
    // 220..260 in height and misses the saw at 300, while raised by 70 it spans 290..330 and meets
    // it.
    TestEnemyDouble* plain = addEnemy(engine::Vec2(320.0f, 220.0f), 0);

    battle()->gameLogic(1.0f / 60.0f);

    // The hero's contact is the saw's own step (its AI): the frame does not hit the hero again.
    EXPECT_EQ(hero->getHits(), 0);
    EXPECT_EQ(inside->getSawDeaths(), 1);
    EXPECT_EQ(away->getSawDeaths(), 0);
    EXPECT_EQ(raised->getSawDeaths(), 1);
    EXPECT_EQ(plain->getSawDeaths(), 0);
    // Every enemy and obstacle ran its AI once.
    EXPECT_EQ(inside->getAiSteps(), 1);
    EXPECT_EQ(away->getAiSteps(), 1);
}

TEST_F(BattleFrameSawTest, WithoutASawNothingIsHit)
{
    auto* hero = new TestRoleDouble(10101);
    hero->setContentSize(engine::Size(40.0f, 40.0f));
    battle()->setUserRole(hero);
    TestEnemyDouble* enemy = addEnemy(engine::Vec2(), 0);

    battle()->gameLogic(1.0f / 60.0f);

    EXPECT_EQ(hero->getHits(), 0);
    EXPECT_EQ(enemy->getSawDeaths(), 0);
}

TEST_F(BattleFrameSawTest, TheSawModeStepLiftsASawLeftBelowTheScreenWhileTheHeroStands)
{
    struct Case {
        int checkTurn;
        int gameTurn;
        float sawY;
        float expectedY;
    };
    // The lift needs a check turn equal to the game turn, a turn other than 0, and a saw low
    // enough: -60 goes up to 0 while -40 stays.
    for (const Case& c : {Case{3, 3, -60.0f, 0.0f}, Case{2, 3, -60.0f, -60.0f}, Case{0, 0, -60.0f, -60.0f},
                          Case{3, 3, -40.0f, -40.0f}}) {
        TestObstacleDouble* saw = addSaw();
        saw->setPositionY(c.sawY);
        battle()->setSawCheckTurn(c.checkTurn);
        battle()->setGameTurn(c.gameTurn);

        battle()->gameGasMode(2.0f);

        EXPECT_FLOAT_EQ(saw->getPositionY(), c.expectedY) << c.checkTurn << "/" << c.gameTurn << " at " << c.sawY;
        // The step stores the game turn even when it lifts nothing: the 2/3 case ends at 3, so a
        // further step in that turn would find the two equal.
        EXPECT_EQ(battle()->getSawCheckTurn(), c.gameTurn);
    }
}

TEST_F(BattleFrameSawTest, StuckBulletsBeyondTheLimitLeaveTheMapOldestFirst)
{
    struct Case {
        bool boss;
        int stuck;
        int left;
    };
    auto* hero = new TestRoleDouble(10101);
    battle()->setUserRole(hero);
    // A hero without the boss flag keeps one stuck bullet and one with it keeps two, but a frame
    // takes out a single bullet: 3 become 2 in both cases, not 1.
    for (const Case& c : {Case{false, 3, 2}, Case{false, 2, 1}, Case{false, 1, 1}, Case{true, 3, 2},
                          Case{true, 2, 2}}) {
        hero->setIsBoss(c.boss);
        engine::Node* parent = engine::Node::create();
        // create returns an autoreleased node; the retain keeps the parent alive through the frame
        // until the release at the end of the round.
        parent->retain();
        std::vector<engine::Node*> nodes;
        for (int i = 0; i < c.stuck; ++i) {
            engine::Node* node = engine::Node::create();
            parent->addChild(node);
            battle()->getBulletOnMap()->pushBack(node);
            nodes.push_back(node);
        }

        battle()->gameLogic(1.0f / 60.0f);

        EXPECT_EQ(static_cast<int>(battle()->getBulletOnMap()->size()), c.left) << c.boss << " " << c.stuck;
        EXPECT_EQ(static_cast<int>(parent->getChildren().size()), c.left);
        // The newest bullet is still last, so the one that left was an older one.
        EXPECT_EQ(battle()->getBulletOnMap()->back(), nodes.back());
        // Emptied by hand, or this round's bullets would count in the next one.
        battle()->getBulletOnMap()->clear();
        parent->release();
    }
}

} // namespace
