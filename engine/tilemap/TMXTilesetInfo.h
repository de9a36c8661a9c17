#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// One tileset of a TMX map (inline or from its .tsx file): geometry, image and tile properties.
class TMXTilesetInfo : public Ref {
public:
    // Autoreleased.
    static TMXTilesetInfo* create();

    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0; // 0: derived from the image width
    // The image as named in the file, resolved against the map's folder.
    std::string imageSource;
    Size imageSize;
    // Custom properties (ValueMaps) of single tiles, by local tile id (gid - firstGid).
    std::map<uint32_t, Value> tileProperties;

    // The tile's rectangle in the image, in image pixels (origin at the image's top-left corner, y
    // down, as the image stores it). Flip flags of the gid are ignored.
    Rect getRectForGID(uint32_t gid) const;
    // The number of columns the tileset has (the given count, or what fits in the image).
    int getColumnCount() const;

private:
    TMXTilesetInfo() = default;
};

} // namespace engine
