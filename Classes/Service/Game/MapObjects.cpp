/*
 * Loads tile maps and reads the objects in them. Names from tables go through loadNamedMap, which
 * checks them before building a path, while loadMapFile takes a finished path. objectsOf hands out
 * copies, so the offset methods change the caller's object and leave the map as it was loaded.
 */
#include "Service/Game/MapObjects.h"

#include "engine/base/Log.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <cctype>

bool MapObjects::isPlainMapName(const std::string& name)
{
    if (name.empty()) return false;
    for (char c : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF,
        // which a plain char holding a non-ASCII byte can have.
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

engine::TMXTiledMap* MapObjects::loadNamedMap(const std::string& name, const char* use)
{
    if (!isPlainMapName(name)) {
        ENGINE_TRACE("the %s map name \"%s\" is not a plain map name", use, name.c_str());
        return nullptr;
    }
    return loadMapFile("map/" + name + ".tmx");
}

engine::TMXTiledMap* MapObjects::loadMapFile(const std::string& file)
{
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(file);
    if (!map) ENGINE_TRACE("the map %s cannot be loaded", file.c_str());
    return map;
}

engine::ValueVector MapObjects::objectsOf(const engine::TMXTiledMap* map, const std::string& group, bool logMissing)
{
    // A null map is treated like a missing group, so the caller gets an empty list in both cases.
    engine::TMXObjectGroup* objects = map ? map->getObjectGroup(group) : nullptr;
    if (!objects) {
        if (logMissing) ENGINE_TRACE("the map has no object group \"%s\"", group.c_str());
        return {};
    }
    return static_cast<const engine::TMXObjectGroup*>(objects)->getObjects();
}

int MapObjects::intOf(const engine::ValueMap& object, const std::string& key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0 : found->second.asInt();
}

float MapObjects::floatOf(const engine::ValueMap& object, const std::string& key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0.0f : found->second.asFloat();
}

std::string MapObjects::textOf(const engine::ValueMap& object, const std::string& key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::string() : found->second.asString();
}

void MapObjects::offsetY(engine::ValueMap& object, float dy)
{
    // A missing "y" counts as 0, so the key exists afterwards with the value dy.
    object["y"] = engine::Value(floatOf(object, "y") + dy);
}

void MapObjects::offsetGroup(engine::ValueMap& object, int dg)
{
    object["group"] = engine::Value(intOf(object, "group") + dg);
}
