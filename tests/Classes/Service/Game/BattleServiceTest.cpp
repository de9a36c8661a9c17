/*
 * Covers the life of a battle: building a level, tearing it down, rebuilding it for the next
 * level, and what other services can reach while it is up. Tests start a battle with the fixture's
 * initBattle, change its state through setters and stored settings, then call destroy or
 * initWithNextCrossMap. Results are read from the controller and the map, and also from recorded
 * events, calls to the host, settings and scheduled keys. The controller, the map and the trigger
 * registry are singletons, so a test that plays several battles calls restartBattle between them
 * and clears the recorders before it counts exactly.
 */
#include "BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "Dao/RoleDao.h"
#include "Model/CrossInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/UiService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Sprite/SpriteBase.h"
#include "Model/TriggerInfo.h"
#include "Sprite/AttackNature.h"
#include "Trigger/BattleLink.h"
#include "Trigger/BulletVO.h"
#include "Trigger/FiredBullets.h"
#include "Trigger/GameEvent.h"
#include "Trigger/GameEventType.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerService.h"
#include "support/game/TestRoleDouble.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <ostream>

using testsupport::BattleServiceFixture;

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

MapService* mapWorld()
{
    return MapService::getInstance();
}

// The scheduler looks up the key together with its target, so the same key scheduled for another
// object does not count.
bool scheduled(const char* key)
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(key, battle());
}

} // namespace

// The 48 stages from 241 to 288 repeat: level 337 is 96 past 241, two full rounds, and lands on
// 241 again. Level 288 is the last one that maps to itself.
TEST(BattleServiceLevelMapping, LevelsAbove288CycleThroughTheStagesFrom241)
{
    const int table[][2] = {{1, 1}, {241, 241}, {288, 288}, {289, 241}, {290, 242}, {336, 288}, {337, 241}, {385, 241}};
    for (const auto& row : table) EXPECT_EQ(BattleService::mapLevel(row[0]), row[1]) << "level " << row[0];
}

// ---- init ----------------------------------------------------------------------------------

struct RemoteModeCase {
    // One way the host can react to the question about the test switch, with the mode and the
    // switch state that must follow.
    const char* name;
    const char* answer; // null: the host lacks the method
    bool echo;          // the host answers the fallback
    int expectedMode;
    bool expectedTest;
};

