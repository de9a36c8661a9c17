#pragma once

#include "Service/Game/BattleLayer.h"
#include "Trigger/CollisionShape.h"
#include "Util/RefVector.h"

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <map>
#include <set>
#include <string>

class CrossInfo;
class CrossmapInfo;
class EnemyBaseSprite;
class ModelList;
class RoleBaseSprite;
class TriggerInfo;

namespace engine {
class Layer;
class Node;
class TMXTiledMap;
} // namespace engine

namespace skeleton {
class Armature;
}

// The battle's map world: builds the tower of tile maps of a level (a front map with appended
// segments, and two repeating middle layers), keeps the queue of enemies that will appear and the
// obstacles and collision shapes not yet placed, places them when their time comes, scrolls the
// tower after the hero, and answers the sprites' position and collision questions.
//
// Every battle sprite is a child of the front map (addChildToMap) and lives in front-map
// coordinates; its screen position is its map position plus getMapPosition().
//
// Singleton, created on first use and never destroyed (resetForTest excepted); engine thread only.
// Nodes, shapes and records handed out are borrowed (held by the map world).
class MapService : public engine::Ref {
public:
    // The view, in map units.
    static constexpr float kViewWidth = 720.0f;
    static constexpr float kViewHeight = 1280.0f;
    // Successive segments overlap by this much.
    static constexpr float kSegmentOverlap = 36.0f;
    // A segment is appended once the top of the front map comes below this screen height.
    static constexpr float kAppendBelow = 1780.0f;
    // The screen height the view brings the hero to.
    static constexpr float kHeroScreenY = 540.0f;
    // Scroll speed limit, units per frame of 1/60 s.
    static constexpr float kMaxScrollSpeed = 3.0f;
    // One frame of 1/60 s in single precision.
    static constexpr float kFrameSeconds = 0.016666668f;
    // The front container's start position below the view's bottom.
    static constexpr float kFrontLayerY = -72.0f;
    // Segments appended by a stage or mode set-up.
    static constexpr int kSetUpSegments = 6;
    // The last level that plays one fixed level map.
    static constexpr int kLastLevelMapLevel = 11;
    static constexpr int kBonusEnemyId = 400111;
    static constexpr const char* kBalloonBonusEnemyId = "400112";
    static constexpr int kDeadArmTag = 1111;

    // The shake of the view by kind: duration and strength.
    struct ShakeKind {
        float duration;
        float strength;
    };

    static MapService* getInstance();
    // Drops the instance and everything it holds. Tests only.
    static void resetForTest();
    ~MapService() override;

    // ---- Level building -------------------------------------------------------------------
    // The stage (retained) and its map rows; null clears both.
    void setCrossInfo(CrossInfo* info);
    CrossInfo* getCrossInfo() const { return crossInfo; }
    // Builds a level of mode 1 on `layer` (not retained). False, with one log line, when the set-up
    // could not build the front map (no stage, no map row, a missing or badly named file).
    bool initMapData(GameLayer* layer);
    // Builds a level of mode 2, 3 or 4; false as initMapData.
    bool initMapDataModeGas(GameLayer* layer);
    // Each appends one segment above the front map; the file name appended, or "" when none was.
    std::string addNormalMap();
    std::string addSpecialMap();
    std::string addGasMap();
    // Rewrites of the enemy queue (bounds-checked: entries the queue lacks are skipped).
    void randomEliteEnemy(engine::ValueVector& queue);
    void randomBossEnemy(engine::ValueVector& queue);
    void changeDuanwuEnemy(engine::ValueVector& queue);
    // Places the first enemy of the queue; an entry whose enemy cannot be made is dropped.
    void addEnemyWithMap();
    // Moves the identities of the queue on by one place.
    void reloadEnemy();
    void addEnemyOnBalloonMode();
    // Stocks the enemy pool with the wanted counts, then places the next enemy.
    void delayAddEnemy(float dt);
    // Places the pending obstacles that have come within 300 above the view.
    void addObstaclesWithMap();
    // Places the obstacles of a middle map (borrowed) as its children.
    void addObstaclesWithMidMap(engine::TMXTiledMap* map);
    // Tears the level down; `full` also forgets the stage and the front map.
    void destroy(bool full);
    // Registers a trigger for each of the stage's trigger rows and each "trigger" object of the
    // front map (a TriggerInfo filled from the object's "TriggerInfo.<column>" properties, kept
    // under its "name", else its "id"). No set-up calls it.
    void registerCrossTrigger();
    // Takes those triggers out of the registry again and forgets the map's.
    void removeCrossTrigger();
    // The map trigger of that name (borrowed), or null.
    TriggerInfo* findMapTriggerByName(const std::string& name) const;
    // Adds `node` (retained by the front map) to the front map, at local z-order 100 when it has 0.
    // False without a front map.
    bool addChildToMap(engine::Node* node);
    void removeChildToMap(int tag);
    bool addChildToFrontMiddle(engine::Node* node);
    bool addChildToBackMiddle(engine::Node* node);
    // Entry `nowMapNum` of the stage's map rows (borrowed), or null.
    CrossmapInfo* getCurCrossMapInfo() const;

