/*
 * Builds a scene node from parsed layer data, copying what it needs, and then answers tile,
 * position and property lookups from that copy.
 */
#include "engine/tilemap/TMXLayer.h"

#include "engine/tilemap/TMXLayerInfo.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo* info, const Size& mapTileSize)
{
    if (!info) return nullptr;
    auto* layer = new TMXLayer();
    layer->_layerName = info->name;
    layer->_layerSize = info->layerSize;
    layer->_mapTileSize = mapTileSize;
    layer->_tiles = info->tiles;
    layer->_properties = info->properties;
    layer->setName(info->name);
    layer->setVisible(info->visible);
    layer->setOpacity(info->opacity);
    layer->setPosition(info->offset);
    layer->setContentSize(Size(info->layerSize.width * mapTileSize.width, info->layerSize.height * mapTileSize.height));
    layer->autorelease();
    return layer;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const
{
    const auto x = static_cast<long>(tileCoordinate.x);
    const auto y = static_cast<long>(tileCoordinate.y);
    const auto width = static_cast<long>(_layerSize.width);
    const auto height = static_cast<long>(_layerSize.height);
    uint32_t gid = 0;
    // Tiles lie row by row, so with width 10 the tile (3, 2) is at index 2 * 10 + 3 = 23. Outside
    // the layer gid stays 0, which also makes the flags 0.
    if (x >= 0 && y >= 0 && x < width && y < height) gid = _tiles[static_cast<std::size_t>(y * width + x)];
    if (flags) *flags = gid & kFlagsMask;
    return gid & kTileGidMask;
}

Vec2 TMXLayer::getPositionAt(const Vec2& tileCoordinate) const
{
    // Row 0 is the top row in TMX but the highest in y-up space: with 10 rows of 32 units it gives
    // y = (10 - 0 - 1) * 32 = 288.
    return Vec2(tileCoordinate.x * _mapTileSize.width, (_layerSize.height - tileCoordinate.y - 1.0f) * _mapTileSize.height);
}

const Value& TMXLayer::getProperty(const std::string& propertyName) const
{
    auto it = _properties.find(propertyName);
    return it == _properties.end() ? Value::Null : it->second;
}

} // namespace engine