void PrintTo(const RemoteModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class BattleServiceRemoteModeTest : public BattleServiceFixture, public ::testing::WithParamInterface<RemoteModeCase> {};

TEST_P(BattleServiceRemoteModeTest, TheTestSwitchForcesTheStageModeOnlyWhenItsTextHoldsA)
{
    const RemoteModeCase& c = GetParam();
    // With neither an answer nor the echo nothing is registered, which leaves the host without the
    // method.
    if (c.answer || c.echo) answerRemoteConfig(c.answer ? c.answer : "", c.echo);
    // Starts in the headshot mode, so that a switch to the stage mode is visible. The resulting
    // mode must agree in the controller, the built level, the stored setting and the event.
    initBattle(GAME_MODE_HEADSHOT, 2);
    EXPECT_EQ(battle()->getTeaModeTest(), c.expectedTest);
    EXPECT_EQ(battle()->getGameMode(), c.expectedMode);
    EXPECT_EQ(battle()->getBuiltGameMode(), c.expectedMode);
    EXPECT_EQ(setting("gameMode"), c.expectedMode);
    const auto built = eventsNamed("battle_init");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(field(built[0], "mode").asInt(), c.expectedMode);
    EXPECT_TRUE(field(built[0], "built").asBool());
    EXPECT_EQ(host.callsTo("findTeaABTestStringValue").size(), 1u);
}

// The echo row expects the stage mode, so the fallback text that the battle passes along holds an
// A itself. A host without the method gives the opposite result: the stored mode stays.
INSTANTIATE_TEST_SUITE_P(Flag120, BattleServiceRemoteModeTest,
                         ::testing::Values(RemoteModeCase{"unanswered", nullptr, false, GAME_MODE_HEADSHOT, false},
                                           RemoteModeCase{"answeredA", "A", false, GAME_MODE_STAGE, true},
                                           RemoteModeCase{"answeredB", "B", false, GAME_MODE_HEADSHOT, false},
                                           RemoteModeCase{"answeredWithTheDefault", nullptr, true, GAME_MODE_STAGE,
                                                          true}),
                         [](const ::testing::TestParamInfo<RemoteModeCase>& param) { return param.param.name; });

class BattleServiceTest : public BattleServiceFixture {};

TEST_F(BattleServiceTest, FirstLoginIsRecordedOnceAndTheTutorialRunsOnlyOnTheFirstLaunch)
{
    ASSERT_EQ(setting("FirstLogin"), 0);
    initBattle(GAME_MODE_STAGE, 1);
    EXPECT_EQ(battle()->getFirstLogin(), 1);
    EXPECT_EQ(setting("FirstLogin"), 1);
    int writes = 0;
    // Other settings are written during init as well, so the events are filtered by key before
    // they are counted.
    for (const auto& event : eventsNamed("setting")) {
        if (field(event, "key").asString() == "FirstLogin") {
            ++writes;
            EXPECT_TRUE(field(event, "immediate").asBool());
        }
    }
    EXPECT_EQ(writes, 1);

    // The next launch of the game.
    restartBattle();
    GameLayer* layer = startScene();
    battle()->init(layer);
    // The controller's value tells whether this launch is the first, while the stored one stays 1
    // from then on. On a second launch the two therefore differ.
    EXPECT_EQ(battle()->getFirstLogin(), 0);
    EXPECT_EQ(setting("FirstLogin"), 1);
}

TEST_F(BattleServiceTest, InitBuildsTheStoredLevelWithTheHeroAndPutsTheHomeScreenOnTop)
{
    bool uiUpdated = false;
    // Registered before initBattle, because the notice is sent while the battle is being built.
    engine::NotificationCenter::getInstance()->addObserver(
        nullptr, [&uiUpdated](engine::Ref*) { uiUpdated = true; }, "update_ui");
    setSetting("zhendong", 0);
    GameLayer* layer = initBattle(GAME_MODE_STAGE, 3);

    EXPECT_TRUE(battle()->getGaming());
    EXPECT_EQ(battle()->getGameLevel(), 3);
    EXPECT_EQ(battle()->getBattleLayer(), layer);
    EXPECT_FALSE(JniService::zhendong);
    EXPECT_FLOAT_EQ(battle()->getTimeCount(), 25.0f);
    EXPECT_EQ(battle()->getBulletNum(), 5);
    EXPECT_TRUE(battle()->getCanAttack());
    EXPECT_EQ(battle()->getGold_multip(), 1);
    EXPECT_TRUE(uiUpdated);
    // Stage 3 is the third of the six stages of chapter 1.
    EXPECT_EQ(battle()->getMaxBossNum(), 6);
    // The index counts from 0, so the third stage has index 2.
    EXPECT_EQ(battle()->getBossIndex(), 2);
    EXPECT_EQ(battle()->getNowCrossType(), 1);
    ASSERT_NE(mapWorld()->getCrossInfo(), nullptr);
    EXPECT_EQ(mapWorld()->getCrossInfo()->getId(), 3);

    TestRoleDouble* role = hero();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->getPosition(), engine::Vec2(565.0f, 108.0f));
    EXPECT_EQ(role->getOrigin(), engine::Vec2(565.0f, 108.0f));
    // A negative scale mirrors the hero, who starts facing left. The balloon mode below expects 1
    // instead.
    EXPECT_FLOAT_EQ(role->getScaleX(), -1.0f);
    EXPECT_EQ(role->getParent(), mapWorld()->getFrontGround());
    EXPECT_EQ(role->getLocalZOrder(), 100);

    // The first frame step has merged the first enemy into the live list; the shapes of turns 0
    // and 1 are live.
    EXPECT_TRUE(battle()->getAddEnemys()->empty());
    ASSERT_EQ(battle()->getEnemys()->size(), 1u);
    EXPECT_EQ(battle()->getEnemy(), battle()->getEnemys()->at(0));
    EXPECT_EQ(battle()->getEnemy()->getCampType(), SpriteBase::CAMP_ENEMY);
    // The floor's three shapes and the first section's platform (two), eight steps and walk end.
    EXPECT_EQ(mapWorld()->getCollisionShapeArray()->size(), 14u);
    // The crates of the front map and of the level map are within reach of the view.
    ASSERT_EQ(battle()->getObstacles()->size(), 2u);
    for (ObstaclesBase* crate : *battle()->getObstacles()) {
        EXPECT_EQ(crate->getObsId(), 1001);
        EXPECT_EQ(crate->getParent(), mapWorld()->getFrontGround());
    }

    EXPECT_EQ(homeScreensOn(layer), 1);
    engine::Node* home = layer->getChildByName("HomeDialog");
    ASSERT_NE(home, nullptr);
    EXPECT_NE(dynamic_cast<HomeDialog*>(home), nullptr) << "the home hub itself";
    EXPECT_EQ(home->getLocalZOrder(), BattleService::kHomeZOrder);
    EXPECT_TRUE(scheduled(BattleService::kGameLogicKey));
    // This second step belongs to the saw mode; the saw test expects it to be scheduled.
    EXPECT_FALSE(scheduled(BattleService::kGasModeKey));

    // The battle layer becomes the running scene's child once the frame has run.
    runFrames(1);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getPhysicsWorld(), nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    const auto added = eventsNamed("screen_added");
    ASSERT_FALSE(added.empty());
    // The last screen added is the one on top, so the home screen must be the final entry and not
    // just one of them.
    EXPECT_EQ(field(added.back(), "name").asString(), "HomeDialog");
    EXPECT_EQ(field(added.back(), "parent").asString(), "GameLayer");
}

