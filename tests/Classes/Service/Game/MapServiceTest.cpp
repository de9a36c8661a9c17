/*
 * These tests play set-up battles in several game modes and compare what the map service holds
 * afterwards with map files, database rows and fixed numbers. A test first changes the packaged
 * maps or data it needs, then calls initBattle, which fills the services reached through battle()
 * and mapWorld(). Some tests then drive one map call at a time by hand. The services are shared
 * instances, so a test that plays a second level calls restartBattle in between. Many enemies and
 * segments are drawn, so such checks use name patterns, ranges and counts instead of exact picks.
 */
#include "BattleServiceFixture.h"
#include "MapServiceTestMaps.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/CrossInfo.h"
#include "Model/EnemyInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapObjects.h"
#include "Service/Game/MapService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "support/game/TestEnemyDouble.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

using testsupport::BattleServiceFixture;
using testsupport::MapServiceTestMaps;

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

MapService* mapWorld()
{
    return MapService::getInstance();
}

// The result refers into the queue that was passed in, so that vector has to outlive it and stay
// unchanged. This is why tests hold takenEntries() in a local before they read from it.
const engine::ValueMap& entry(const engine::ValueVector& queue, std::size_t index)
{
    return queue.at(index).asValueMap();
}

// The entries in the order they were taken from the segments: the placed enemy's, then the queue.
engine::ValueVector takenEntries()
{
    // Copies of the entries are gathered, so the result stays valid when the lists it came from
    // change later.
    engine::ValueVector taken;
    // The set-up's first frame step has merged the placed enemies into the live list.
    for (EnemyBaseSprite* placed : *battle()->getEnemys()) taken.emplace_back(placed->getDictValues());
    // Enemies placed but not merged yet were taken after the live ones, and the waiting queue was
    // not placed at all. Reading the three lists in this order makes index 4 the fifth enemy,
    // which the boss checks rely on.
    for (EnemyBaseSprite* placed : *battle()->getAddEnemys()) taken.emplace_back(placed->getDictValues());
    for (const engine::Value& waiting : mapWorld()->getMonsters()) taken.push_back(waiting);
    return taken;
}

} // namespace

// Adds nothing to the fixture; it gives these tests their own suite name while initBattle,
// restartBattle and the file helpers come from the base.
class MapServiceTest : public BattleServiceFixture {};

