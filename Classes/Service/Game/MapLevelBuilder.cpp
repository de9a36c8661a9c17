/*
 * Sets up a level inside MapService: the node tree, the pending shapes and obstacles, and the
 * enemy queue. Both set-up calls start with beginSetUp, then build the middle layers and the front
 * map, read its objects and, except in balloon mode, append segments and call addEnemyWithMap once
 * the queue is filled. A segment adder chooses a file, lets appendSegment shift its shapes and
 * obstacles, and hands its monsters to a take method, which names and queues them. The height of
 * frontGround, maxGroup and monsterCount carry over from one segment to the next.
 */
#include "Service/Game/MapLevelBuilder.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelList.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapEnemyRules.h"
#include "Service/Game/MapObjects.h"
#include "Service/Game/MapService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kShapeGroup = "collisionShape";
const char* const kMonsterGroup = "monster";
const char* const kObstacleGroup = "obstacles";
const char* const kRoleGroup = "role";
const engine::Vec2 kHiddenPoint(-1000.0f, -1000.0f);

BattleService* battle()
{
    return BattleService::getInstance();
}

// Formats may hold fewer than three "%d", because printf-style functions ignore surplus arguments;
// callers fill the unused places with zeros. A result longer than 63 characters is cut.
std::string formatted(const char* format, int a, int b, int c)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

int enemyIdOf(const engine::ValueMap& entry)
{
    return MapObjects::intOf(entry, "name");
}

} // namespace

bool MapLevelBuilder::initMapData(GameLayer* layer)
{
    // A new root layer is in place before the map row is checked, so a false return still leaves
    // one attached to a given battle layer.
    beginSetUp(layer);
    CrossmapInfo* row = map.crossInfo ? map.getCurCrossMapInfo() : nullptr;
    if (!row) {
        ENGINE_TRACE("the stage %d has no map row %d: the level is not built", map.crossInfo ? map.crossInfo->getId() : 0,
                     map.nowMapNum);
        return false;
    }
    // A missing middle map does not stop the level. Only the front map is required, since segments
    // are appended to it.
    buildMiddleLayer(row->getFrontMiddleMap(), map.frontMiddleLayer, map.frontMiddleMaps, 0.0f, -2);
    buildMiddleLayer(row->getBackMiddleMap(), map.backMiddleLayer, map.backMiddleMaps, MapService::kFrontLayerY, -3);
    if (!buildFrontLayer(row->getFrontGround())) return false;
    readFrontObjects(true);
    const int level = battle()->getGameLevel();
    if (level > MapService::kLastLevelMapLevel) {
        for (int i = 0; i < MapService::kSetUpSegments; ++i) addNormalMap();
    } else {
        addSpecialMap();
    }
    // These calls take the queue before loadLevelEnemies reads it. Textures are loaded for the
    // names found at that moment, so a later rename would not be covered by that load.
    for (int i = 0; i < MapEnemyRules::eliteRewriteCount(level); ++i) map.randomEliteEnemy(map.monsters);
    if (level > 40) map.randomBossEnemy(map.monsters);
    map.changeDuanwuEnemy(map.monsters);
    loadLevelEnemies();
    map.addEnemyWithMap();
    buildDeadArm(false);
    map.blloonBulletInterval = 5;
    return true;
}

bool MapLevelBuilder::initMapDataModeGas(GameLayer* layer)
{
    beginSetUp(layer);
    const int mode = battle()->getGameMode();
    std::string front;
    std::string back;
    if (mode == GAME_MODE_BALLOON) {
        auto* row = map.crossMapInfos ? dynamic_cast<CrossmapInfo*>(map.crossMapInfos->at(0)) : nullptr;
        if (row) {
            front = row->getFrontMiddleMap();
            back = row->getBackMiddleMap();
        } else {
            ENGINE_TRACE("the stage %d has no map row: the balloon level has no middle maps",
                         map.crossInfo ? map.crossInfo->getId() : 0);
        }
    } else {
        const int kind = mode == GAME_MODE_HEADSHOT ? 102 : 101;
        front = formatted("zg_%d_1", kind, 0, 0);
        back = formatted("bg_%d_1", kind, 0, 0);
    }
    buildMiddleLayer(front, map.frontMiddleLayer, map.frontMiddleMaps, 0.0f, -2);
    buildMiddleLayer(back, map.backMiddleLayer, map.backMiddleMaps, MapService::kFrontLayerY, -3);
    if (mode == GAME_MODE_BALLOON) {
        if (!buildFrontLayer("balloon_1_1")) return false;
        // A balloon level has no shapes, obstacles or queue: its enemies fly in.
        readHeroPoint();
        // readFrontObjects would replace these lists but is not called in this mode, so entries
        // already in them are removed by hand.
        map.pendingShapes.clear();
        map.pendingObstacles.clear();
        return true;
    }
    if (!buildFrontLayer("base_1_1")) return false;
    readFrontObjects(false);
    for (int i = 0; i < MapService::kSetUpSegments; ++i) addGasMap();
    for (const engine::Value& entry : map.monsters) map.enemyIds.insert(enemyIdOf(entry.asValueMap()));
    for (const int id : map.enemyIds) EnemyBaseSprite::loadTex(id);
    for (auto& count : map.enemyPoolCounts) count.second = 1;
    EnemyBaseSprite::initPool(map.enemyPoolCounts);
    map.addEnemyWithMap();
    buildDeadArm(true);
    return true;
}