TEST_F(BattleServiceTest, TheSawModePlacesTheChasingSawAndRunsItsStepEveryTwoSeconds)
{
    initBattle(GAME_MODE_SAW, 1);
    ObstaclesBase* saw = battle()->getSawObs();
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->getObsId(), BattleService::kSawId);
    EXPECT_EQ(saw->getPosition(), engine::Vec2(360.0f, 300.0f));
    // The saw is held twice, by its own pointer and in the common obstacle list, so a tear-down
    // has to clear it from both.
    EXPECT_TRUE(battle()->getObstacles()->contains(saw));
    EXPECT_EQ(saw->getParent(), mapWorld()->getFrontGround());
    EXPECT_TRUE(scheduled(BattleService::kGasModeKey));
    EXPECT_EQ(battle()->getMaxBossNum(), 3);
    EXPECT_EQ(battle()->getBossIndex(), 0);
}

TEST_F(BattleServiceTest, ALevelWhoseFrontMapIsMissingIsNotBuiltAndSaysSo)
{
    // Two ways for a front map to be unavailable: level 2 names a map that does not exist, and
    // level 3 uses a name that climbs out of the map folder.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"CrossmapInfo\" SET \"front_ground\" = 'no_such_map' WHERE \"cross\" = 2;"
                   "UPDATE \"CrossmapInfo\" SET \"front_ground\" = '../Quarrand' WHERE \"cross\" = 3;");
    for (int level : {2, 3}) {
        engine::LogCapture log;
        restartBattle();
        // The event count below is exact, so the events of the round before must be gone.
        events.clear();
        GameLayer* layer = initBattle(GAME_MODE_STAGE, level);
        EXPECT_TRUE(log.contains("the level is not built")) << level;
        EXPECT_FALSE(battle()->getGaming());
        EXPECT_EQ(battle()->getUserRole(), nullptr);
        EXPECT_FALSE(scheduled(BattleService::kGameLogicKey));
        // The home screen is added even though there is no level, no hero and no running game
        // step.
        EXPECT_EQ(homeScreensOn(layer), 1);
        const auto built = eventsNamed("battle_init");
        ASSERT_EQ(built.size(), 1u);
        EXPECT_FALSE(field(built[0], "built").asBool());
    }
}

TEST_F(BattleServiceTest, AStoredModeOutsideOneToFourPlaysTheStageMode)
{
    engine::LogCapture log;
    // 7 lies outside the range 1 to 4. The battle is still built, in the stage mode, and the log
    // names the bad value.
    initBattle(7, 1);
    EXPECT_EQ(battle()->getGameMode(), GAME_MODE_STAGE);
    EXPECT_TRUE(log.contains("is not a mode"));
}

// ---- destroy -------------------------------------------------------------------------------

