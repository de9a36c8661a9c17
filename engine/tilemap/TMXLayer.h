#pragma once

#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TMXLayerInfo;

// A tile layer of a TMXTiledMap: a node the size of the layer (nothing is drawn) holding the
// layer's global tile ids. Tile coordinates are TMX's: column x from the left, row y from the top.
class TMXLayer : public Node {
public:
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr uint32_t kFlagsMask = 0xF0000000u;
    static constexpr uint32_t kTileGidMask = 0x0FFFFFFFu;

    // Autoreleased; `info` is read, not kept. Null when info is null.
    static TMXLayer* create(const TMXLayerInfo* info, const Size& mapTileSize);

    const std::string& getLayerName() const { return _layerName; }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    // The gid at a tile coordinate without its flip flags (stored in *flags when given); 0 for an
    // empty tile or a coordinate outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // Every gid with its flags, row by row from the top.
    const std::vector<uint32_t>& getTiles() const { return _tiles; }
    // The bottom-left corner of a tile in the layer's space (y up).
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;
    const ValueMap& getProperties() const { return _properties; }
    // The property, or Value::Null when absent.
    const Value& getProperty(const std::string& propertyName) const;

private:
    TMXLayer() = default;

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    std::vector<uint32_t> _tiles;
    ValueMap _properties;
};

} // namespace engine
