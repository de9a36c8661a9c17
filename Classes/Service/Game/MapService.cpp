/*
 * Holds the state of one battle map and feeds it into play: queued enemies, pending obstacles and
 * pending shapes wait as value entries until a call turns them into live objects under the front
 * map or in the shape list. Building, scrolling, queue rewriting and shape searches are handed to
 * helper classes, while this class owns the nodes and lists they work on. The game turn links the
 * parts: shapes go live by group up to turn + 1, the hero meets shapes of the current turn and
 * enemies those of the next. Position queries convert between front-map and container coordinates
 * through the camera scale, the map scale and the front map's anchor. Tear-down runs through
 * destroy, which unregisters triggers while the stage that lists them is still held.
 */
#include "Service/Game/MapService.h"

#include "Dao/CrossDao.h"
#include "Dao/DictionaryDao.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/ModelList.h"
#include "Model/TriggerInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapEnemyRules.h"
#include "Service/Game/MapObjects.h"
#include "Service/Game/MapLevelBuilder.h"
#include "Service/Game/MapScroller.h"
#include "Service/Game/MapShapeQueries.h"
#include "Service/Game/Shake.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerService.h"
#include "Util/UtilMath.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Returns a reference to the pointer itself, so getInstance can fill the slot and resetForTest can
// empty it.
MapService*& instanceSlot()
{
    static MapService* service = nullptr;
    return service;
}

const char* const kObstacleGroup = "obstacles";
// Pending obstacles enter once they are less than this far above the top of the view.
const float kObstacleLead = 300.0f;
// Parking place for the dead arm's display while it is not shown.
const engine::Vec2 kHiddenPoint(-1000.0f, -1000.0f);

BattleService* battle()
{
    return BattleService::getInstance();
}

int enemyIdOf(const engine::ValueMap& entry)
{
    return MapObjects::intOf(entry, "name");
}

} // namespace

MapService* MapService::getInstance()
{
    MapService*& service = instanceSlot();
    if (!service) service = new MapService();
    return service;
}

void MapService::resetForTest()
{
    MapService*& service = instanceSlot();
    MapService* old = service;
    // The slot is emptied before the release, so a getInstance call made during the tear-down
    // cannot hand out the dying object.
    service = nullptr;
    if (old) old->release();
}

MapService::MapService() = default;

MapService::~MapService()
{
    // destroy(true) drops the stage, the map rows and the front map; the containers and middle
    // copies are released only by the call after it.
    destroy(true);
    releaseLevelNodes();
}

// ---------------------------------------------------------------------------------------------
// The stage

void MapService::setCrossInfo(CrossInfo* info)
{
    engine::assignRetained(crossInfo, info);
    // The rows are looked up anew with each stage, so crossMapInfos cannot belong to a different
    // stage than crossInfo.
    ModelList* rows = info ? CrossDao::getInstance()->getCrossmapInfoByIndex(info->getId()) : nullptr;
    engine::assignRetained(crossMapInfos, rows);
}

CrossmapInfo* MapService::getCurCrossMapInfo() const
{
    // The index is signed and settable from outside; a negative one would become a huge number in
    // the cast below.
    if (!crossMapInfos || nowMapNum < 0) return nullptr;
    return dynamic_cast<CrossmapInfo*>(crossMapInfos->at(static_cast<std::size_t>(nowMapNum)));
}

// ---------------------------------------------------------------------------------------------
// Level building

bool MapService::initMapData(GameLayer* layer)
{
    // The builder is a temporary that works on this object's fields, so nothing built is lost when
    // it goes out of scope.
    return MapLevelBuilder(*this).initMapData(layer);
}

bool MapService::initMapDataModeGas(GameLayer* layer)
{
    return MapLevelBuilder(*this).initMapDataModeGas(layer);
}

std::string MapService::addNormalMap()
{
    return MapLevelBuilder(*this).addNormalMap();
}

std::string MapService::addSpecialMap()
{
    return MapLevelBuilder(*this).addSpecialMap();
}

