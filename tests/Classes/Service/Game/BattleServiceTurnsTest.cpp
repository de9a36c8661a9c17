/*
 * Checks how BattleService opens, closes and counts the exchanges of a battle, and what it does to
 * the hero, the enemies, the saw and the obstacles. The tests work on the BattleService singleton:
 * they start a battle, put enemies and counters in place, make one call and read back the state
 * and the logged events. start() has to come first, since it registers the doubles and builds the
 * battle the other helpers reach into. The nextTurn cases run from one table, in which each row
 * holds the set-up and the expected result. Loops that start several battles call restartBattle()
 * before each one.
 */
#include "BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/ObstaclesBase.h"
#include "support/engine/TempDir.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestObstacleDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using testsupport::BattleServiceFixture;

namespace {

// Asks for the singleton at each use, so no test holds a pointer to it across restartBattle().
BattleService* battle()
{
    return BattleService::getInstance();
}

// putEnemy() passes nothing but the id and the boss flag, so the bonus rows of the table differ
// from the ordinary ones by id alone.
constexpr int kOrdinary = 402111;
constexpr int kBonus = 400111;
constexpr int kBoss = 50111;

class BattleTurnsTest : public BattleServiceFixture {
protected:
    // Doubles are registered before initBattle(), so that enemies the battle creates can be cast
    // to TestEnemyDouble later. The set-up's enemies are marked dead but stay in the list, so a
    // test must not take the list to be empty.
    GameLayer* start(int mode, int level = 1)
    {
        registerDoubles();
        GameLayer* layer = initBattle(mode, level);
        // The set-up's own enemies are out of the way: each test puts in those it needs.
        for (EnemyBaseSprite* each : *battle()->getEnemys()) each->setDeadth(true);
        return layer;
    }
    // Appends at the end, so the enemy put in last is the last living one in the list. The
    // nextTurn test relies on this for its candidate.
    TestEnemyDouble* putEnemy(int id, bool boss = false)
    {
        auto* enemy = new TestEnemyDouble(id);
        enemy->setIsBoss(boss);
        battle()->getEnemys()->pushBack(enemy);
        return enemy;
    }
    // Walks the whole log and keeps overwriting, so the latest timeline with phase "start" wins.
    // The result is empty when none has started.
    std::string lastTimeline() const
    {
        std::string last;
        for (const auto& line : eventsNamed("timeline")) {
            if (field(line, "phase").asString() == "start") last = field(line, "name").asString();
        }
        return last;
    }
    // Gives an empty string when no turn was logged, so a comparison fails cleanly instead of
    // calling back() on an empty list.
    std::string lastOutcome() const
    {
        const auto turns = eventsNamed("turn");
        return turns.empty() ? std::string() : field(turns.back(), "outcome").asString();
    }
    // Takes the first argument of each "onEventNew" call as its id, in call order. Calls made
    // while the battle starts are included unless the host's list is cleared afterwards.
    std::vector<int> analyticsIds() const
    {
        std::vector<int> ids;
        for (const platform::HostCall& call : host.callsTo("onEventNew")) ids.push_back(call.arguments[0].asInt());
        return ids;
    }
};

// ---- nextTurn -----------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    int mode;
    int target;          // the enemy the shot did not kill (0: the shot killed its target)
    int targetTurns;     // its exchange count before
    // Bullets left when the exchange closes. In the mode 3 rows, 3 bullets and a head shot let the
    // hero aim again, while 0 bullets without one is a miss.
    int bullets;
    int candidate;       // a living enemy last in the list (0: none)
    int candidateTurns;
    bool bossTarget;     // the hero's target was a boss
    bool headShot;       // the exchange's last shot was a head shot
    // Expected change from a game turn of 5: -1 expects 4, 0 expects 5 and 1 expects 6.
    int turnDelta;
    // Compared with the logged outcome, and also picks which of the extra checks at the end of the
    // test apply to the row.
    const char* outcome;
    int misses;
    bool sentIn;         // the next enemy of the map was sent in
    // Expects the head shot count, set to 2 beforehand, to be 0 afterwards; otherwise it must
    // still be 2.
    bool streakCleared;
    int turnsAfter;      // the exchange count of the bonus enemy afterwards (-1: not checked)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TurnCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleNextTurnTest : public BattleTurnsTest, public ::testing::WithParamInterface<TurnCase> {};

// Builds the situation of one row, closes the exchange once, checks the general results, then
// those that belong to the outcome, and finally calls again to show that the exchange is counted
// once.
TEST_P(BattleNextTurnTest, TheOutcomeTableDecidesTheTurnAndWhatFollows)
{
    const TurnCase& c = GetParam();
    start(c.mode);
    TestRoleDouble* hero = this->hero();
    ASSERT_NE(hero, nullptr);
    // A row with target 0 leaves the hero with a null target, which is how nextTurn() is told that
    // the shot killed.
    TestEnemyDouble* target = c.target ? putEnemy(c.target) : nullptr;
    if (target) target->setTurnCount(c.targetTurns);
    // Put in after the target, so that it is last in the list. In the boss row the same flag marks
    // both the candidate and the hero.
    TestEnemyDouble* candidate = c.candidate ? putEnemy(c.candidate, c.bossTarget) : nullptr;
    if (candidate) candidate->setTurnCount(c.candidateTurns);
    hero->setAttackTarget(target);
    hero->setIsBoss(c.bossTarget);
    // Kept to tell by pointer whether nextTurn() placed another enemy.
    EnemyBaseSprite* placedBefore = battle()->getEnemy();
    battle()->setBulletNum(c.bullets);
    // A count other than 0 is needed here, or a cleared streak would look the same as an untouched
    // one.
    battle()->setHeadshoot(2);
    battle()->setIsHeadshoot(c.headShot);
    battle()->setGameTurn(5);
    battle()->setTurnOn(true);

    battle()->nextTurn(0.7f);

    EXPECT_EQ(battle()->getGameTurn(), 5 + c.turnDelta);
    EXPECT_EQ(lastOutcome(), c.outcome);
    EXPECT_EQ(hero->getMisses(), c.misses);
    EXPECT_EQ(battle()->getHeadshoot(), c.streakCleared ? 0 : 2);
    EXPECT_FALSE(battle()->getIsHeadshoot());
    EXPECT_FALSE(battle()->getTurnOn()) << "the exchange is closed";
    const bool sentIn = battle()->getEnemy() != placedBefore;
    EXPECT_EQ(sentIn, c.sentIn);
    if (sentIn) {
        auto* next = dynamic_cast<TestEnemyDouble*>(battle()->getEnemy());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getStartMoves(), 1);
        EXPECT_EQ(hero->getAttackTarget(), next);
    }
    // The bonus enemy is either the one that was missed or the candidate waiting after a kill. It
    // is null in rows without a bonus enemy, and turnsAfter is -1 there so that it is not
    // dereferenced.
    TestEnemyDouble* bonus = target && c.target == kBonus ? target : candidate;
    if (c.turnsAfter >= 0) {
        EXPECT_EQ(bonus->getTurnCount(), c.turnsAfter);
    }
    const std::string outcome = c.outcome;
    if (outcome == "bonus_flee") {
        EXPECT_EQ(bonus->getEscapes(), 1);
    }
    if (outcome == "bonus_move") {
        EXPECT_EQ(bonus->getNoticeMoves(), 1);
    }
    // Both outcomes appear in rows that have a candidate, so this compares with a real enemy and
    // not with null.
    if (outcome == "next_target" || outcome == "boss_follow") {
        EXPECT_EQ(hero->getAttackTarget(), candidate);
    }
    if (outcome == "bonus_move" || outcome == "next_target" || outcome == "boss_follow") {
        EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_MOVE) << "the hero is sent on";
    }
    if (outcome == "aim_again") {
        EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    }

    // A later call for the same shot finds the exchange closed.
    const int turn = battle()->getGameTurn();
    battle()->nextTurn(0.0f);
    EXPECT_EQ(battle()->getGameTurn(), turn);
    EXPECT_EQ(hero->getMisses(), c.misses);
}

