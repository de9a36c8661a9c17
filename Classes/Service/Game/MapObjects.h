#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {
class TMXTiledMap;
}

// Reading the tile maps of the tower: file names checked against the asset roots, object groups
// copied out as property maps, and the typed reads of an object's properties.
class MapObjects {
public:
    // A map name that comes from table text: non-empty, only letters, digits, '_' and '-' (no
    // folder, no extension, nothing that could leave the map folder).
    static bool isPlainMapName(const std::string& name);
    // "map/<name>.tmx" for a plain name (autoreleased); null with one log line when the name is not
    // plain or the file cannot be read. `use` names the map's role in the log line.
    static engine::TMXTiledMap* loadNamedMap(const std::string& name, const char* use);
    // A map file composed by the map world ("map/add_2_1_5.tmx"); null with one log line.
    static engine::TMXTiledMap* loadMapFile(const std::string& file);
    // A copy of the objects of the group, in file order; empty when the map or the group is missing
    // (logged when `logMissing`).
    static engine::ValueVector objectsOf(const engine::TMXTiledMap* map, const std::string& group, bool logMissing);

    static int intOf(const engine::ValueMap& object, const std::string& key);
    static float floatOf(const engine::ValueMap& object, const std::string& key);
    static std::string textOf(const engine::ValueMap& object, const std::string& key);
    // Adds `dy` to the object's "y" (kept a float).
    static void offsetY(engine::ValueMap& object, float dy);
    // Adds `dg` to the object's "group" (kept an int).
    static void offsetGroup(engine::ValueMap& object, int dg);
};
