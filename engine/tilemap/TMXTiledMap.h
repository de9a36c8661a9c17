#pragma once

#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TMXLayer;
class TMXMapInfo;
class TMXObjectGroup;
class TMXTilesetInfo;

// A TMX tile map as a node: content size = map size × tile size (map units), anchor (0, 0), one
// TMXLayer child per tile layer in file order (local z-order = its index), and the map's object
// groups, y turned upwards (see TMXMapInfo for the file support and the object keys).
//
// Typical use: TMXTiledMap::create("map/map_1_1.tmx"), then getObjectGroup("collisionShape")
// ->getObjects() and each object's "x", "y", "width", "height" with asFloat and "group", "type"
// with asInt. Engine thread only.
class TMXTiledMap : public Node {
public:
    // Reads the file through FileUtils (search paths). Autoreleased, or null with one log line
    // when the file is missing or not a readable map.
    static TMXTiledMap* create(const std::string& tmxFile);
    // From text (see TMXMapInfo::createWithXML).
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& resourcePath);
    // From an already read map (retained). Null for null.
    static TMXTiledMap* createWithMapInfo(TMXMapInfo* mapInfo);
    ~TMXTiledMap() override;

    // In tiles.
    const Size& getMapSize() const;
    // In map units.
    const Size& getTileSize() const;
    const std::string& getMapOrientation() const;
    const ValueMap& getProperties() const;
    // The property, or Value::Null when absent.
    const Value& getProperty(const std::string& propertyName) const;

    // Not retained for the caller; null when there is none of that name (not logged). Layers are
    // looked up among the children, so a removed layer is not found.
    TMXLayer* getLayer(const std::string& layerName) const;
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    // In file order; held by the map.
    const std::vector<TMXObjectGroup*>& getObjectGroups() const;
    const std::vector<TMXTilesetInfo*>& getTilesets() const;
    // The tile's custom properties (a ValueMap), or Value::Null.
    const Value& getPropertiesForGID(uint32_t gid) const;
    // The map as read; held by the map.
    TMXMapInfo* getMapInfo() const { return _mapInfo; }

private:
    TMXTiledMap() = default;
    void buildWithMapInfo(TMXMapInfo* mapInfo);

    TMXMapInfo* _mapInfo = nullptr;
};

} // namespace engine