std::string MapService::addGasMap()
{
    return MapLevelBuilder(*this).addGasMap();
}

// ---------------------------------------------------------------------------------------------
// Rewrites of the queue

void MapService::randomEliteEnemy(engine::ValueVector& queue)
{
    // Without a stage there is no chapter type to choose by, so the queue stays as it is.
    if (crossInfo) MapEnemyRules::randomElite(queue, battle()->getGameLevel(), crossInfo->getChapterType());
}

void MapService::randomBossEnemy(engine::ValueVector& queue)
{
    if (crossInfo) MapEnemyRules::randomBoss(queue, battle()->getGameLevel(), crossInfo->getChapterType(), enemyNum);
}

void MapService::changeDuanwuEnemy(engine::ValueVector& queue)
{
    // Needs both a stage and a positive festival day; otherwise the queue is untouched.
    if (crossInfo && battle()->getDuanwuDay() > 0) MapEnemyRules::festival(queue, crossInfo->getId(), enemyNum);
}

// ---------------------------------------------------------------------------------------------
// Placing enemies and obstacles

void MapService::addEnemyWithMap()
{
    if (monsters.empty()) return;
    // A copy, because the original is erased from the queue before the enemy is placed and the
    // bonus case edits its fields.
    engine::ValueMap entry = monsters.front().asValueMap();
    int id = enemyIdOf(entry);
    BattleService* controller = battle();
    if (controller->getGameMode() == GAME_MODE_STAGE && !isHaveGoldEnemy && controller->getGameLevel() > 1) {
        const int r = UtilMath::getRandNumber(1000, 0);
        // The roll is compared with a chance that starts at 10 and grows by 15 with each miss: 10,
        // 25, 40 and so on. A boss entry is never replaced, but it raises the chance like any
        // other miss. After a hit the flag stops further rolls until it is cleared, and the chance
        // restarts at 50.
        if (r < goldEnemyChance && MapObjects::intOf(entry, "isBoss") == 0) {
            entry["formType"] = engine::Value(0);
            entry["isElite"] = engine::Value(0);
            entry["moveType"] = engine::Value(0);
            goldEnemyChance = 50;
            isHaveGoldEnemy = true;
            // The entry keeps its queued "name"; the new id reaches placeEnemy only as a separate
            // argument.
            id = kBonusEnemyId;
        } else {
            goldEnemyChance += 15;
        }
    }
    // Erased before placing, so an entry whose enemy cannot be made does not block the ones behind
    // it.
    monsters.erase(monsters.begin());
    placeEnemy(id, entry);
}

void MapService::placeEnemy(int id, const engine::ValueMap& entry)
{
    // The textures for this id are requested before the sprite is created from it.
    EnemyBaseSprite::loadTex(id);
    EnemyBaseSprite* enemy = EnemyBaseSprite::create(id, entry);
    if (!enemy) {
        ENGINE_TRACE("the enemy %d cannot be made: its queue entry is dropped", id);
        return;
    }
    const engine::Vec2 point(MapObjects::floatOf(entry, "x"), MapObjects::floatOf(entry, "y"));
    enemy->setCampType(SpriteBase::CAMP_ENEMY);
    enemy->setPosition(point);
    // The origin records the same starting point as the position.
    enemy->setOrigin(point);
    BattleService* controller = battle();
    controller->setEnemy(enemy);
    controller->getAddEnemys()->pushBack(enemy);
    addChildToMap(enemy);
    // Reported last, once the enemy has its position, is known to the battle and has been offered
    // to the front map.
    enemy->reportPlaced();
}

void MapService::reloadEnemy()
{
    // Moving on drops the identity of the last place; in a stage the level ends only with its boss.
    if (!monsters.empty() && battle()->getGameMode() == GAME_MODE_STAGE) {
        const engine::Value& last = monsters.back();
        if (last.getType() == engine::Value::Type::MAP && MapObjects::intOf(last.asValueMap(), "isBoss") != 0) {
            ENGINE_TRACE("the enemy queue moves on past its last place: the boss %d will not come",
                         enemyIdOf(last.asValueMap()));
        }
    }
    // The check above only writes a trace; the queue moves on in every mode, whether or not the
    // last entry is a boss.
    MapEnemyRules::reloadQueue(monsters);
}