// Two neighbouring levels show the two ways a stage gets its ground: level 11 appends one map
// named after the level, level 12 appends six drawn segments. The summed heights show whether the
// appended parts overlap correctly.
TEST_F(MapServiceTest, Level11PlaysItsOneLevelMapAndLevel12SixSegmentsLaidAboveTheFrontMap)
{
    initBattle(GAME_MODE_STAGE, 11);
    ASSERT_EQ(mapWorld()->getSegmentCount(), 1);
    EXPECT_EQ(mapWorld()->getSegmentPaths().back(), "map/map_1_11.tmx");
    // The level map: five sections of 324 below the boss's first place, the five further places
    // enemies that survive a shot may take it to, and the 20 the boss and then the hero climb on to.
    EXPECT_FLOAT_EQ(mapWorld()->getFrontGround()->getContentSize().height,
                    720.0f + 1728.0f + (5 + 20) * 324.0f - 36.0f);

    restartBattle();
    initBattle(GAME_MODE_STAGE, 12);
    ASSERT_EQ(mapWorld()->getSegmentCount(), 6);
    const std::vector<std::string>& paths = mapWorld()->getSegmentPaths();
    ASSERT_EQ(paths.size(), 6u);
    // A segment adds 684, not 720, because it overlaps the ground before it by 36. Six of them on
    // the 720 front map give 4824.
    EXPECT_FLOAT_EQ(mapWorld()->getFrontGround()->getContentSize().height, 720.0f + 6 * 684.0f);

    // Each segment sits 36 below the top of what was there before it; its shapes are lifted by
    // that much and their groups raised by the highest group so far.
    const engine::ValueVector& pending = mapWorld()->getPendingShapes();
    // Runs on across the segments, because the pending shapes form one flat list in the order the
    // segments were laid.
    std::size_t next = 0;
    // The front map already uses group 1, so the first segment is raised by 1. If its own groups
    // ran from 1 to 3 they would become 2 to 4, and the next segment would be raised by 4.
    int groupOffset = 1;
    // Which segments were picked is not fixed, so only the form of the name is checked: a middle
    // digit from 1 to 3 and a last number from 1 to 15.
    const std::regex segmentName(R"(map/add_2_[123]_([1-9]|1[0-5])\.tmx)");
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(std::regex_match(paths[i], segmentName)) << paths[i];
        // Loading the file afresh gives the shapes as drawn, without the lift and the raised group
        // that the service applied to its own entries.
        engine::TMXTiledMap* segment = engine::TMXTiledMap::create(paths[i]);
        ASSERT_NE(segment, nullptr);
        // The lift grows with each segment: 684 for the first, 1368 for the second, 4104 for the
        // sixth.
        const float offset = 684.0f * static_cast<float>(i + 1);
        // Starting from the present offset means a segment without shapes would leave the offset
        // as it is.
        int highest = groupOffset;
        for (const engine::Value& object : segment->getObjectGroup("collisionShape")->getObjects()) {
            // Stops the test before the read below could run past the end of the list when too few
            // shapes were laid.
            ASSERT_LT(next, pending.size());
            const engine::ValueMap& laid = entry(pending, next++);
            EXPECT_FLOAT_EQ(MapObjects::floatOf(laid, "y"), MapObjects::floatOf(object.asValueMap(), "y") + offset);
            EXPECT_EQ(MapObjects::intOf(laid, "group"), MapObjects::intOf(object.asValueMap(), "group") + groupOffset);
            highest = std::max(highest, MapObjects::intOf(laid, "group"));
        }
        groupOffset = highest;
    }
    // Together with the bounds check in the loop this proves the counts equal: no shape is missing
    // and none is left over.
    EXPECT_EQ(next, pending.size());
    EXPECT_EQ(mapWorld()->getMaxGroup(), groupOffset);

    // The fifth enemy taken is the stage's boss; the ones after it are ordinary again.
    const engine::ValueVector taken = takenEntries();
    // Placed and waiting enemies together must make up the whole count, so no entry was lost or
    // taken twice.
    ASSERT_EQ(static_cast<int>(taken.size()), mapWorld()->getMonsterCount());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::string name = MapObjects::textOf(entry(taken, i), "name");
        if (i == 4) {
            EXPECT_EQ(name, "50211");
            EXPECT_EQ(MapObjects::intOf(entry(taken, i), "isBoss"), 1);
        } else {
            EXPECT_EQ(MapObjects::intOf(entry(taken, i), "isBoss"), 0) << i;
            EXPECT_TRUE(std::regex_match(name, std::regex("4021[12][123]|41111[123]"))) << name;
        }
    }
    for (const auto& count : mapWorld()->getEnemyPoolCounts()) EXPECT_EQ(count.second, 1) << count.first;
    // The ids of the stage's enemies and its boss are kept for their resources.
    std::set<int> first;
    // Slots 0 to 4 are the stage's own four enemies and its boss; names that occur twice fall
    // together in the set. Later entries do not add to the kept ids.
    for (std::size_t i = 0; i <= 4; ++i) first.insert(MapObjects::intOf(entry(taken, i), "name"));
    EXPECT_EQ(mapWorld()->getEnemyIds(), first);
}

TEST_F(MapServiceTest, BossUpgradesAndEliteRewritesOfLaterLevels)
{
    // Must run before the first initBattle below, since levels 44 to 82 are played from the range
    // 13 to 90 given here.
    addStages(13, 90, 3, 2, 4);
    struct Case {
        int level;
        bool upgraded;
    };
    // The upgrade does not follow from a simple lowest level: 44 has it, 62 does not, and 63 has
    // it again. The neighbours 62 and 63 pin down one edge of the rule.
    for (const Case& c : {Case{44, true}, Case{62, false}, Case{63, true}, Case{82, true}}) {
        restartBattle();
        initBattle(GAME_MODE_STAGE, c.level);
        const engine::ValueVector taken = takenEntries();
        // At least seven entries are needed, so that slots 0 to 5 can be read and one or more
        // entries remain to show that later slots are not rewritten.
        ASSERT_GT(taken.size(), 6u);
        const engine::ValueMap& boss = entry(taken, 4);
        EXPECT_EQ(MapObjects::intOf(boss, "isBoss"), 1) << c.level;
        if (c.upgraded) {
            EXPECT_EQ(MapObjects::textOf(boss, "name"), "50217") << c.level;
            EXPECT_EQ(MapObjects::intOf(boss, "formType"), 3) << c.level;
            EXPECT_EQ(MapObjects::intOf(boss, "isElite"), 1) << c.level;
        } else {
            // An elite rewrite may have drawn the boss's slot; otherwise it is the stage's boss.
            EXPECT_TRUE(MapObjects::textOf(boss, "name") == "50211" || MapObjects::intOf(boss, "isElite") == 1)
                << c.level;
        }
        // The elite rewrites take slots 0 to 5 only.
        int elites = 0;
        for (std::size_t i = 0; i < 6; ++i) elites += MapObjects::intOf(entry(taken, i), "isElite") == 1;
        // Where the rewrites land is drawn, so just a lower bound is fixed. On upgraded levels the
        // boss in slot 4 already counts as one elite.
        EXPECT_GE(elites, 1) << c.level;
        for (std::size_t i = 6; i < taken.size(); ++i) EXPECT_EQ(MapObjects::intOf(entry(taken, i), "isElite"), 0);
    }
    // The settings are read after the last case, so they show the state level 82 leaves behind.
    EXPECT_EQ(setting("bossEnemy1"), 1);
    EXPECT_EQ(setting("eliteEnemy5"), 0);
}