TEST_F(BattleServiceTest, DestroyEmptiesTheListsAndKeepsThePoolUnlessAskedToEmptyIt)
{
    for (bool releasePool : {false, true}) {
        restartBattle();
        // The sprite pool is static and outlives a battle. The exact idle counts below need each
        // round to start with a fresh one.
        SpriteBase::resetForTest();
        events.clear();
        initBattle(GAME_MODE_STAGE, 2);
        ASSERT_EQ(battle()->getEnemys()->size(), 1u);
        // The keys are copied before the tear-down, because the sprites may be freed by it.
        const std::string firstKey = battle()->getEnemys()->at(0)->getClassName();
        // The next enemy is placed but not merged yet: it waits on the add-list.
        mapWorld()->addEnemyWithMap();
        ASSERT_EQ(battle()->getAddEnemys()->size(), 1u);
        EnemyBaseSprite* waiting = battle()->getAddEnemys()->at(0);
        const std::string waitingKey = waiting->getClassName();
        engine::Node* root = mapWorld()->getRootLayer();
        ASSERT_NE(root->getParent(), nullptr);
        ASSERT_NE(battle()->getEnemy(), nullptr);

        battle()->destroy(releasePool);

        EXPECT_FALSE(battle()->getGaming());
        // The current enemy went with its level (to the pool, or freed with it).
        EXPECT_EQ(battle()->getEnemy(), nullptr);
        EXPECT_TRUE(battle()->getAddEnemys()->empty());
        EXPECT_TRUE(battle()->getEnemys()->empty());
        EXPECT_TRUE(battle()->getObstacles()->empty());
        EXPECT_TRUE(battle()->getRemoveArray()->empty());
        EXPECT_FALSE(scheduled(BattleService::kGameLogicKey));
        EXPECT_EQ(root->getParent(), nullptr);
        EXPECT_EQ(mapWorld()->getCrossInfo(), nullptr);
        EXPECT_TRUE(mapWorld()->getMonsters().empty());
        if (releasePool) {
            EXPECT_EQ(SpriteBase::_objecPool->getKeyCount(), 0u);
        } else {
            // Both enemies, the one that was still waiting to join included, and the crate are idle.
            const std::size_t sameKey = firstKey == waitingKey ? 2u : 1u;
            EXPECT_EQ(SpriteBase::_objecPool->getIdleCount(firstKey), sameKey);
            EXPECT_EQ(SpriteBase::_objecPool->getIdleCount(waitingKey), sameKey);
            // The pointer is used only in the round that keeps the pool; with releasePool the
            // enemy may no longer exist.
            EXPECT_TRUE(SpriteBase::_objecPool->isIdle(waiting));
            EXPECT_EQ(SpriteBase::_objecPool->getIdleCount("obstacles_1001"), 1u);
        }
        const auto destroyed = eventsNamed("battle_destroy");
        ASSERT_EQ(destroyed.size(), 1u);
        EXPECT_EQ(field(destroyed[0], "releasePool").asBool(), releasePool);
    }
}

TEST_F(BattleServiceTest, DestroyReportsTheLevelAndTheAllHeadShotsAchievementOfTheStageMode)
{
    std::vector<std::pair<int, bool>> achievements;
    // The hook replaces the real achievement check, so the call is recorded instead of carried
    // out.
    RoleDao::achievementHooks().checkAchievement = [&achievements](int type, bool value) {
        achievements.emplace_back(type, value);
    };
    initBattle(GAME_MODE_STAGE, 2);
    battle()->destroy(false);
    ASSERT_EQ(achievements.size(), 1u);
    // The battle is torn down right after it was built, and type 9 is still reported as true.
    EXPECT_EQ(achievements[0], std::make_pair(9, true));
    const auto level = host.callsTo("onEvent");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].arguments.at(0).asInt(), 60000);
    // The level travels to the host as text, unlike the event number before it.
    EXPECT_EQ(level[0].arguments.at(1).asString(), "2");

    // Outside the stage mode there is no such achievement; the saw mode reports its kills.
    restartBattle();
    // Both recorders are emptied so that the first battle's achievement and level event do not
    // count for the saw mode.
    achievements.clear();
    host.clearCalls();
    initBattle(GAME_MODE_SAW, 2);
    battle()->setEnemyKillNum(4);
    battle()->destroy(false);
    EXPECT_TRUE(achievements.empty());
    const auto kills = host.callsTo("onEventNewValue");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].arguments.at(0).asInt(), 40001);
    EXPECT_EQ(kills[0].arguments.at(1).asInt(), 4);
    EXPECT_EQ(kills[0].arguments.at(2).asString(), "type,normal,,");
}