    // ---- Scrolling, shapes and queries ----------------------------------------------------
    // One scroll of dt seconds (-1: a single full step); appends a segment when the top of the
    // front map comes below 1780; drops shapes that left the bottom of the screen.
    void move(float dt);
    void updateTMXLayer();
    // Turns the pending shapes of groups up to game turn + 1 into live shapes.
    void addCollisionShapeWithMap();
    // Borrowed results, or null.
    CollisionShape* collisionRectAndBaseShap_fix(const engine::Rect& box, int group) const;
    CollisionShape* collisionRectAndBaseShap_bullet(const engine::Rect& box, int group) const;
    CollisionShape* collisionRectX(const engine::Rect& box, int group) const;
    CollisionShape* getMoveEndCS(int group) const;
    bool collisionCheckShape(const engine::Rect& box, CollisionShape* shape, int group) const;
    // Landing of the hero and of an enemy (both borrowed) on the shapes of their groups.
    void collisionShapeAddRole(RoleBaseSprite* role);
    void collisionShapeAddEnemy(EnemyBaseSprite* enemy);
    // A stand point on the next platform by kind 1 to 4; (0, 0) when there is none.
    engine::Vec2 getRandomPosition(int kind) const;
    engine::Vec2 getNextTurnPoint() const;
    engine::Vec2 getNextTurnEndPoint() const;
    bool isInVisibleRange(const engine::Rect& box, bool wide) const;
    engine::Vec2 getMapPosition() const;
    engine::Vec2 getRealPositionInFrontLayer(const engine::Vec2& point) const;
    engine::Vec2 getViewPositionInFrontLayer(const engine::Vec2& point) const;
    engine::Vec2 getPositionInFrontGround(const engine::Vec2& point) const;
    engine::Size getFrontGroundSize() const;
    float getMaxMapPositionX() const;
    // Shakes the map's root by kind (0 to 2, other kinds the strongest). Nothing before a set-up.
    void runShakeAction(int kind);
    static ShakeKind shakeKind(int kind);
    void addDeadArm(const engine::Vec2& point);
    // (chapter type - 1) x 3 + cross type of the stage; 1 without a stage.
    int getColorIndex() const;
    // The battle's revival hook: a revival leaves the map as it stands (the view, the shapes and the
    // queue carry on), so there is nothing to do here.
    void relive() {}

    // Camera helpers (nothing calls them).
    void cameraMove(float) {}
    void mapCameraScale(float, const engine::Vec2&) {}
    void cameraScale(float) {}
    void setAimPoint(const engine::Vec2&) {}
    void hideAimPoint() {}
    void setCameraMoveX(float x);
    void setCameraMoveY(float y);
    void setCameraMoveAdd(const engine::Vec2& step);
    void setCameraReverse();
    void setCameraToLocal();
    void removeStop();
    float getCameraScale() const { return cameraScaleValue; }
    const engine::Vec2& getCameraTarget() const { return cameraTarget; }

    // ---- Accessors ------------------------------------------------------------------------
    const engine::ValueVector& getEnemyMapInfoArray() const { return enemyMapInfoArray; }
    void setEnemyMapInfoArray(const engine::ValueVector& value) { enemyMapInfoArray = value; }
    RefVector<CollisionShape>* getCollisionShapeArray() { return &collisionShapeArray; }
    int getMapWidth() const { return mapWidth; }
    float getMapScale() const { return mapScale; }
    const engine::Vec2& getUserPoint() const { return userPoint; }
    bool getMapEndX() const { return mapEndX; }
    bool getMapEndY() const { return mapEndY; }
    ModelList* getCrossMapInfos() const { return crossMapInfos; }
    bool getIsCameraMove() const { return isCameraMove; }
    void setIsCameraMove(bool value) { isCameraMove = value; }
    float getBattleAdjustScaleY() const { return battleAdjustScaleY; }
    void setBattleAdjustScaleY(float value) { battleAdjustScaleY = value; }
    bool getCameraMoveLimitXLeft() const { return cameraMoveLimitXLeft; }
    void setCameraMoveLimitXLeft(bool value) { cameraMoveLimitXLeft = value; }
    bool getCameraMoveLimitXRight() const { return cameraMoveLimitXRight; }
    void setCameraMoveLimitXRight(bool value) { cameraMoveLimitXRight = value; }
    bool getCameraMoveLimitYTop() const { return cameraMoveLimitYTop; }
    void setCameraMoveLimitYTop(bool value) { cameraMoveLimitYTop = value; }
    bool getCameraMoveLimitYDown() const { return cameraMoveLimitYDown; }
    void setCameraMoveLimitYDown(bool value) { cameraMoveLimitYDown = value; }
    int getNowMapNum() const { return nowMapNum; }
    void setNowMapNum(int value) { nowMapNum = value; }
    bool getIsHaveGoldEnemy() const { return isHaveGoldEnemy; }
    void setIsHaveGoldEnemy(bool value) { isHaveGoldEnemy = value; }
    int getBalloonBulletNum() const { return balloonBulletNum; }
    void setBalloonBulletNum(int value) { balloonBulletNum = value; }
    int getBlloonBulletInterval() const { return blloonBulletInterval; }
    void setBlloonBulletInterval(int value) { blloonBulletInterval = value; }

