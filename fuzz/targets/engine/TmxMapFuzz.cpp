// A tile map "map/<name>.tmx" from its text, with an external tileset "tiles.tsx" beside it: the
// map is built, then read the way the level builder reads it (layers' tiles at their corners and
// just outside, the tile properties of the ids they hold, every object of every group).
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/engine/TempDir.h"

#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

// Only tile 1 has a property. Tile ids here start at 0, so a map that gives this tileset firstgid
// 1 finds the property under gid 2.
const char* const kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset name="tiles" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="8" columns="4">
 <image source="../images/tiles.png" width="139" height="69"/>
 <tile id="1"><properties><property name="noClipping" type="int" value="1"/></properties></tile>
</tileset>
)";

std::unique_ptr<testsupport::TempDir>& assetRoot()
{
    static std::unique_ptr<testsupport::TempDir> root;
    return root;
}

// Reads a value as number and text whatever its kind, then descends into list items and map
// entries, so that properties nested inside an object are reached too.
void readValue(const engine::Value& value)
{
    (void)value.asFloat();
    (void)value.asInt();
    (void)value.asString();
    for (const engine::Value& item : value.asValueVector()) readValue(item);
    for (const auto& entry : value.asValueMap()) readValue(entry.second);
}

void readLayer(const engine::TMXTiledMap& map, const engine::TMXLayer& layer)
{
    const engine::Size size = layer.getLayerSize();
    // The first two points are opposite corners inside the layer, the other three lie one step
    // outside it. A layer of 10 by 8 gives (0, 0), (9, 7), (-1, 0), (0, 8) and (10, 0).
    const float corners[][2] = {{0, 0}, {size.width - 1, size.height - 1}, {-1, 0}, {0, size.height}, {size.width, 0}};
    for (const auto& corner : corners) {
        uint32_t flags = 0;
        const engine::Vec2 at(corner[0], corner[1]);
        (void)map.getPropertiesForGID(layer.getTileGIDAt(at, &flags));
        (void)layer.getPositionAt(at);
    }
    const auto& tiles = layer.getTiles();
    // The cap bounds the work on a large layer: of 80 tiles the last 16 are not looked up.
    for (std::size_t i = 0; i < std::min<std::size_t>(tiles.size(), 64); ++i) readValue(map.getPropertiesForGID(tiles[i]));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    assetRoot() = std::make_unique<testsupport::TempDir>();
    std::filesystem::create_directories(assetRoot()->path() + "res/map");
    // Written once, because the tileset stays the same while the map text changes with each input.
    fuzzsupport::writeFile(assetRoot()->path() + "res/map/tiles.tsx", kTileset);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot()->path());
    files->setSearchPaths({"res"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    // The map comes from memory; "map/" is the folder its relative names start from, so
    // "tiles.tsx" leads to the file written at start-up.
    engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(fuzzsupport::textOf(data, size), "map/");
    // A refused map ends the input early, yet the guard still compares the object counts on
    // return.
    if (!map) return 0;
    for (engine::Node* child : map->getChildren()) {
        // Children that are not tile layers fail the cast and are passed over.
        if (const auto* layer = dynamic_cast<const engine::TMXLayer*>(child)) readLayer(*map, *layer);
    }
    for (const engine::TMXObjectGroup* group : map->getObjectGroups()) {
        for (const engine::Value& object : group->getObjects()) readValue(object);
        // Wrapped in a Value so that readValue can walk the property map like an object.
        readValue(engine::Value(group->getProperties()));
    }
    readValue(engine::Value(map->getProperties()));
    return 0;
}