// ---- the next level ------------------------------------------------------------------------

struct NextScreenCase {
    // One end of a run and what the rebuild must make of it. The flags won and restart go in; the
    // continued run, the taps and the added home screens come out.
    const char* name;
    int level;
    bool won;
    bool restart;
    bool continued;
    bool canTouch;
    int homes; // home screens added by the rebuild
};

void PrintTo(const NextScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BattleServiceNextScreenTest : public BattleServiceFixture, public ::testing::WithParamInterface<NextScreenCase> {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        // The cases start on levels 19 to 35 and rebuild on 20 to 36, so stages are needed up to
        // there.
        addStages(13, 40, 3, 2, 4);
    }
};

TEST_P(BattleServiceNextScreenTest, TheStageModeRebuildContinuesAfterAWinOrARestartAndGoesHomeOtherwise)
{
    const NextScreenCase& c = GetParam();
    // The battle starts one level lower. The rebuild then has to read the new level from the
    // setting, for example from 19 to 20.
    GameLayer* layer = initBattle(GAME_MODE_STAGE, c.level - 1);
    // Two deaths show the difference between the outcomes: a win clears them, while a restart or a
    // loss keeps them.
    battle()->setDeadCount(2);
    battle()->setIsWin(c.won);
    battle()->setReStart(c.restart);
    setSetting("gameLevel", c.level);
    // The layer takes taps from its start; the rebuild decides whether it still does.
    layer->setCanTouch(false);
    // Uses up the shield and half fills the bar, so that the checks after the rebuild prove a
    // reset and not an untouched start value.
    layer->grayShieldButton();
    layer->getKillProgressBar()->setPercentage(50.0f);
    // Drops the first build's events, which leaves exactly one battle_init for the rebuild.
    events.clear();
    // initBattle has already added a home screen, so only the difference counts.
    const int homesBefore = homeScreensOn(layer);

    battle()->initWithNextCrossMap(false);

    EXPECT_EQ(battle()->getGameLevel(), c.level);
    // The shield is not unlocked in the sample: the continue timeline is the shield's.
    EXPECT_EQ(timelinesStarted(), c.continued ? std::vector<std::string>{"tlContinue_shiele"} : std::vector<std::string>{});
    EXPECT_EQ(layer->getWaitStart(), c.continued);
    EXPECT_EQ(layer->getCanTouch(), c.canTouch);
    EXPECT_EQ(homeScreensOn(layer) - homesBefore, c.homes);
    EXPECT_EQ(battle()->getDeadCount(), c.won ? 0 : 2);
    // The rebuild uses up both flags. Left set, they would also decide the rebuild after this one.
    EXPECT_FALSE(battle()->getIsWin());
    EXPECT_FALSE(battle()->getReStart());
    EXPECT_EQ(battle()->getHoldVictory(), 1);
    EXPECT_TRUE(battle()->getGaming());
    EXPECT_TRUE(scheduled(BattleService::kGameLogicKey));
    EXPECT_TRUE(layer->getShieldReady());
    EXPECT_FLOAT_EQ(layer->getKillProgressBar()->getPercentage(), 0.0f);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->getParent(), mapWorld()->getFrontGround());
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_WALK_IN);
    EXPECT_EQ(eventsNamed("battle_init").size(), 1u) << "the rebuild's";
}

// A win at level 21 or 36 does both: it continues the run and adds a home screen. A loss only adds
// the home screen. The restart is the one case that takes taps again at once.
INSTANTIATE_TEST_SUITE_P(
    Rebuild, BattleServiceNextScreenTest,
    ::testing::Values(NextScreenCase{"won", 20, true, false, true, false, 0},
                      NextScreenCase{"wonLevel21", 21, true, false, true, false, 1},
                      NextScreenCase{"wonLevel36", 36, true, false, true, false, 1},
                      NextScreenCase{"restart", 20, false, true, true, true, 0},
                      NextScreenCase{"lost", 20, false, false, false, false, 1}),
    [](const ::testing::TestParamInfo<NextScreenCase>& param) { return param.param.name; });