TEST_F(MapServiceTest, TheSawAndHeadShotModesDrawTheirEnemiesByRaceWithABossEveryNinth)
{
    // Only the head-shot segments are left, so a level that builds in full used them.
    for (const auto& file : std::filesystem::directory_iterator(packagedPath("map"))) {
        // rfind with start position 0 can match at the very beginning and nowhere else, which
        // makes this a prefix test.
        if (file.path().filename().string().rfind("add_101_", 0) == 0) std::filesystem::remove(file.path());
    }
    initBattle(GAME_MODE_HEADSHOT, 1);
    EXPECT_EQ(mapWorld()->getSegmentCount(), 6);
    EXPECT_EQ(mapWorld()->getGasSegmentCount(), 6);
    // Six segments are counted, yet no path is listed and no pool is counted: this mode keeps its
    // own segment count and draws its enemies without the stage pools.
    EXPECT_TRUE(mapWorld()->getSegmentPaths().empty());
    EXPECT_TRUE(mapWorld()->getEnemyPoolCounts().empty());
    const engine::ValueVector taken = takenEntries();
    // With fewer than nine entries the boss rule would pass without a single boss being looked at.
    ASSERT_GE(taken.size(), 9u);
    DataBaseService* database = service();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Slots count from 0, so the bosses sit at 8, 17, 26 and so on.
        const bool ninth = (i + 1) % 9 == 0;
        auto* row = dynamic_cast<EnemyInfo*>(database->findUniqueByProperty(
            EnemyInfo::CLAZZ, "id", MapObjects::intOf(entry(taken, i), "name"), nullptr, true));
        ASSERT_NE(row, nullptr) << i;
        // An entry carries just the enemy's id, so the race has to come from its database row:
        // race 1 for the bosses, race 2 for the rest.
        EXPECT_EQ(row->getRace(), ninth ? 1 : 2) << i;
        EXPECT_EQ(MapObjects::intOf(entry(taken, i), "isBoss"), ninth ? 1 : 0) << i;
    }
}

TEST_F(MapServiceTest, TheBalloonModeBuildsOnlyItsFrontAndMiddleMaps)
{
    initBattle(GAME_MODE_BALLOON, 1);
    EXPECT_TRUE(battle()->getMapBuilt());
    // With no segments there is nothing to wait for, so the queue, the pending lists and the live
    // shapes all have to be empty although the map counts as built.
    EXPECT_EQ(mapWorld()->getSegmentCount(), 0);
    EXPECT_TRUE(mapWorld()->getMonsters().empty());
    EXPECT_TRUE(mapWorld()->getPendingShapes().empty());
    EXPECT_TRUE(mapWorld()->getPendingObstacles().empty());
    EXPECT_TRUE(mapWorld()->getCollisionShapeArray()->empty());
    EXPECT_TRUE(battle()->getAddEnemys()->empty());
    EXPECT_EQ(mapWorld()->getUserPoint(), engine::Vec2(360.0f, 108.0f));
    EXPECT_NE(mapWorld()->getFrontMiddleLayer(), nullptr);
    EXPECT_NE(mapWorld()->getBackMiddleLayer(), nullptr);
}