// Makes one enemy below the map's origin, at an x between 290 and 650. Unlike placeEnemy it does
// not call setEnemy, and it leaves the position to create, which gets x and y in the entry.
void MapService::addEnemyOnBalloonMode()
{
    engine::ValueMap entry;
    entry["x"] = engine::Value(static_cast<float>(UtilMath::getRandNumber(650, 290)));
    entry["y"] = engine::Value(-200.0f);
    const int chapter = crossInfo ? crossInfo->getChapterType() : 0;
    const int second = UtilMath::getRandNumber(3, 1);
    const int third = UtilMath::getRandNumber(4, 1);
    std::string id = MapEnemyRules::composeEnemyId(chapter, 1, second, third);
    // Counts down on every call, also when no bonus comes. From 5, the sixth call is the first to
    // reach -1 and allow a bonus; after one, the reset to 3 makes it the fourth call.
    --blloonBulletInterval;
    const float p = static_cast<float>(UtilMath::getRandNumber(100, 0));
    // The count is tested before it is raised, so at most three bonuses come until
    // balloonBulletNum is set back, as destroy does.
    if (p < DictionaryDao::getInstance()->findInfoFloatValue("balloonRandomEnemyProbability") && balloonBulletNum <= 2 &&
        blloonBulletInterval < 0) {
        ++balloonBulletNum;
        id = kBalloonBonusEnemyId;
        blloonBulletInterval = 3;
    }
    entry["name"] = engine::Value(id);
    // The id is read back from the entry, so the composed and the bonus id take the same path from
    // text to number.
    EnemyBaseSprite* enemy = EnemyBaseSprite::create(enemyIdOf(entry), entry);
    if (!enemy) {
        ENGINE_TRACE("the balloon enemy %s cannot be made", id.c_str());
        return;
    }
    enemy->setCampType(SpriteBase::CAMP_ENEMY);
    battle()->getAddEnemys()->pushBack(enemy);
    enemy->setBalloonMove(true);
    addChildToMap(enemy);
    enemy->addBalloon();
    enemy->reportPlaced();
}

void MapService::delayAddEnemy(float)
{
    // The pool is stocked first so that the enemy placed next can already draw on it.
    EnemyBaseSprite::initPool(enemyPoolCounts);
    addEnemyWithMap();
}

void MapService::addObstaclesWithMap()
{
    if (!frontLayer) return;
    const float frontY = frontLayer->getPositionY();
    engine::ValueVector waiting;
    engine::ValueVector entering;
    for (engine::Value& entry : pendingObstacles) {
        // With the container at -1000, an obstacle at y 2500 gives 1200 and enters, while one at
        // 2600 gives 1300 and waits.
        const bool near = MapObjects::floatOf(entry.asValueMap(), "y") + frontY - kObstacleLead < kViewHeight;
        (near ? entering : waiting).push_back(std::move(entry));
    }
    // The waiting list is put back before anything is created, so pendingObstacles holds no
    // moved-out entries while obstacles are made. Their order is kept.
    pendingObstacles = std::move(waiting);
    for (const engine::Value& entry : entering) {
        const engine::ValueMap& object = entry.asValueMap();
        ObstaclesBase* obstacle = ObstaclesBase::create(MapObjects::intOf(object, "name"), object);
        // An obstacle that cannot be made is dropped, since its entry has already left the pending
        // list.
        if (!obstacle) continue;
        battle()->getObstacles()->pushBack(obstacle);
        obstacle->playSpecialAnimation();
        addChildToMap(obstacle);
    }
}

