#pragma once

#include "Service/Game/BattleLayer.h"

#include "engine/base/Value.h"

#include <string>

class MapService;

namespace engine {
class Layer;
class TMXTiledMap;
} // namespace engine

// Builds the level of the map world it is made for: the layer tree on the battle layer, the
// front map with its objects, the two middle layers, the segments appended above the front map
// (their shapes, obstacles and monster objects laid into the map world's pending lists and enemy
// queue), and the death effect. Made for one call on a MapService it does not own.
class MapLevelBuilder {
public:
    explicit MapLevelBuilder(MapService& map) : map(map) {}

    // Mode 1; false (logged) when the stage, its map row or its front map is missing.
    bool initMapData(GameLayer* layer);
    // Modes 2, 3 and 4; false (logged) when the front map is missing.
    bool initMapDataModeGas(GameLayer* layer);
    // One segment each; the file appended, or "" when none was.
    std::string addNormalMap();
    std::string addSpecialMap();
    std::string addGasMap();

private:
    void beginSetUp(GameLayer* layer);
    bool buildMiddleLayer(const std::string& mapName, engine::Layer*& container, engine::TMXTiledMap* (&copies)[2],
                          float y, int zOrder);
    bool buildFrontLayer(const std::string& mapName);
    void readFrontObjects(bool withEnemyNum);
    void readHeroPoint();
    void loadLevelEnemies();
    void buildDeadArm(bool play);
    // Loads a segment, lays its shapes and obstacles above the front map and returns its offset
    // d, the group offset G and its monster objects; false (logged) when it cannot be read.
    bool appendSegment(const std::string& file, float& offset, int& groupOffset, engine::ValueVector& segmentMonsters);
    void takeStageMonsters(engine::ValueVector& segmentMonsters, float offset, bool countPool);
    void takeGasMonsters(engine::ValueVector& segmentMonsters, float offset, int groupOffset);

    MapService& map;
};