void MapLevelBuilder::beginSetUp(GameLayer* layer)
{
    // Runs before the node fields are overwritten: they hold retained nodes, and a pointer
    // replaced without a release would leak its node.
    map.releaseLevelNodes();
    map.gameLayer = layer;
    map.segmentCount = 0;
    map.rootLayer = engine::Layer::create();
    map.rootLayer->retain();
    map.rootLayer->setPosition(engine::Vec2::ZERO);
    if (layer) {
        layer->addObjToMapNode(map.rootLayer);
    } else {
        ENGINE_TRACE("the map is built without a battle layer");
    }
}

// Stacks two copies of one map: with a height of 1280 they sit at 0 and 1280 in a container 2560
// high. Both are loaded before anything is stored, so on failure container and copies, which are
// fields of the map world passed by reference, keep their values. On success the container and
// both maps are left retained.
bool MapLevelBuilder::buildMiddleLayer(const std::string& mapName, engine::Layer*& container,
                                       engine::TMXTiledMap* (&copies)[2], float y, int zOrder)
{
    if (mapName.empty()) return false;
    engine::TMXTiledMap* first = MapObjects::loadNamedMap(mapName, "middle");
    engine::TMXTiledMap* second = first ? MapObjects::loadNamedMap(mapName, "middle") : nullptr;
    if (!second) return false;
    map.addObstaclesWithMidMap(first);
    map.addObstaclesWithMidMap(second);
    const engine::Size size = first->getContentSize();
    container = engine::Layer::create();
    container->retain();
    container->setPosition(0.0f, y);
    container->setContentSize(engine::Size(size.width, size.height * 2.0f));
    first->setPosition(0.0f, 0.0f);
    second->setPosition(0.0f, size.height);
    container->addChild(first, 0, 1);
    container->addChild(second, 0, 2);
    copies[0] = first;
    copies[1] = second;
    first->retain();
    second->retain();
    map.rootLayer->addChild(container, zOrder);
    return true;
}

bool MapLevelBuilder::buildFrontLayer(const std::string& mapName)
{
    engine::TMXTiledMap* loaded = MapObjects::loadNamedMap(mapName, "front");
    if (!loaded) {
        ENGINE_TRACE("no front map \"%s\": the level is not built", mapName.c_str());
        return false;
    }
    engine::assignRetained(map.frontGround, loaded);
    // Places the map by its lower left corner whatever its anchor, so the content size that
    // appendSegment enlarges does not shift it.
    map.frontGround->setIgnoreAnchorPointForPosition(true);
    map.mapWidth = static_cast<int>(map.frontGround->getContentSize().width);
    map.frontLayer = engine::Layer::create();
    map.frontLayer->retain();
    map.frontLayer->setPosition(0.0f, MapService::kFrontLayerY);
    map.frontLayer->setAnchorPoint(engine::Vec2::ZERO);
    map.frontLayer->addChild(map.frontGround);
    map.rootLayer->addChild(map.frontLayer, -1);
    return true;
}

// Starts both pending lists afresh from the front map, so it must run before the first segment is
// appended; run later, it would drop the shapes and obstacles of the segments. Obstacles are
// optional, and their absence is not logged.
void MapLevelBuilder::readFrontObjects(bool withEnemyNum)
{
    map.collisionShapeArray.clear();
    map.pendingShapes = MapObjects::objectsOf(map.frontGround, kShapeGroup, true);
    readHeroPoint();
    map.pendingObstacles = MapObjects::objectsOf(map.frontGround, kObstacleGroup, false);
    if (withEnemyNum && map.crossInfo) map.enemyNum = map.crossInfo->getEnemyNum();
}

void MapLevelBuilder::readHeroPoint()
{
    // The last "role" object wins.
    for (const engine::Value& role : MapObjects::objectsOf(map.frontGround, kRoleGroup, true)) {
        const engine::ValueMap& object = role.asValueMap();
        map.userPoint = engine::Vec2(MapObjects::floatOf(object, "x"), MapObjects::floatOf(object, "y"));
    }
}