TEST_F(MapServiceTest, BalloonEnemiesFlyInWithAtMostThreeBonusEnemiesSpacedByThreeSpawns)
{
    initBattle(GAME_MODE_BALLOON, 1);
    std::vector<bool> bonus;
    for (int i = 0; i < 300; ++i) {
        // No frame runs inside this loop, so nothing is merged into the live list. The newest
        // spawn is therefore the last added enemy, and all 300 are still there at the end.
        mapWorld()->addEnemyOnBalloonMode();
        auto* enemy = dynamic_cast<TestEnemyDouble*>(battle()->getAddEnemys()->back());
        ASSERT_NE(enemy, nullptr);
        const engine::ValueMap& placed = enemy->getDictValues();
        EXPECT_GE(MapObjects::floatOf(placed, "x"), 290.0f);
        EXPECT_LE(MapObjects::floatOf(placed, "x"), 649.0f);
        EXPECT_FLOAT_EQ(MapObjects::floatOf(placed, "y"), -200.0f);
        EXPECT_TRUE(enemy->getBalloonMove());
        EXPECT_EQ(enemy->getBalloons(), 1);
        EXPECT_EQ(enemy->getParent(), mapWorld()->getFrontGround());
        const std::string name = MapObjects::textOf(placed, "name");
        bonus.push_back(name == "400112");
        if (!bonus.back()) {
            EXPECT_TRUE(std::regex_match(name, std::regex("4011[12][123]"))) << name;
        }
    }
    EXPECT_EQ(battle()->getAddEnemys()->size(), 300u);
    int count = 0;
    // A value of -1 means that no bonus enemy has been seen yet.
    int last = -1;
    for (int i = 0; i < static_cast<int>(bonus.size()); ++i) {
        if (!bonus[i]) continue;
        ++count;
        // The interval starts at 5: the first bonus comes with the sixth spawn at the earliest.
        EXPECT_GE(i, last < 0 ? 5 : last + 4);
        last = i;
    }
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 3);
    // The service's own counter has to agree with the bonuses counted from the names.
    EXPECT_EQ(mapWorld()->getBalloonBulletNum(), count);
}

TEST_F(MapServiceTest, TheLayerTreeOfALevel)
{
    GameLayer* layer = initBattle(GAME_MODE_STAGE, 2);
    engine::Layer* root = mapWorld()->getRootLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), layer);
    EXPECT_EQ(root->getLocalZOrder(), -100);
    EXPECT_EQ(root->getPosition(), engine::Vec2::ZERO);
    engine::Layer* front = mapWorld()->getFrontLayer();
    EXPECT_EQ(front->getParent(), root);
    EXPECT_EQ(front->getLocalZOrder(), -1);
    // The layer starts 72 lower than its parent, and the service's stored map position has to
    // match it from the start.
    EXPECT_EQ(front->getPosition(), engine::Vec2(0.0f, -72.0f));
    EXPECT_EQ(mapWorld()->getMapPosition(), engine::Vec2(0.0f, -72.0f));
    engine::TMXTiledMap* ground = mapWorld()->getFrontGround();
    EXPECT_EQ(ground->getParent(), front);
    EXPECT_TRUE(ground->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(mapWorld()->getMapWidth(), 720);
    struct Middle {
        engine::Layer* container;
        int zOrder;
        float y;
        engine::TMXTiledMap* first;
        engine::TMXTiledMap* second;
    };
    // Both middle layers follow the same pattern, two copies of one map stacked in a container
    // twice as high, so one loop checks them.
    for (const Middle& m : {Middle{mapWorld()->getFrontMiddleLayer(), -2, 0.0f, mapWorld()->getFrontMiddleMap(0),
                                   mapWorld()->getFrontMiddleMap(1)},
                            Middle{mapWorld()->getBackMiddleLayer(), -3, -72.0f, mapWorld()->getBackMiddleMap(0),
                                   mapWorld()->getBackMiddleMap(1)}}) {
        ASSERT_NE(m.container, nullptr);
        EXPECT_EQ(m.container->getParent(), root);
        EXPECT_EQ(m.container->getLocalZOrder(), m.zOrder);
        const float h = m.first->getContentSize().height;
        EXPECT_EQ(m.container->getContentSize(), engine::Size(720.0f, 2 * h));
        EXPECT_EQ(m.container->getChildByTag(1), m.first);
        EXPECT_EQ(m.container->getChildByTag(2), m.second);
        // The hero faces left (x scale -1): the first copy takes the odd slot above the second.
        EXPECT_FLOAT_EQ(m.first->getPositionY(), h);
        EXPECT_FLOAT_EQ(m.second->getPositionY(), 0.0f);
    }

    engine::Node* plain = engine::Node::create();
    engine::Node* raised = engine::Node::create();
    // A node with a z order of its own keeps it, while one left at the default 0 is put at 100.
    raised->setLocalZOrder(5);
    plain->setTag(77);
    EXPECT_TRUE(mapWorld()->addChildToMap(plain));
    EXPECT_TRUE(mapWorld()->addChildToMap(raised));
    EXPECT_EQ(plain->getLocalZOrder(), 100);
    EXPECT_EQ(raised->getLocalZOrder(), 5);
    mapWorld()->removeChildToMap(77);
    EXPECT_EQ(plain->getParent(), nullptr);

    // After a full tear-down there is no ground to add to, so the add reports false. The removal
    // that follows has no expectation; it merely has to return without failing.
    battle()->destroy(true);
    EXPECT_FALSE(mapWorld()->addChildToMap(engine::Node::create()));
    mapWorld()->removeChildToMap(77);
}