TEST_F(BattleServiceTest, TryOutOffersComeEveryFourLevelsFromLevel12AndSkipLevels21And36)
{
    addStages(13, 40, 3, 2, 4);
    // The setting holds the level of the next offer. Each time that level is reached it moves on
    // by 4.
    setSetting("probationType", 12);
    initBattle(GAME_MODE_STAGE, 11);
    std::vector<int> offered;
    for (int level = 12; level <= 37; ++level) {
        setSetting("gameLevel", level);
        // Cleared per level, so that a dialog is counted for the level that opened it.
        events.clear();
        battle()->initWithNextCrossMap(false);
        runFrames(1);
        for (const auto& added : eventsNamed("screen_added")) {
            if (field(added, "name").asString() == "TrialDialog") offered.push_back(level);
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{12, 16, 20, 24, 28, 32}));
    // Level 36 offered nothing but still moved the pace and the index on.
    EXPECT_EQ(setting("probationType"), 40);
    EXPECT_EQ(setting("videoTryRoleIndex"), 1);
}

TEST_F(BattleServiceTest, AReleasingRebuildOffersNoTryOut)
{
    addStages(13, 20, 3, 2, 4);
    setSetting("probationType", 12);
    initBattle(GAME_MODE_STAGE, 11);
    setSetting("gameLevel", 12);
    battle()->initWithNextCrossMap(true);
    runFrames(1);
    for (const auto& added : eventsNamed("screen_added")) EXPECT_NE(field(added, "name").asString(), "TrialDialog");
    // The offer is left out, but the pace still moves from 12 to 16, so the next chance comes at
    // level 16 and not at 13.
    EXPECT_EQ(setting("probationType"), 16);
}

TEST_F(BattleServiceTest, ASameModeRebuildOfTheSawModeFetchesTheStageTheTearDownForgot)
{
    initBattle(GAME_MODE_SAW, 2);
    battle()->setGameScore(300);
    // The tear-down inside the rebuild sets the map's stage to null. The mode does not change
    // here, so the rebuild has to fetch stage 2 again before it can place segments and the saw.
    battle()->initWithNextCrossMap(true);
    ASSERT_NE(mapWorld()->getCrossInfo(), nullptr);
    EXPECT_EQ(mapWorld()->getCrossInfo()->getId(), 2);
    EXPECT_TRUE(battle()->getMapBuilt());
    EXPECT_EQ(mapWorld()->getSegmentCount(), MapService::kSetUpSegments);
    ASSERT_NE(battle()->getSawObs(), nullptr);
    EXPECT_EQ(battle()->getSawObs()->getPosition(), engine::Vec2(360.0f, 300.0f));
    // The 300 points belong to the run that ended; a rebuild in the same mode starts from 0.
    EXPECT_EQ(battle()->getGameScore(), 0);
    EXPECT_TRUE(scheduled(BattleService::kGasModeKey));
}

TEST_F(BattleServiceTest, TheFirstBalloonRebuildExplainsTheModeOnceAndTurnsTheHeroRight)
{
    GameLayer* layer = initBattle(GAME_MODE_STAGE, 2);
    // A waiting mode takes effect at the next rebuild, which then sets it back to 0.
    battle()->setNextGameMode(GAME_MODE_BALLOON);
    setSetting("gameLevel", 3);
    battle()->initWithNextCrossMap(false);
    runFrames(1);
    EXPECT_EQ(battle()->getGameMode(), GAME_MODE_BALLOON);
    EXPECT_EQ(battle()->getNextGameMode(), 0);
    EXPECT_EQ(battle()->getBalloonLimitTime(), 60);
    // The limit of 60 seconds is shown as minutes and seconds.
    EXPECT_EQ(layer->getTimeLabel()->getString(), "01:00");
    ASSERT_NE(hero(), nullptr);
    EXPECT_FLOAT_EQ(hero()->getScaleX(), 1.0f);
    EXPECT_EQ(timelinesStarted(), (std::vector<std::string>{"tlContinue_challenge"}));
    // The stored flag is what keeps the explanation from opening again.
    EXPECT_EQ(setting("balloonFirstNotice"), 1);
    int explained = 0;
    for (const auto& added : eventsNamed("screen_added")) explained += field(added, "name").asString() == "ExplainDialog";
    EXPECT_EQ(explained, 1);
    // A mode change opens no screen of its own: the caller starts the run.
    for (const std::string& name : timelinesStarted()) EXPECT_EQ(name.rfind("tlContinue_shiele", 0), std::string::npos);

    // The events are not cleared before this rebuild. The recount still includes the first dialog,
    // so 1 means that none was added and 2 would mean a repeat.
    battle()->initWithNextCrossMap(false);
    runFrames(1);
    explained = 0;
    for (const auto& added : eventsNamed("screen_added")) explained += field(added, "name").asString() == "ExplainDialog";
    EXPECT_EQ(explained, 1);
}