void MapLevelBuilder::loadLevelEnemies()
{
    // The boss sits at index enemyNum, so the range includes it: with enemyNum 20, indices 0 to 20
    // are read. A negative number is raised to 0 first, since the cast to an unsigned type would
    // turn it into a huge index. A short queue is read as far as it goes.
    const std::size_t last = static_cast<std::size_t>(std::max(map.enemyNum, 0));
    if (map.monsters.size() <= last) {
        ENGINE_TRACE("the enemy queue holds %zu entries, short of the %d enemies and the boss of the stage",
                     map.monsters.size(), map.enemyNum);
    }
    for (std::size_t i = 0; i <= last && i < map.monsters.size(); ++i) map.enemyIds.insert(enemyIdOf(map.monsters[i].asValueMap()));
    for (const int id : map.enemyIds) EnemyBaseSprite::loadTex(id);
    for (auto& count : map.enemyPoolCounts) count.second = 1;
}

void MapLevelBuilder::buildDeadArm(bool play)
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* armature = bones->buildArmature("siwnag");
    engine::Node* display = armature ? bones->getDisplay(armature) : nullptr;
    if (!display) {
        ENGINE_TRACE("the death effect \"siwnag\" is not loaded; deaths show none");
        return;
    }
    engine::assignRetained(map.deadArm, armature);
    display->setLocalZOrder(2000);
    display->setPosition(kHiddenPoint);
    display->setVisible(false);
    display->setTag(MapService::kDeadArmTag);
    map.addChildToMap(display);
    bones->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    if (play) armature->getAnimation()->play("wait_1_1", -1);
}

// ---------------------------------------------------------------------------------------------
// Segments

std::string MapLevelBuilder::addNormalMap()
{
    if (!map.crossInfo) return "";
    const int level = battle()->getGameLevel();
    float a = 0.0f;
    float b = 0.0f;
    MapEnemyRules::kindLimits(level, true, a, b);
    const int kind = MapEnemyRules::drawKind(a, b);
    const int variant = UtilMath::getRandNumber(16, 1);
    // Chapter 2, kind 1 and variant 5 give "map/add_2_1_5.tmx"; variants run from 1 to 15.
    const std::string file = formatted("map/add_%d_%d_%d.tmx", map.crossInfo->getChapterType(), kind, variant);
    map.segmentPaths.push_back(file);
    float offset = 0.0f;
    int groupOffset = 0;
    engine::ValueVector found;
    if (!appendSegment(file, offset, groupOffset, found)) return "";
    takeStageMonsters(found, offset, true);
    battle()->setEnemyNum(map.enemyNum);
    return file;
}

std::string MapLevelBuilder::addSpecialMap()
{
    if (!map.crossInfo) return "";
    const std::string file = formatted("map/map_1_%d.tmx", battle()->getGameLevel(), 0, 0);
    map.segmentPaths.push_back(file);
    float offset = 0.0f;
    int groupOffset = 0;
    engine::ValueVector found;
    if (!appendSegment(file, offset, groupOffset, found)) return "";
    takeStageMonsters(found, offset, false);
    battle()->setEnemyNum(map.enemyNum);
    return file;
}

std::string MapLevelBuilder::addGasMap()
{
    float a = 0.0f;
    float b = 0.0f;
    // With fewer than 50 segments appended the limits are 60 and 40, and kind 3 cannot come up.
    // From 50 they are 59 and 39.5, so draws 99 and 100 give it.
    MapEnemyRules::kindLimits(map.gasSegmentCount, false, a, b);
    const int kind = MapEnemyRules::drawKind(a, b);
    const int variant = UtilMath::getRandNumber(16, 1);
    const std::string file = formatted("map/add_10%d_%d_%d.tmx", battle()->getGameMode() - 1, kind, variant);
    float offset = 0.0f;
    int groupOffset = 0;
    engine::ValueVector found;
    if (!appendSegment(file, offset, groupOffset, found)) return "";
    takeGasMonsters(found, offset, groupOffset);
    // Counted only after a successful append, so a file that fails to load does not move the kind
    // limits.
    ++map.gasSegmentCount;
    return file;
}