TEST_F(MapServiceTest, ObstaclesEnterOnceTheyAreLessThan300AboveTheView)
{
    // The front map's name is swapped and both maps are written before initBattle, because the
    // set-up reads them.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"CrossmapInfo\" SET \"front_ground\" = 'obstacle_front' WHERE \"cross\" = 2;");
    // The heights 1651, 1652 and 1800 are chosen to sit at the entry limit. The front layer starts
    // at -72, so the first lies at 1579 in the view and enters, while the second lies at exactly
    // 1580 and waits. The unknown 7777 is low enough to be tried at once.
    writeMap("obstacle_front", MapServiceTestMaps(60)
                                   .shape(0, 72, 720, 36, 2, 0)
                                   .shape(0, 400, 720, 36, 1, 1)
                                   .role(126, 108)
                                   .obstacle(1002, 300, 1651, 1)
                                   .obstacle(1003, 300, 1652, 1)
                                   .obstacle(7777, 300, 100, 1)
                                   .obstacle(1001, 300, 1800, 2)
                                   .xml());
    // The level's segment without obstacles of its own.
    writeMap("map_1_2", MapServiceTestMaps(20).shape(0, 144, 720, 36, 2, 1).xml());
    initBattle(GAME_MODE_STAGE, 2);
    RefVector<ObstaclesBase>* placed = battle()->getObstacles();
    ASSERT_EQ(placed->size(), 1u);
    EXPECT_EQ(placed->at(0)->getObsId(), 1002);
    EXPECT_EQ(placed->at(0)->getParent(), mapWorld()->getFrontGround());
    // The obstacle nothing can make is dropped; the higher ones wait.
    EXPECT_EQ(mapWorld()->getPendingObstacles().size(), 2u);

    // Now 1652 - 220 = 1432 is below 1580 and enters, but 1800 - 220 = 1580 is still on the limit
    // and waits.
    mapWorld()->getFrontLayer()->setPositionY(-220.0f);
    mapWorld()->addObstaclesWithMap();
    ASSERT_EQ(placed->size(), 2u);
    EXPECT_EQ(placed->at(1)->getObsId(), 1003);
    // One unit further brings the last obstacle to 1579, which shows that the comparison is
    // strict.
    mapWorld()->getFrontLayer()->setPositionY(-221.0f);
    mapWorld()->addObstaclesWithMap();
    ASSERT_EQ(placed->size(), 3u);
    EXPECT_EQ(placed->at(2)->getObsId(), 1001);
    EXPECT_TRUE(mapWorld()->getPendingObstacles().empty());
}

TEST_F(MapServiceTest, ShapesComeInTurnByTurn)
{
    initBattle(GAME_MODE_STAGE, 12);
    auto highestLive = [] {
        // The floor is group 0, so -1 stands for no live shape at all.
        int highest = -1;
        for (CollisionShape* shape : *mapWorld()->getCollisionShapeArray()) highest = std::max(highest, shape->getGroup());
        return highest;
    };
    EXPECT_EQ(highestLive(), 1);
    const std::size_t pendingBefore = mapWorld()->getPendingShapes().size();
    // Shapes are let in up to one group beyond the turn, so turn 2 brings in groups 2 and 3.
    battle()->setGameTurn(2);
    mapWorld()->addCollisionShapeWithMap();
    EXPECT_EQ(highestLive(), 3);
    std::size_t madeLive = 0;
    for (CollisionShape* shape : *mapWorld()->getCollisionShapeArray()) madeLive += shape->getGroup() >= 2;
    EXPECT_GT(madeLive, 0u);
    // Each shape that went live must have left the waiting list, otherwise a later turn would make
    // it again.
    EXPECT_EQ(mapWorld()->getPendingShapes().size(), pendingBefore - madeLive);
    for (const engine::Value& waiting : mapWorld()->getPendingShapes()) {
        EXPECT_GT(MapObjects::intOf(waiting.asValueMap(), "group"), 3);
    }
    // Shapes keep their use type from the map's "type"; their own type is 0.
    int ends[4] = {};
    for (CollisionShape* shape : *mapWorld()->getCollisionShapeArray()) {
        EXPECT_EQ(shape->getType(), 0);
        if (shape->getUseType() == CollisionShape::USE_TYPE_SMALL_JUMP) ++ends[shape->getGroup()];
    }
    // The floor has one step; every section its staircase and walk end.
    EXPECT_EQ(ends[0], 1);
    for (int group = 1; group <= 3; ++group) EXPECT_GE(ends[group], 9) << group;
    EXPECT_NE(mapWorld()->getMoveEndCS(3), nullptr);
}