TEST_F(BattleServiceTest, DoublingThePiecesCreditsTheExtraPiecesToTheirHeroes)
{
    initBattle(GAME_MODE_STAGE, 1);
    // Each call adds one piece: two for hero 10602 and one for 10603.
    battle()->addDebrisNums(10602);
    battle()->addDebrisNums(10602);
    battle()->addDebrisNums(10603);
    battle()->doubleDebrisNums();
    EXPECT_EQ(battle()->getDebrisNums(), (std::map<int, int>{{10602, 4}, {10603, 2}}));
    // Only the extra pieces are credited. Hero 10602 goes from 2 to 4 and gets 2, and 10603 goes
    // from 1 to 2 and gets 1.
    EXPECT_EQ(RoleDao::getInstance()->getUserRoleByRoleId(10602)->getVideoNum(), 2);
    EXPECT_EQ(RoleDao::getInstance()->getUserRoleByRoleId(10603)->getVideoNum(), 1);
    battle()->clearDebrisNums();
    EXPECT_TRUE(battle()->getDebrisNums().empty());
}

// ---- what the bullets and triggers reach -------------------------------------------------

TEST_F(BattleServiceTest, TheBattleLinkReachesTheControllerAndTheMapOnceTheBattleIsUp)
{
    // The link can be asked before any battle exists and then answers that no game is running.
    EXPECT_FALSE(BattleLink::get().gaming());
    initBattle(GAME_MODE_STAGE, 2);
    BattleLink& link = BattleLink::get();
    EXPECT_TRUE(link.gaming());
    EXPECT_EQ(link.userRole(), battle()->getUserRole());
    EXPECT_EQ(link.getMapPosition(), engine::Vec2(0.0f, -72.0f));
    EXPECT_TRUE(link.isInVisibleRange(engine::Rect(10, 100, 5, 5), false));
    engine::Node* node = engine::Node::create();
    EXPECT_TRUE(link.addChildToMap(node));
    EXPECT_EQ(node->getParent(), mapWorld()->getFrontGround());
    link.runShakeAction(0);
    // Exactly one action means that the shake runs on the map's root layer and that nothing else
    // was moving it.
    EXPECT_EQ(mapWorld()->getRootLayer()->getNumberOfRunningActions(), 1u);
}

TEST_F(BattleServiceTest, ATearDownDropsTheVolleyCopiesStillWaitingToFire)
{
    initBattle(GAME_MODE_STAGE, 2);
    BulletVO* shot = BulletVO::create(90.0f, engine::Vec2(100.0f, 200.0f), engine::Vec2::ZERO,
                                      AttackNature::create(25.0f, nullptr), 0, nullptr);
    GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, nullptr);
    // The fire trigger finds its bullet under this key.
    event->addObjectData("bulletVo", shot);
    TriggerService::getInstance()->dispatchEvent(event);
    // The action that handled the event holds the queue. The cast gives null if another kind of
    // action comes first for this event, and the next check stops the test there.
    auto* volley = dynamic_cast<FiredBullets*>(TriggerService::getInstance()->getTriggers().at(GAME_EVENT_FIRE)[0]->getAction());
    ASSERT_NE(volley, nullptr);
    // No frame has run since the shot, so the copies are still waiting. Without this check the
    // empty queue after destroy would prove nothing.
    ASSERT_FALSE(volley->getQueue().empty());
    battle()->destroy(false);
    EXPECT_TRUE(volley->getQueue().empty());
}

