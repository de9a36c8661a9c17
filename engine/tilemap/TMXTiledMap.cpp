/*
 * Builds a node tree from a parsed map: the creation functions all lead to createWithMapInfo,
 * which retains the map info and adds a child for each of its layers. Map-wide questions are then
 * forwarded to that info, whereas layers are searched for among the live children.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) { return createWithMapInfo(TMXMapInfo::create(tmxFile)); }

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& resourcePath)
{
    return createWithMapInfo(TMXMapInfo::createWithXML(xml, resourcePath));
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(TMXMapInfo* mapInfo)
{
    // Passes a failed read on as null. The constructor is private and this is the one place that
    // calls it, so the getters can use _mapInfo without a check.
    if (!mapInfo) return nullptr;
    auto* map = new TMXTiledMap();
    map->buildWithMapInfo(mapInfo);
    map->autorelease();
    return map;
}

TMXTiledMap::~TMXTiledMap() { safeRelease(_mapInfo); }

void TMXTiledMap::buildWithMapInfo(TMXMapInfo* mapInfo)
{
    // The getters hand out references into the info, so it must live as long as the map does.
    assignRetained(_mapInfo, mapInfo);
    setContentSize(mapInfo->getMapSizeInPixels());
    int index = 0;
    for (const TMXLayerInfo* info : mapInfo->getLayers()) {
        addChild(TMXLayer::create(info, mapInfo->getTileSize()), index++);
    }
}

const Size& TMXTiledMap::getMapSize() const { return _mapInfo->getMapSize(); }
const Size& TMXTiledMap::getTileSize() const { return _mapInfo->getTileSize(); }
const std::string& TMXTiledMap::getMapOrientation() const { return _mapInfo->getOrientation(); }
const ValueMap& TMXTiledMap::getProperties() const { return _mapInfo->getProperties(); }

const Value& TMXTiledMap::getProperty(const std::string& propertyName) const
{
    const ValueMap& properties = _mapInfo->getProperties();
    auto it = properties.find(propertyName);
    // Refers to the stored entry or to the shared null value, so no copy is made.
    return it == properties.end() ? Value::Null : it->second;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const
{
    for (Node* child : getChildren()) {
        // The cast skips children that are not tile layers. With duplicate names the first match
        // in child order wins.
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == layerName) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const
{
    return _mapInfo->getObjectGroup(groupName);
}

const std::vector<TMXObjectGroup*>& TMXTiledMap::getObjectGroups() const { return _mapInfo->getObjectGroups(); }
const std::vector<TMXTilesetInfo*>& TMXTiledMap::getTilesets() const { return _mapInfo->getTilesets(); }
const Value& TMXTiledMap::getPropertiesForGID(uint32_t gid) const { return _mapInfo->getPropertiesForGID(gid); }

} // namespace engine