void MapService::addObstaclesWithMidMap(engine::TMXTiledMap* map)
{
    // All objects are placed at once, whatever the view shows, because a middle map moves as a
    // whole and repeats.
    for (const engine::Value& entry : MapObjects::objectsOf(map, kObstacleGroup, false)) {
        const engine::ValueMap& object = entry.asValueMap();
        ObstaclesBase* obstacle = ObstaclesBase::create(MapObjects::intOf(object, "name"), object);
        if (!obstacle) continue;
        map->addChild(obstacle);
        // A decoration belongs to its middle map alone: it is in no battle list and never goes
        // back to the pool, so the map's reference is its only one.
        obstacle->release();
    }
}

// ---------------------------------------------------------------------------------------------
// Tear-down

void MapService::destroy(bool full)
{
    enemyIds.clear();
    enemyPoolCounts.clear();
    if (deadArm) {
        // The manager lets go of the armature first, while the reference held here still keeps the
        // pointer valid.
        DragonBoneManager::getInstance()->releaseDragonBone("", deadArm);
        engine::safeRelease(deadArm);
    }
    // This only takes the tree off its parent; the layers stay retained until releaseLevelNodes.
    if (rootLayer) rootLayer->removeFromParent();
    collisionShapeArray.clear();
    pendingObstacles.clear();
    monsters.clear();
    resetCamera();
    maxGroup = 1;
    gasSegmentCount = 0;
    monsterCount = 0;
    isHaveGoldEnemy = false;
    balloonBulletNum = 0;
    // Has to come before crossInfo is released below, because it walks the stage's trigger rows to
    // find what to unregister.
    removeCrossTrigger();
    if (!full) return;
    pendingShapes.clear();
    engine::safeRelease(crossMapInfos);
    nowMapNum = 0;
    mapEndX = false;
    mapEndY = false;
    // With no front map, a later move returns at once and addChildToMap answers false.
    engine::safeRelease(frontGround);
    engine::safeRelease(crossInfo);
}

// Drops the references to the layer tree, inner nodes before the root. The front map is not among
// them, since destroy(true) releases it.
void MapService::releaseLevelNodes()
{
    if (rootLayer) rootLayer->removeFromParent();
    for (engine::TMXTiledMap*& copy : frontMiddleMaps) engine::safeRelease(copy);
    for (engine::TMXTiledMap*& copy : backMiddleMaps) engine::safeRelease(copy);
    engine::safeRelease(frontMiddleLayer);
    engine::safeRelease(backMiddleLayer);
    engine::safeRelease(frontLayer);
    engine::safeRelease(rootLayer);
}

void MapService::resetCamera()
{
    isCameraMove = false;
    battleAdjustScaleY = 1.0f;
    // At camera scale 1 the anchor terms in the position conversions vanish, leaving only
    // mapScale.
    cameraScaleValue = 1.0f;
    cameraMoveLimitXLeft = false;
    cameraMoveLimitXRight = false;
    cameraMoveLimitYTop = false;
    cameraMoveLimitYDown = false;
    cameraTarget = engine::Vec2::ZERO;
    cameraSavedPoint = engine::Vec2::ZERO;
}

void MapService::registerCrossTrigger()
{
    TriggerService* registry = TriggerService::getInstance();
    if (crossInfo) {
        for (TriggerInfo* row : crossInfo->getTiggers()) {
            // Rows with id 0 are passed over here and in removeCrossTrigger; the two tests must
            // stay alike.
            if (row && row->getId() != 0) registry->registerTrigger(Trigger::create(row));
        }
    }
    for (engine::Value& object : MapObjects::objectsOf(frontGround, "trigger", false)) {
        engine::ValueMap& properties = object.asValueMap();
        // The prototype serves only to call getObjectWithMapInfo, so it is released as soon as the
        // row has been read.
        TriggerInfo* prototype = TriggerInfo::createInstance("");
        auto* row = dynamic_cast<TriggerInfo*>(prototype->getObjectWithMapInfo(properties));
        prototype->release();
        if (!row) continue;
        std::string key = MapObjects::textOf(properties, "name");
        // Objects with neither name nor id share the empty key, so only the last of them stays
        // registered.
        if (key.empty()) key = MapObjects::textOf(properties, "id");
        // A later object of the same key takes its place.
        auto found = mapTriggers.find(key);
        if (found != mapTriggers.end()) {
            // The registry is told first, while the row it is asked to remove is still alive.
            registry->removeTrigger(found->second);
            found->second->release();
            mapTriggers.erase(found);
        }
        // This is the reference mapTriggers owns; it is given back on replacement above or in
        // removeCrossTrigger.
        row->retain();
        mapTriggers[key] = row;
        registry->registerTrigger(Trigger::create(row));
    }
}