// After a miss, a bonus enemy with count 2 goes to 3 and flees, while one with count 0 goes to 1
// and moves on. After a kill both bonus rows end at 3, yet the starting count decides: 2 flees and
// 1 moves. A miss on an ordinary enemy takes the turn from 5 to 4, and a kill takes it to 6.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleNextTurnTest,
    ::testing::Values(
        TurnCase{"headshotAimsAgain", 3, kOrdinary, 0, 3, 0, 0, false, true, 0, "aim_again", 0, false, true, -1},
        TurnCase{"headshotMagazineEmpty", 3, kOrdinary, 0, 0, 0, 0, false, false, -1, "miss", 1, false, true, -1},
        TurnCase{"bonusThirdMiss", 1, kBonus, 2, 5, 0, 0, false, false, 1, "bonus_flee", 0, true, true, 3},
        TurnCase{"bonusEarlierMiss", 1, kBonus, 0, 5, 0, 0, false, false, 1, "bonus_move", 0, false, true, 1},
        TurnCase{"otherMiss", 1, kOrdinary, 0, 5, 0, 0, false, false, -1, "miss", 1, false, true, -1},
        TurnCase{"killBonusAboveTwo", 1, 0, 0, 5, kBonus, 2, false, false, 1, "bonus_flee", 0, true, true, 3},
        TurnCase{"killBonusCountOne", 1, 0, 0, 5, kBonus, 1, false, false, 1, "bonus_move", 0, false, true, 3},
        TurnCase{"killLastOrdinary", 1, 0, 0, 5, 0, 0, false, false, 1, "next_enemy", 0, true, false, -1},
        TurnCase{"killOneAlive", 1, 0, 0, 5, kOrdinary, 0, false, false, 1, "next_target", 0, false, false, -1},
        TurnCase{"killBoss", 2, 0, 0, 5, kBoss, 0, true, false, 1, "boss_follow", 0, false, true, -1}));

