/*
 * Works out where a tile lies in its tileset image by laying the tiles out row by row in a grid
 * with an outer margin and gaps between them.
 */
#include "engine/tilemap/TMXTilesetInfo.h"

#include "engine/tilemap/TMXLayer.h"

namespace engine {

TMXTilesetInfo* TMXTilesetInfo::create()
{
    auto* info = new TMXTilesetInfo();
    info->autorelease();
    return info;
}

int TMXTilesetInfo::getColumnCount() const
{
    if (columns > 0) return columns;
    const float step = tileSize.width + static_cast<float>(spacing);
    if (step <= 0.0f) return 1;
    // A row of n tiles has n - 1 gaps, so one spacing is added before dividing. Width 265, margin
    // 1, spacing 1 and tile width 32 give (265 - 2 + 1) / 33 = 8.
    const int fit = static_cast<int>((imageSize.width - 2.0f * static_cast<float>(margin) + static_cast<float>(spacing)) / step);
    // At least 1, as getRectForGID divides by it.
    return fit > 0 ? fit : 1;
}

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const
{
    // The subtraction is unsigned, so the masked gid must not be below firstGid. With firstGid 1
    // and those 8 columns, gid 10 is local id 9: column 1, row 1, x = 1 + 33 = 34.
    const uint32_t local = (gid & TMXLayer::kTileGidMask) - firstGid;
    const int cols = getColumnCount();
    const auto column = static_cast<float>(local % static_cast<uint32_t>(cols));
    const auto row = static_cast<float>(local / static_cast<uint32_t>(cols));
    const float x = static_cast<float>(margin) + column * (tileSize.width + static_cast<float>(spacing));
    const float y = static_cast<float>(margin) + row * (tileSize.height + static_cast<float>(spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

} // namespace engine