void MapService::removeCrossTrigger()
{
    // Nothing to take out of a registry that was never built.
    TriggerService* registry = TriggerService::hasInstance() ? TriggerService::getInstance() : nullptr;
    if (registry && crossInfo) {
        for (TriggerInfo* row : crossInfo->getTiggers()) {
            if (row && row->getId() != 0) registry->removeTrigger(row);
        }
    }
    // The map's references are released even without a registry, or the rows would leak.
    for (auto& entry : mapTriggers) {
        if (registry) registry->removeTrigger(entry.second);
        entry.second->release();
    }
    mapTriggers.clear();
}

TriggerInfo* MapService::findMapTriggerByName(const std::string& name) const
{
    // An object without a name is stored under its id, so the id finds it here.
    const auto found = mapTriggers.find(name);
    return found == mapTriggers.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------
// Children of the map

bool MapService::addChildToMap(engine::Node* node)
{
    if (!frontGround || !node) return false;
    // A z-order of 0 counts as unset, so a node cannot ask for 0 itself; any other value, negative
    // ones included, is kept.
    if (node->getLocalZOrder() == 0) {
        frontGround->addChild(node, 100);
    } else {
        frontGround->addChild(node, node->getLocalZOrder());
    }
    return true;
}

void MapService::removeChildToMap(int tag)
{
    if (frontGround) frontGround->removeChildByTag(tag, true);
}

bool MapService::addChildToFrontMiddle(engine::Node* node)
{
    if (!node || !frontMiddleLayer) return false;
    // The node joins the container, not one of its map copies, so it scrolls at 0.6 of the front
    // speed and does not jump when the copies are re-seated. Its own z-order is replaced by 1.
    frontMiddleLayer->addChild(node, 1);
    return true;
}

bool MapService::addChildToBackMiddle(engine::Node* node)
{
    if (!node || !backMiddleLayer) return false;
    backMiddleLayer->addChild(node, 1);
    return true;
}

engine::TMXTiledMap* MapService::getFrontMiddleMap(int copy) const
{
    return copy >= 0 && copy < 2 ? frontMiddleMaps[copy] : nullptr;
}

engine::TMXTiledMap* MapService::getBackMiddleMap(int copy) const
{
    return copy >= 0 && copy < 2 ? backMiddleMaps[copy] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void MapService::move(float dt)
{
    MapScroller(*this).move(dt);
}

void MapService::updateTMXLayer()
{
    MapScroller(*this).updateTMXLayer();
}

// Has to run again after the turn advances, or the shapes of the next group stay pending.
void MapService::addCollisionShapeWithMap()
{
    const int turn = battle()->getGameTurn();
    engine::ValueVector waiting;
    for (engine::Value& entry : pendingShapes) {
        const engine::ValueMap& object = entry.asValueMap();
        const int group = MapObjects::intOf(object, "group");
        // At turn 3, groups up to 4 go live and group 5 waits.
        if (group > turn + 1) {
            waiting.push_back(std::move(entry));
            continue;
        }
        collisionShapeArray.pushBack(new CollisionShape(
            MapObjects::intOf(object, "id"), MapObjects::floatOf(object, "x"), MapObjects::floatOf(object, "y"),
            MapObjects::floatOf(object, "width"), MapObjects::floatOf(object, "height"), 0, group,
            MapObjects::intOf(object, "type")));
    }
    pendingShapes = std::move(waiting);
}

// ---------------------------------------------------------------------------------------------
// Queries

CollisionShape* MapService::collisionRectAndBaseShap_fix(const engine::Rect& box, int group) const
{
    return MapShapeQueries::landing(collisionShapeArray, box, group);
}

CollisionShape* MapService::collisionRectAndBaseShap_bullet(const engine::Rect& box, int group) const
{
    return MapShapeQueries::bullet(collisionShapeArray, box, group);
}

CollisionShape* MapService::collisionRectX(const engine::Rect& box, int group) const
{
    return MapShapeQueries::side(collisionShapeArray, box, group);
}

CollisionShape* MapService::getMoveEndCS(int group) const
{
    return MapShapeQueries::walkEnd(collisionShapeArray, group);
}

bool MapService::collisionCheckShape(const engine::Rect& box, CollisionShape* shape, int group) const
{
    return MapShapeQueries::check(box, shape, group);
}

void MapService::collisionShapeAddRole(RoleBaseSprite* role)
{
    RoleBaseSprite* hero = battle()->getUserRole();
    // The state tested is the battle hero's, while the box and the jumps belong to the role passed
    // in.
    if (!role || !hero || hero->getRoleState() != SpriteBase::ROLE_STATE_MOVE) return;
    const int turn = battle()->getGameTurn();
    const engine::Rect box = role->getShapeBoundingBox();
    // Hits are gathered before any jump, so a jump that changes the live shape list cannot disturb
    // the scan.
    RefVector<CollisionShape> met;
    for (CollisionShape* shape : collisionShapeArray) {
        if (shape->getGroup() == turn && box.intersectsRect(shape->getBoundingBox())) met.pushBack(shape);
    }
    for (CollisionShape* shape : met) role->jump(shape);
}

void MapService::collisionShapeAddEnemy(EnemyBaseSprite* enemy)
{
    if (!enemy) return;
    // Enemies stand one group ahead of the hero: at turn 3 the hero meets group 3 and an enemy
    // group 4.
    const int group = battle()->getGameTurn() + 1;
    const engine::Rect box = enemy->getBoundingBox();
    RefVector<CollisionShape> met;
    for (CollisionShape* shape : collisionShapeArray) {
        // Shapes whose use type is 0 or less do not stop an enemy; the hero's check has no such
        // test.
        if (shape->getUseType() > 0 && shape->getGroup() == group && box.intersectsRect(shape->getBoundingBox())) {
            met.pushBack(shape);
        }
    }
    for (CollisionShape* shape : met) enemy->jump(shape);
}

engine::Vec2 MapService::getRandomPosition(int kind) const
{
    const std::vector<CollisionShape*> sorted =
        MapShapeQueries::groupByHeight(collisionShapeArray, battle()->getGameTurn() + 1);
    RoleBaseSprite* role = battle()->getUserRole();
    // Only a scale of exactly 1 counts as facing right here, and a missing hero does not.
    const bool facingRight = role && role->getScaleX() == 1.0f;
    engine::Vec2 point;
    if (!MapShapeQueries::standPoint(sorted, kind, facingRight, point)) return engine::Vec2::ZERO;
    return point;
}

// Finds the queue entry for the coming turn, counted from the group of the hero's present target.
// A zero point means there is no hero, target or entry.
engine::Vec2 MapService::getNextTurnPoint() const
{
    RoleBaseSprite* role = battle()->getUserRole();
    EnemyBaseSprite* target = role ? role->getAttackTarget() : nullptr;
    if (!target) return engine::Vec2::ZERO;
    // At turn 5 a target of group 4 gives index 0, the front of the queue; one of group 3 gives 1.
    const int index = battle()->getGameTurn() - target->getLocalGroup() - 1;
    // The cast only satisfies entryAt's parameter type; the queue is read and not changed.
    auto& queue = const_cast<engine::ValueVector&>(monsters);
    const engine::ValueMap* entry = MapEnemyRules::entryAt(queue, index);
    if (!entry) return engine::Vec2::ZERO;
    // Fractions are cut off, so 312.7 becomes 312.
    return engine::Vec2(static_cast<float>(static_cast<int>(MapObjects::floatOf(*entry, "x"))),
                        static_cast<float>(static_cast<int>(MapObjects::floatOf(*entry, "y"))));
}

engine::Vec2 MapService::getNextTurnEndPoint() const
{
    RoleBaseSprite* role = battle()->getUserRole();
    EnemyBaseSprite* target = role ? role->getAttackTarget() : nullptr;
    if (!target) return engine::Vec2::ZERO;
    const int index = battle()->getGameTurn() - target->getLocalGroup() - 1;
    auto& queue = const_cast<engine::ValueVector&>(monsters);
    const engine::ValueMap* entry = MapEnemyRules::entryAt(queue, index);
    if (!entry) return engine::Vec2::ZERO;
    // Unlike getNextTurnPoint this keeps fractions: x 300.5 with moveByX -80 ends at 220.5. Height
    // does not change along the walk.
    return engine::Vec2(MapObjects::floatOf(*entry, "x") + MapObjects::floatOf(*entry, "moveByX"),
                        MapObjects::floatOf(*entry, "y"));
}

bool MapService::isInVisibleRange(const engine::Rect& box, bool wide) const
{
    // The window is expressed in front-map coordinates, so the box must be too. With the container
    // at (0, -1000) and scales of 1 it spans y 1000 to 2280.
    const engine::Vec2 origin = -getMapPosition() / mapScale;
    const float scaleY = mapScale * battleAdjustScaleY;
    engine::Rect window(origin.x, origin.y, kViewWidth / mapScale, kViewHeight / scaleY);
    if (wide) {
        // Half a view is added on each side; in the same example y runs from 360 to 2920 and x
        // from -360 to 1080.
        window = engine::Rect(origin.x - kViewWidth * 0.5f / mapScale, origin.y - kViewHeight * 0.5f / scaleY,
                              kViewWidth * 2.0f / mapScale, kViewHeight * 2.0f / scaleY);
    }
    return box.intersectsRect(window);
}

engine::Vec2 MapService::getMapPosition() const
{
    return frontLayer ? frontLayer->getPosition() : engine::Vec2::ZERO;
}

engine::Vec2 MapService::getViewPositionInFrontLayer(const engine::Vec2& point) const
{
    if (!frontGround) return point;
    const engine::Size size = frontGround->getContentSize();
    const engine::Vec2 anchor = frontGround->getAnchorPoint();
    const float c = cameraScaleValue;
    // Scaling leaves the anchor point fixed. For width 720, anchor 0.5 and camera scale 0.5, x 100
    // maps to 180 + 50 = 230.
    return engine::Vec2(size.width * anchor.x * (1.0f - c) + c * point.x,
                        size.height * anchor.y * (1.0f - c) + c * point.y);
}

engine::Vec2 MapService::getRealPositionInFrontLayer(const engine::Vec2& point) const
{
    // The result is in the container's parent units, which is why MapScroller can subtract it from
    // a screen height.
    return getViewPositionInFrontLayer(point) * mapScale;
}

// Inverse of getRealPositionInFrontLayer: with map scale 1, the 230 of that example gives (230 -
// 180) / 0.5 = 100. Neither scale may be zero.
engine::Vec2 MapService::getPositionInFrontGround(const engine::Vec2& point) const
{
    if (!frontGround) return point;
    const engine::Size size = frontGround->getContentSize();
    const engine::Vec2 anchor = frontGround->getAnchorPoint();
    const float c = cameraScaleValue;
    return engine::Vec2((point.x / mapScale - size.width * anchor.x * (1.0f - c)) / c,
                        (point.y / mapScale - size.height * anchor.y * (1.0f - c)) / c);
}

engine::Size MapService::getFrontGroundSize() const
{
    return frontGround ? frontGround->getContentSize() : engine::Size();
}

float MapService::getMaxMapPositionX() const
{
    return frontGround ? frontGround->getPositionX() + frontGround->getContentSize().width : 0.0f;
}

MapService::ShakeKind MapService::shakeKind(int kind)
{
    switch (kind) {
    case 0:
        return {0.1f, 2.0f};
    case 1:
        return {0.15f, 3.0f};
    case 2:
        return {0.2f, 4.0f};
    // Negative kinds land here as well as those above 2.
    default:
        return {0.25f, 5.0f};
    }
}

void MapService::runShakeAction(int kind)
{
    if (!gameLayer || !rootLayer) return;
    const ShakeKind shake = shakeKind(kind);
    rootLayer->stopAllActions();
    // A shake stopped midway may leave the root displaced, so it is put back before the next one
    // starts; otherwise offsets could add up.
    rootLayer->setPosition(engine::Vec2::ZERO);
    rootLayer->runAction(Shake::create(shake.duration, shake.strength, SHAKE_BOTH));
}

void MapService::addDeadArm(const engine::Vec2& point)
{
    engine::Node* display = deadArm ? DragonBoneManager::getInstance()->getDisplay(deadArm) : nullptr;
    if (!display) return;
    display->setVisible(true);
    display->setPosition(point);
    deadArm->getAnimation()->play("wait_1_1", -1);
    // The sequence runs on the display it captures, and parks and hides it after one second.
    display->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                engine::CallFunc::create([display] {
                                                    display->setPosition(kHiddenPoint);
                                                    display->setVisible(false);
                                                }),
                                                nullptr));
}