TEST_F(MapServiceTest, TheBonusEnemyComesOnceALevelFromLevel2WithARisingChance)
{
    initBattle(GAME_MODE_STAGE, 5);
    engine::ValueVector& queue = mapWorld()->getMonsters();
    // The set-up places an enemy itself and could have used up the level's bonus, so the flag is
    // cleared before the count starts.
    mapWorld()->setIsHaveGoldEnemy(false);
    queue.clear();
    for (int i = 0; i < 80; ++i) {
        engine::ValueMap entry;
        entry["name"] = engine::Value("401111");
        // Values other than 0 are put in on purpose, so that the reset on a bonus enemy can be
        // seen.
        entry["formType"] = engine::Value(2);
        entry["isElite"] = engine::Value(1);
        queue.emplace_back(entry);
    }
    int bonuses = 0;
    for (int i = 0; i < 80; ++i) {
        // Read before the spawn, because the spawn itself changes it.
        const int chance = mapWorld()->getGoldEnemyChance();
        mapWorld()->addEnemyWithMap();
        EnemyBaseSprite* placed = battle()->getEnemy();
        if (placed->getClassName() == "enemy_400111") {
            ++bonuses;
            // A hit sets the chance back to 50. Until then each miss adds 15, so from 50 two
            // misses give 80; once the level has had its bonus the chance stands still.
            EXPECT_EQ(mapWorld()->getGoldEnemyChance(), 50);
            EXPECT_EQ(placed->getDictValue("formType"), 0);
            EXPECT_EQ(placed->getDictValue("isElite"), 0);
        } else {
            EXPECT_EQ(mapWorld()->getGoldEnemyChance(), mapWorld()->getIsHaveGoldEnemy() ? chance : chance + 15);
        }
    }
    EXPECT_EQ(bonuses, 1);
    EXPECT_TRUE(mapWorld()->getIsHaveGoldEnemy());

    // A boss entry never becomes the bonus enemy, and level 1 draws none.
    for (int level : {5, 1}) {
        mapWorld()->setIsHaveGoldEnemy(false);
        // Changing the level number is enough here; the map stays, and the earlier loop has used
        // up the queue.
        battle()->setGameLevel(level);
        for (int i = 0; i < 80; ++i) {
            engine::ValueMap boss;
            boss["name"] = engine::Value("50111");
            boss["isBoss"] = engine::Value(1);
            queue.emplace_back(level == 1 ? engine::ValueMap{{"name", engine::Value("401111")}} : boss);
        }
        const int before = mapWorld()->getGoldEnemyChance();
        for (int i = 0; i < 80; ++i) mapWorld()->addEnemyWithMap();
        EXPECT_FALSE(mapWorld()->getIsHaveGoldEnemy()) << level;
        // Boss entries count as misses and raise the chance by 80 * 15 = 1200 without a bonus,
        // whereas at level 1 the chance is not touched.
        EXPECT_EQ(mapWorld()->getGoldEnemyChance(), level == 1 ? before : before + 80 * 15) << level;
    }
}