// With the exchange closed the turn stays at 4 and no turn event is logged, so callers may call
// nextTurn() more than once for a shot.
TEST_F(BattleTurnsTest, AClosedExchangeDoesNothing)
{
    start(1);
    battle()->setTurnOn(false);
    battle()->setGameTurn(4);
    battle()->nextTurn(0.0f);
    EXPECT_EQ(battle()->getGameTurn(), 4);
    EXPECT_TRUE(eventsNamed("turn").empty());
}

TEST_F(BattleTurnsTest, TheFirstTwoLevelsLogEachShotByLevelShotAndOutcome)
{
    struct Case {
        int level;
        bool killed;
        // A 0 here means that no id is expected, and the check for it is skipped.
        int logged;   // the id of the shot
        int unlogged; // the id of the other outcome
    };
    // The expected ids fit 10000 + level * 1000 + shot * 10, plus 1 for a kill: level 2 and shot 7
    // give 12070 for a miss and 12071 for a kill. Level 3 would give 13070, which must not be
    // logged.
    for (const Case& c : {Case{2, false, 12070, 12071}, Case{2, true, 12071, 12070}, Case{3, false, 0, 13070}}) {
        restartBattle();
        // Cleared for each round, or ids from the round before would still be found.
        host.clearCalls();
        start(1, c.level);
        TestEnemyDouble* target = c.killed ? nullptr : putEnemy(kOrdinary);
        hero()->setAttackTarget(target);
        battle()->setAttackNum(7);
        battle()->setTurnOn(true);
        battle()->nextTurn(0.0f);
        // Starting the battle may add ids of its own, so the checks search the list instead of
        // comparing it as a whole.
        const std::vector<int> ids = analyticsIds();
        if (c.logged) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), c.logged), ids.end()) << c.logged;
        }
        EXPECT_EQ(std::find(ids.begin(), ids.end(), c.unlogged), ids.end()) << c.unlogged;
    }
}

// ---- addEnemy: the boss's entrance ----------------------------------------------------------