    // Read-outs of the level's state (borrowed), for the controller, the host and tests.
    engine::Layer* getRootLayer() const { return rootLayer; }
    engine::Layer* getFrontLayer() const { return frontLayer; }
    engine::Layer* getFrontMiddleLayer() const { return frontMiddleLayer; }
    engine::Layer* getBackMiddleLayer() const { return backMiddleLayer; }
    engine::TMXTiledMap* getFrontGround() const { return frontGround; }
    engine::TMXTiledMap* getFrontMiddleMap(int copy) const;
    engine::TMXTiledMap* getBackMiddleMap(int copy) const;
    skeleton::Armature* getDeadArm() const { return deadArm; }
    engine::ValueVector& getMonsters() { return monsters; }
    const engine::ValueVector& getPendingObstacles() const { return pendingObstacles; }
    const engine::ValueVector& getPendingShapes() const { return pendingShapes; }
    const std::set<int>& getEnemyIds() const { return enemyIds; }
    const std::map<std::string, int>& getEnemyPoolCounts() const { return enemyPoolCounts; }
    const std::vector<std::string>& getSegmentPaths() const { return segmentPaths; }
    float getScrollSpeed() const { return scrollSpeed; }
    int getMaxGroup() const { return maxGroup; }
    int getMonsterCount() const { return monsterCount; }
    int getGasSegmentCount() const { return gasSegmentCount; }
    int getGoldEnemyChance() const { return goldEnemyChance; }
    int getEnemyNum() const { return enemyNum; }
    // Segments appended since the last set-up began.
    int getSegmentCount() const { return segmentCount; }

private:
    friend class MapLevelBuilder;
    friend class MapScroller;

    MapService();

    void placeEnemy(int id, const engine::ValueMap& entry);
    void releaseLevelNodes();
    void resetCamera();


    engine::ValueVector enemyMapInfoArray;
    RefVector<CollisionShape> collisionShapeArray;
    int mapWidth = 0;
    float mapScale = 1.0f;
    engine::Vec2 userPoint;
    bool mapEndX = false;
    bool mapEndY = false;
    ModelList* crossMapInfos = nullptr; // retained
    bool isCameraMove = false;
    float battleAdjustScaleY = 1.0f;
    float cameraScaleValue = 1.0f;
    bool cameraMoveLimitXLeft = false;
    bool cameraMoveLimitXRight = false;
    bool cameraMoveLimitYTop = false;
    bool cameraMoveLimitYDown = false;
    engine::Vec2 cameraTarget;
    engine::Vec2 cameraSavedPoint;
    GameLayer* gameLayer = nullptr;
    // The layer tree; each node is retained here while the level stands.
    engine::Layer* frontMiddleLayer = nullptr;
    engine::Layer* backMiddleLayer = nullptr;
    engine::Layer* frontLayer = nullptr;
    engine::Layer* rootLayer = nullptr;
    engine::TMXTiledMap* frontMiddleMaps[2] = {nullptr, nullptr};
    engine::TMXTiledMap* backMiddleMaps[2] = {nullptr, nullptr};
    engine::TMXTiledMap* frontGround = nullptr;
    int nowMapNum = 0;
    std::set<int> enemyIds;
    engine::ValueVector monsters;
    engine::ValueVector pendingObstacles;
    engine::ValueVector pendingShapes;
    std::map<std::string, TriggerInfo*> mapTriggers; // one reference each
    std::map<std::string, int> enemyPoolCounts;
    CrossInfo* crossInfo = nullptr; // retained
    std::vector<std::string> segmentPaths;
    float scrollSpeed = 0.0f;
    int gasSegmentCount = 0;
    int maxGroup = 1;
    int monsterCount = 0;
    int enemyNum = 4;
    int goldEnemyChance = 10;
    bool isHaveGoldEnemy = false;
    skeleton::Armature* deadArm = nullptr; // retained
    int balloonBulletNum = 0;
    int blloonBulletInterval = 5;
    int segmentCount = 0;
};