TEST_F(MapServiceTest, DataThatFallsShortIsSkippedWithALogLine)
{
    // These changes serve several blocks below and are made before the first battle. Moving race 1
    // to 7 leaves no row for the saw mode's bosses.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"CrossInfo\" SET \"enemyNum\" = 9 WHERE \"id\" = 4;"
                   "UPDATE \"CrossInfo\" SET \"enemyNum\" = 1000000000 WHERE \"id\" = 7;"
                   "UPDATE \"EnemyInfo\" SET \"race\" = 7 WHERE \"race\" = 1;");
    writeMap("map_1_3", MapServiceTestMaps(20).shape(0, 144, 720, 36, 2, 1).xml());
    {
        // A level map without monsters: an empty queue.
        engine::LogCapture log;
        initBattle(GAME_MODE_STAGE, 3);
        EXPECT_TRUE(log.contains("no object group \"monster\""));
        EXPECT_TRUE(mapWorld()->getMonsters().empty());
        EXPECT_EQ(battle()->getEnemy(), nullptr);
    }
    {
        // Nine enemies asked for, seven places in the level map: the queue is read within its bounds.
        engine::LogCapture log;
        restartBattle();
        initBattle(GAME_MODE_STAGE, 4);
        EXPECT_TRUE(log.contains("short of the 9 enemies"));
        // The first of the seven places went to the enemy that is already standing, which leaves
        // six.
        EXPECT_EQ(mapWorld()->getMonsters().size(), 6u);
    }
    {
        // An absurd enemy count on an odd stage: the set-up, festival draw included, works within
        // the queue its level map gives and says so once.
        engine::LogCapture log;
        restartBattle();
        initBattle(GAME_MODE_STAGE, 7);
        const auto aboutTheCount = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("1000000000") != std::string::npos;
        });
        EXPECT_EQ(aboutTheCount, 1);
        EXPECT_TRUE(log.contains("holds 10 entries, short of the 1000000000 enemies"));
        // The count falls back to what the map really holds, so anything that loops over it ends
        // after 10 steps.
        EXPECT_EQ(mapWorld()->getMonsterCount(), 10);
        EXPECT_EQ(takenEntries().size(), 10u);
    }
    {
        // No enemy of race 1: the ninth enemy of the saw mode is left out.
        engine::LogCapture log;
        restartBattle();
        initBattle(GAME_MODE_SAW, 1);
        EXPECT_TRUE(log.contains("no enemy of race 1"));
        for (const engine::Value& waiting : mapWorld()->getMonsters()) {
            EXPECT_EQ(MapObjects::intOf(waiting.asValueMap(), "isBoss"), 0);
        }
    }
    {
        // An enemy nothing can make loses its queue entry once.
        engine::LogCapture log;
        engine::ValueVector& queue = mapWorld()->getMonsters();
        const std::size_t before = queue.size();
        // Put at the front so that the next spawn meets it first. The saw battle of the block
        // above is still running here.
        queue.insert(queue.begin(), engine::Value(engine::ValueMap{{"name", engine::Value("499999")}}));
        EnemyBaseSprite* current = battle()->getEnemy();
        mapWorld()->addEnemyWithMap();
        EXPECT_TRUE(log.contains("the enemy 499999 cannot be made"));
        // Just the bad entry is gone: the call does not go on to the next one, and the current
        // enemy stays in place.
        EXPECT_EQ(queue.size(), before);
        EXPECT_EQ(battle()->getEnemy(), current);
    }
    {
        // A segment file that is missing appends nothing.
        engine::LogCapture log;
        std::filesystem::remove(packagedPath("map/map_1_5.tmx"));
        restartBattle();
        initBattle(GAME_MODE_STAGE, 5);
        EXPECT_TRUE(log.contains("map/map_1_5.tmx cannot be loaded"));
        EXPECT_EQ(mapWorld()->getSegmentCount(), 0);
        // With nothing appended, the ground is the front map alone.
        EXPECT_FLOAT_EQ(mapWorld()->getFrontGround()->getContentSize().height, 720.0f);
    }
    {
        // A level map with no place after its boss: the first walk-on drops the boss, and says so.
        MapServiceTestMaps map(20);
        map.shape(0, 144, 720, 36, 2, 1);
        // All five places name the same ordinary enemy; the boss 50111 in the last slot comes from
        // the set-up. One enemy is placed at once, so four entries wait, the boss last.
        for (int group = 1; group <= 5; ++group) map.monster("401111", 486, 100.0f * group, group);
        writeMap("map_1_6", map.xml());
        engine::LogCapture log;
        restartBattle();
        initBattle(GAME_MODE_STAGE, 6);
        ASSERT_EQ(mapWorld()->getMonsters().size(), 4u);
        // The warning belongs to the moment the boss is dropped, not to the set-up, so it must be
        // absent until reloadEnemy runs.
        EXPECT_FALSE(log.contains("will not come"));
        mapWorld()->reloadEnemy();
        EXPECT_TRUE(log.contains("the enemy queue moves on past its last place: the boss 50111 will not come"));
        for (const engine::Value& waiting : mapWorld()->getMonsters()) {
            EXPECT_EQ(MapObjects::intOf(waiting.asValueMap(), "isBoss"), 0);
        }
    }
}