TEST_F(BattleTurnsTest, ABossEntersWithTheHeroHeldTheSawStoppedAndTheEffectShownForHalfASecond)
{
    // The sample files must be in place before loadDragonBoneRes() reads them, and the effect's
    // data must be loaded before addEnemy() is called.
    copySampleFolder("res/armature/effect/chuxian");
    start(2);
    DragonBoneManager::getInstance()->loadDragonBoneRes("effect/chuxian/chuxian", "chuxian");
    ObstaclesBase* saw = battle()->getSawObs();
    ASSERT_NE(saw, nullptr);
    engine::ValueMap boss;
    boss["name"] = engine::Value(kBoss);
    boss["isBoss"] = engine::Value(1);
    boss["x"] = engine::Value(500.0f);
    boss["y"] = engine::Value(640.0f);
    // Placed at the front of the queue, so that this boss is the next one sent in, ahead of the
    // map's own monsters.
    MapService::getInstance()->getMonsters().insert(MapService::getInstance()->getMonsters().begin(), engine::Value(boss));

    battle()->addEnemy();

    EnemyBaseSprite* entered = battle()->getEnemy();
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->getEnemyId(), kBoss);
    EXPECT_TRUE(hero()->getIsBoss());
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_HOLD);
    EXPECT_TRUE(saw->getStopMove());
    EXPECT_EQ(lastTimeline(), "tlChallenge_boss");
    // Searches the front layer again at each call, telling the effect by its depth of 250. The
    // effect is removed during the test, so a pointer kept from the first search could not be used
    // afterwards.
    auto effects = [] {
        std::vector<skeleton::ArmatureDisplay*> found;
        for (engine::Node* child : MapService::getInstance()->getFrontGround()->getChildren()) {
            auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child);
            if (display && display->getLocalZOrder() == 250) found.push_back(display);
        }
        return found;
    };
    ASSERT_EQ(effects().size(), 1u);
    // The effect takes the boss's height of 640 but not its x of 500.
    EXPECT_FLOAT_EQ(effects()[0]->getPositionX(), 0.0f) << "the boss faces right (x scale 1)";
    EXPECT_FLOAT_EQ(effects()[0]->getPositionY(), 640.0f);

    // At 60 frames a second the effect is gone after 33 frames, but the hero is still held. The
    // next 30 frames bring the total to 63, or 1.05 s, when hero and saw are let go.
    runFrames(33); // 0.55 s
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_HOLD);
    runFrames(30); // past 1.0 s
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
    EXPECT_FALSE(saw->getStopMove()) << "the saw chases again";
    std::vector<std::string> sawActions;
    for (const auto& line : eventsNamed("saw")) sawActions.push_back(field(line, "action").asString());
    // Checks that both actions were logged, not their order.
    EXPECT_NE(std::find(sawActions.begin(), sawActions.end(), "stopped"), sawActions.end());
    EXPECT_NE(std::find(sawActions.begin(), sawActions.end(), "released"), sawActions.end());
}

TEST_F(BattleTurnsTest, AnEmptyQueueSendsNobodyIn)
{
    start(1);
    EnemyBaseSprite* previous = battle()->getEnemy();
    MapService::getInstance()->getMonsters().clear();
    // With no target set, a wrong call that aimed the hero at the old enemy again would show up.
    hero()->setAttackTarget(nullptr);
    battle()->addEnemy();
    EXPECT_EQ(battle()->getEnemy(), previous);
    EXPECT_EQ(hero()->getAttackTarget(), nullptr) << "the previous enemy is not targeted again";
}

// ---- changeObsBitMap ----------------------------------------------------------------------