TEST_F(BattleServiceTest, TheMapsTriggerObjectsAreRegisteredAndTakenOutAgain)
{
    // Has to happen before initBattle, which reads the stage's row and loads the map it names.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"CrossmapInfo\" SET \"front_ground\" = 'trigger_front' WHERE \"cross\" = 2;");
    // A map of 20 by 20 tiles of 36, with a floor shape over its full width of 720. One trigger
    // object has a name and the other has only its id.
    writeMap("trigger_front",
             "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"20\" height=\"20\" tilewidth=\"36\" "
             "tileheight=\"36\">\n <objectgroup name=\"role\"><object id=\"1\" name=\"role\" x=\"100\" y=\"600\"/>"
             "</objectgroup>\n <objectgroup name=\"collisionShape\"><object id=\"2\" type=\"2\" x=\"0\" y=\"600\" "
             "width=\"720\" height=\"36\"><properties><property name=\"group\" type=\"int\" value=\"0\"/></properties>"
             "</object></objectgroup>\n <objectgroup name=\"trigger\">\n"
             "  <object id=\"3\" name=\"door\" x=\"0\" y=\"0\"><properties>"
             "<property name=\"TriggerInfo.id\" type=\"int\" value=\"9100\"/>"
             "<property name=\"TriggerInfo.eventType\" type=\"int\" value=\"130\"/></properties></object>\n"
             "  <object id=\"4\" x=\"0\" y=\"0\"><properties>"
             "<property name=\"TriggerInfo.id\" type=\"int\" value=\"9101\"/>"
             "<property name=\"TriggerInfo.eventType\" type=\"int\" value=\"111\"/></properties></object>\n"
             " </objectgroup>\n</map>\n");
    initBattle(GAME_MODE_STAGE, 2);
    mapWorld()->registerCrossTrigger();
    TriggerInfo* door = mapWorld()->findMapTriggerByName("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getId(), 9100);
    // An object without a name is found under its id as text.
    TriggerInfo* unnamed = mapWorld()->findMapTriggerByName("4");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getEventType(), 111);
    TriggerService* registry = TriggerService::getInstance();
    ASSERT_NE(registry->getTrigger(door), nullptr);
    EXPECT_EQ(registry->getTrigger(door)->getTriggerInfo(), door);
    ASSERT_NE(registry->getTrigger(unnamed), nullptr);

    battle()->destroy(false);
    EXPECT_EQ(mapWorld()->findMapTriggerByName("door"), nullptr);
    // The map has let go of its triggers, so door may no longer be valid. A fresh info with the
    // same id and event type asks the registry instead.
    TriggerInfo* probe = TriggerInfo::createInstance("");
    probe->setId(9100);
    probe->setEventType(130);
    EXPECT_EQ(registry->getTrigger(probe), nullptr);
    // The test owns the probe and has to give it back itself.
    probe->release();
}

namespace {

class BattleServiceNoLayerTest : public testsupport::BattleServiceFixture {};

TEST_F(BattleServiceNoLayerTest, AWinClearsTheRunsDeathsAlsoWithoutABattleLayer)
{
    startScene();
    // The scene is up, but the battle gets no layer. The win must clear the deaths even so, which
    // means the reset cannot hang on work done with the layer.
    BattleService::getInstance()->init(nullptr);
    BattleService::getInstance()->setDeadCount(2);
    BattleService::getInstance()->setIsWin(true);

    BattleService::getInstance()->initWithNextCrossMap(false);

    EXPECT_EQ(BattleService::getInstance()->getDeadCount(), 0);
}

} // namespace

namespace {

class BattleServiceUiLinksTest : public testsupport::BattleServiceFixture {};

TEST_F(BattleServiceUiLinksTest, TheUiServiceReadsTheRunsModeScoreAndLevelFromTheBattle)
{
    initBattle(GAME_MODE_HEADSHOT, 4);
    BattleService::getInstance()->setGameScore(120);
    UiServiceLinks& links = UiService::getInstance()->links();
    // A link that is not set cannot be called, so all three are checked first.
    ASSERT_TRUE(links.gameMode && links.gameScore && links.gameLevel);
    EXPECT_EQ(links.gameMode(), GAME_MODE_HEADSHOT);
    EXPECT_EQ(links.gameScore(), 120);
    EXPECT_EQ(links.gameLevel(), BattleService::getInstance()->getGameLevel());
    BattleService::getInstance()->setGameLevel(46);
    // The level is changed after the links were set and they give the new value, so they read the
    // battle at each call and hold no copy.
    EXPECT_EQ(links.gameLevel(), 46);
}

} // namespace