TEST_F(MapServiceTest, WhatATearDownKeepsAndWhatOnlyAFullOneForgets)
{
    initBattle(GAME_MODE_STAGE, 12);
    mapWorld()->move(-1.0f);
    const int chance = mapWorld()->getGoldEnemyChance();
    const std::size_t paths = mapWorld()->getSegmentPaths().size();
    // The interval starts at 5 in a battle, so 2 is a value that a reset would visibly overwrite.
    mapWorld()->setBlloonBulletInterval(2);
    // A partial tear-down empties what belongs to the running fight, such as the queue, live
    // shapes and enemy ids, but keeps the level row, the ground and the pending shapes.
    mapWorld()->destroy(false);
    EXPECT_NE(mapWorld()->getCrossInfo(), nullptr);
    EXPECT_NE(mapWorld()->getFrontGround(), nullptr);
    EXPECT_FALSE(mapWorld()->getPendingShapes().empty());
    EXPECT_TRUE(mapWorld()->getMonsters().empty());
    EXPECT_TRUE(mapWorld()->getCollisionShapeArray()->empty());
    EXPECT_TRUE(mapWorld()->getEnemyIds().empty());
    EXPECT_EQ(mapWorld()->getMaxGroup(), 1);
    EXPECT_EQ(mapWorld()->getMonsterCount(), 0);
    // The root is taken out of the scene while the service still holds it.
    EXPECT_EQ(mapWorld()->getRootLayer()->getParent(), nullptr);
    mapWorld()->destroy(true);
    EXPECT_EQ(mapWorld()->getCrossInfo(), nullptr);
    EXPECT_EQ(mapWorld()->getFrontGround(), nullptr);
    EXPECT_TRUE(mapWorld()->getPendingShapes().empty());
    EXPECT_EQ(mapWorld()->getColorIndex(), 1);
    // Chance, segment paths and bonus interval outlive even the full tear-down, so code that
    // starts another level cannot count on finding them reset.
    EXPECT_EQ(mapWorld()->getGoldEnemyChance(), chance);
    EXPECT_EQ(mapWorld()->getSegmentPaths().size(), paths);
    EXPECT_EQ(mapWorld()->getBlloonBulletInterval(), 2);
}

TEST_F(MapServiceTest, TheColourIndexComesFromTheChapterAndCrossTypes)
{
    initBattle(GAME_MODE_STAGE, 7);
    // Neither 4 nor the 3 below equals the 1 left by a full tear-down, so both values must come
    // from the level that was set up.
    EXPECT_EQ(mapWorld()->getColorIndex(), 4);
    restartBattle();
    initBattle(GAME_MODE_STAGE, 3);
    EXPECT_EQ(mapWorld()->getColorIndex(), 3);
}

TEST_F(MapServiceTest, TheDeathEffectShowsForASecondWhereAnEnemyDied)
{
    // The skeleton has to be known before initBattle, which builds the effect. Ten frames at a
    // rate of 10 last one second, and playTimes 0 repeats without end, so the animation would not
    // stop by itself.
    ASSERT_NE(skeleton::Factory::getInstance()->parseSkeletonData(
                  R"({"name": "siwnag", "frameRate": 10, "armature": [{"name": "siwnag", "bone": [{"name": "root"}],
                      "animation": [{"name": "wait_1_1", "duration": 10, "playTimes": 0}]}]})",
                  "siwnag"),
              nullptr);
    initBattle(GAME_MODE_STAGE, 2);
    skeleton::Armature* arm = mapWorld()->getDeadArm();
    ASSERT_NE(arm, nullptr);
    engine::Node* display = DragonBoneManager::getInstance()->getDisplay(arm);
    EXPECT_EQ(display->getParent(), mapWorld()->getFrontGround());
    EXPECT_EQ(display->getTag(), MapService::kDeadArmTag);
    EXPECT_EQ(display->getLocalZOrder(), 2000);
    EXPECT_FALSE(display->isVisible());
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(arm), DragonBoneManager::CLOCK_ROLE);
    runFrames(1);
    // No new display is made: the hidden one from the set-up is moved to the spot and shown.
    mapWorld()->addDeadArm(engine::Vec2(300, 400));
    EXPECT_TRUE(display->isVisible());
    EXPECT_EQ(display->getPosition(), engine::Vec2(300, 400));
    // The effect must last through 59 frames and be gone by the 61st, which leaves a frame of room
    // around the one-second mark.
    runFrames(59);
    EXPECT_TRUE(display->isVisible());
    runFrames(2);
    EXPECT_FALSE(display->isVisible());
    // When its time is over the display is parked far outside the map, ready for the next death.
    EXPECT_EQ(display->getPosition(), engine::Vec2(-1000, -1000));
}