TEST_F(BattleTurnsTest, ObstaclesOfTypeOneTakeTheirShapeByIdAndSpecialWait)
{
    start(1);
    // The shape cache is shared by the whole process, so the shapes loaded here are removed at the
    // end of the test.
    ASSERT_TRUE(engine::PhysicsShapeCache::getInstance()->addShapesWithFile(testsupport::sampleAssetsRoot() + "res/box1.plist"));
    struct Case {
        int id;
        int type;
        int wait;
        int group;
        bool body;
        int z;
    };
    // The call below passes turn 3. For type 2, group 4 is still raised to depth 80 and group 5
    // stays at 40. For type 1, the id, the wait value and the group must all fit before a body is
    // added and the depth raised.
    const Case cases[] = {
        {6001, 1, 1, 2, true, 80},  // "left1"
        {6002, 1, 1, 2, true, 80},  // "1"
        {6002, 1, 9, 2, false, 40}, // "9" is not in the cache: no body, no flag
        {6001, 1, 0, 2, false, 40}, // no special wait
        {6005, 1, 1, 2, false, 40}, // another id of the type
        {6001, 1, 1, 4, false, 40}, // a later section
        {6003, 2, 0, 4, false, 80}, // raised up to turn + 1
        {6003, 2, 0, 5, false, 40},
    };
    std::vector<TestObstacleDouble*> made;
    for (const Case& c : cases) {
        auto* obstacle = new TestObstacleDouble(c.id);
        engine::ValueMap properties{{"group", engine::Value(c.group)}, {"specialWait", engine::Value(c.wait)}};
        // The type and the depth are set after resetState(), so the row's values are the ones that
        // stand.
        obstacle->resetState(properties);
        obstacle->setObsType(c.type);
        obstacle->setLocalZOrder(40);
        battle()->getObstacles()->pushBack(obstacle);
        // Kept in row order, so that index i matches cases[i] whatever else the battle's own list
        // holds.
        made.push_back(obstacle);
    }
    battle()->changeObsBitMap(3);
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Case& c = cases[i];
        engine::PhysicsBody* body = made[i]->getPhysicsBody();
        EXPECT_EQ(body != nullptr, c.body) << i;
        EXPECT_EQ(made[i]->getIsAddBody(), c.body ? 1 : 0) << i;
        EXPECT_EQ(made[i]->getLocalZOrder(), c.z) << i;
        if (body) {
            EXPECT_EQ(body->getCategoryBitmask(), 2);
            EXPECT_EQ(body->getCollisionBitmask(), 1);
            EXPECT_EQ(body->getContactTestBitmask(), 1);
        }
    }
    engine::PhysicsShapeCache::getInstance()->removeAllShapes();
}

// ---- relive -------------------------------------------------------------------------------

TEST_F(BattleTurnsTest, ARevivalReopensTheExchangeByMode)
{
    struct Case {
        int mode;
        bool lastBulletKilled;
        int turnDelta;
    };
    // In mode 3 a revival keeps turn 4 if the last bullet killed, and otherwise goes to 5. Mode 2
    // goes to 5 as well.
    for (const Case& c : {Case{3, true, 0}, Case{3, false, 1}, Case{2, false, 1}}) {
        restartBattle();
        start(c.mode);
        battle()->setGameTurn(4);
        battle()->setLastBulletKillEnemy(c.lastBulletKilled);
        // Starts from an empty magazine, so that the refill to 5 in mode 3 is visible.
        battle()->setBulletNum(0);
        ObstaclesBase* saw = battle()->getSawObs();
        // The saw may be missing in modes other than 2, so it is not required until the mode 2
        // check.
        const float elevation = saw ? saw->getSawElevation() : 0.0f;
        // Read before the call because the check is for one more, whatever count earlier rounds
        // left.
        const int revivals = setting("reliveNum");

        battle()->relive(1);

        EXPECT_EQ(battle()->getGameTurn(), 4 + c.turnDelta) << c.mode;
        EXPECT_TRUE(battle()->getTurnOn());
        EXPECT_TRUE(battle()->getCanAttack());
        EXPECT_EQ(hero()->getRelives(), std::vector<int>{1});
        EXPECT_EQ(setting("reliveNum"), revivals + 1);
        EXPECT_EQ(lastOutcome(), "relive");
        if (c.mode == 3) {
            EXPECT_EQ(battle()->getBulletNum(), 5);
            // The hero's own turn must follow the battle's, also when the revival moved it on.
            EXPECT_EQ(hero()->getNowTurn(), battle()->getGameTurn());
        }
        if (c.mode == 2) {
            ASSERT_NE(saw, nullptr);
            EXPECT_FLOAT_EQ(saw->getSawElevation(), elevation - 300.0f);
        }
    }
}

} // namespace