// Only the objects and the height of the segment are used; the loaded map is not added to the node
// tree here. Its monsters go back unshifted, and the take methods apply the offset to them.
bool MapLevelBuilder::appendSegment(const std::string& file, float& offset, int& groupOffset,
                                    engine::ValueVector& segmentMonsters)
{
    if (!map.frontGround) {
        ENGINE_TRACE("no front map to append %s to", file.c_str());
        return false;
    }
    engine::TMXTiledMap* segment = MapObjects::loadMapFile(file);
    if (!segment) return false;
    const engine::Size front = map.frontGround->getContentSize();
    // With a front height of 1000, a segment height of 600 and an overlap of 10, offset is 990 and
    // the new height 1590. The offset must come from the height before it grows, or the objects
    // would land too high.
    offset = front.height - MapService::kSegmentOverlap;
    map.frontGround->setContentSize(
        engine::Size(front.width, front.height + segment->getContentSize().height - MapService::kSegmentOverlap));
    // Copied before the loop raises maxGroup, so one shift applies to the whole segment: with
    // maxGroup 7, groups 1 to 3 become 8 to 10, and the next segment shifts by 10. Obstacles do
    // not raise it.
    groupOffset = map.maxGroup;
    for (engine::Value& shape : MapObjects::objectsOf(segment, kShapeGroup, true)) {
        engine::ValueMap& object = shape.asValueMap();
        MapObjects::offsetY(object, offset);
        MapObjects::offsetGroup(object, groupOffset);
        map.maxGroup = std::max(map.maxGroup, MapObjects::intOf(object, "group"));
        map.pendingShapes.push_back(std::move(shape));
    }
    for (engine::Value& obstacle : MapObjects::objectsOf(segment, kObstacleGroup, false)) {
        engine::ValueMap& object = obstacle.asValueMap();
        MapObjects::offsetY(object, offset);
        MapObjects::offsetGroup(object, groupOffset);
        map.pendingObstacles.push_back(std::move(obstacle));
    }
    segmentMonsters = MapObjects::objectsOf(segment, kMonsterGroup, true);
    ++map.segmentCount;
    return true;
}

void MapLevelBuilder::takeStageMonsters(engine::ValueVector& segmentMonsters, float offset, bool countPool)
{
    // Position decides which monster becomes the boss, so the segment is ordered by group first;
    // the stable sort keeps file order within a group.
    std::stable_sort(segmentMonsters.begin(), segmentMonsters.end(), [](const engine::Value& a, const engine::Value& b) {
        return MapObjects::intOf(a.asValueMap(), "group") < MapObjects::intOf(b.asValueMap(), "group");
    });
    for (engine::Value& monster : segmentMonsters) {
        engine::ValueMap& object = monster.asValueMap();
        // monsterCount still excludes this monster: with enemyNum 20 the 21st becomes the boss,
        // and those after it get ordinary ids again.
        if (map.monsterCount == map.enemyNum) {
            object["name"] = engine::Value(std::to_string(map.crossInfo->getBossId()));
            object["isBoss"] = engine::Value(1);
        } else {
            const int second = UtilMath::getRandNumber(3, 1);
            const int third = UtilMath::getRandNumber(4, 1);
            object["name"] = engine::Value(MapEnemyRules::composeEnemyId(map.crossInfo->getChapterType(), 1, second, third));
        }
        MapObjects::offsetY(object, offset);
        ++map.monsterCount;
        // Has to precede the move below, after which object refers into a moved-from value.
        if (countPool) map.enemyPoolCounts[EnemyBaseSprite::getClassNameById(enemyIdOf(object))] += 1;
        map.monsters.push_back(std::move(monster));
    }
}

void MapLevelBuilder::takeGasMonsters(engine::ValueVector& segmentMonsters, float offset, int groupOffset)
{
    for (engine::Value& monster : segmentMonsters) {
        engine::ValueMap& object = monster.asValueMap();
        // Counted from 1 and before the candidates are checked, so an enemy left out still uses up
        // its number: 9 and 18 stay the boss places whatever was skipped.
        const int count = ++map.monsterCount;
        // Every ninth enemy of a level is a boss (race 1); the others are of race 2.
        const int race = count % 9 > 0 ? 2 : 1;
        ModelList* candidates = RoleDao::getInstance()->getEnemyByRace(race);
        if (candidates->empty()) {
            ENGINE_TRACE("no enemy of race %d: a segment enemy is left out", race);
            continue;
        }
        const int pick = UtilMath::getRandNumber(static_cast<int>(candidates->size()), 0);
        auto* row = dynamic_cast<EnemyInfo*>(candidates->at(static_cast<std::size_t>(pick)));
        object["name"] = engine::Value(std::to_string(row ? row->getId() : 0));
        MapObjects::offsetY(object, offset);
        // The same shift that the shapes of this segment received, so monsters and shapes keep
        // their common group numbers.
        MapObjects::offsetGroup(object, groupOffset);
        if (count % 9 == 0) object["isBoss"] = engine::Value(1);
        map.monsters.push_back(std::move(monster));
    }
}