int MapService::getColorIndex() const
{
    if (!crossInfo) return 1;
    // Three indices per chapter type: chapter type 2 with cross type 3 gives 6.
    return (crossInfo->getChapterType() - 1) * 3 + crossInfo->getCrossType();
}

// ---------------------------------------------------------------------------------------------
// Camera helpers

void MapService::setCameraMoveX(float x)
{
    isCameraMove = true;
    cameraTarget.x = x;
    RoleBaseSprite* role = battle()->getUserRole();
    // A zero coordinate is taken as unset, as resetCamera leaves it, and filled from the hero so
    // the target does not lie at the map's edge.
    if (cameraTarget.y == 0.0f && role) cameraTarget.y = role->getPositionY();
}

void MapService::setCameraMoveY(float y)
{
    isCameraMove = true;
    cameraTarget.y = y;
    RoleBaseSprite* role = battle()->getUserRole();
    if (cameraTarget.x == 0.0f && role) cameraTarget.x = role->getPositionX();
}

void MapService::setCameraMoveAdd(const engine::Vec2& step)
{
    // One blocked axis rejects the whole step: at the left limit, a step of (-1, 5) does not move
    // the target up either.
    if ((cameraMoveLimitXLeft && step.x < 0.0f) || (cameraMoveLimitXRight && step.x > 0.0f) ||
        (cameraMoveLimitYTop && step.y > 0.0f) || (cameraMoveLimitYDown && step.y < 0.0f)) {
        return;
    }
    // Steps count threefold and the target has a floor: from (700, 400), a step of (-40, 10) gives
    // x 580, raised to 612, and y 430.
    cameraTarget = engine::Vec2(std::max(cameraTarget.x + 3.0f * step.x, 612.0f),
                                std::max(cameraTarget.y + 3.0f * step.y, 395.0f));
}

void MapService::setCameraReverse()
{
    RoleBaseSprite* role = battle()->getUserRole();
    if (!role) return;
    // The hero's position is saved as well as aimed at, so setCameraToLocal can return here after
    // the target has moved on.
    cameraSavedPoint = role->getPosition();
    cameraTarget = role->getPosition();
}

void MapService::setCameraToLocal()
{
    cameraTarget = cameraSavedPoint;
}

void MapService::removeStop()
{
    // With mapEndY cleared, ordinary scroll steps move the layers again.
    mapEndX = false;
    mapEndY = false;
}
