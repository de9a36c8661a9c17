/*
 * Parses TMX text into tileset, layer and object group records that the map object owns. Both
 * entry points end in parse, which reads the map's own attributes first, because layers default to
 * the map's size and objects need its pixel height to turn y upwards. Children are then read in
 * file order, and the first tileset or layer that fails ends the parse, its reason passed back
 * through the why string and logged in createWithXML. The tile and point counters run across the
 * whole map, so the caps bound the sum, not each element.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXLayerInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXPropertyReader.h"
#include "engine/tilemap/TMXTileDataDecoder.h"
#include "engine/tilemap/TMXTilesetInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

using tinyxml2::XMLElement;

// The trailing slash is kept so that a source name can be appended directly: "map/a.tmx" gives
// "map/", and a bare file name gives an empty folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Collapses "." and ".." components; "" when ".." climbs above the start.
std::string normalizePath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // A ".." removes the folder before it, so "map/../tiles/a.png" becomes "tiles/a.png",
        // while "../a.png" has nothing to remove and yields an empty string.
        if (part == "..") {
            if (parts.empty()) return "";
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // The split drops the empty part before a leading slash, so an absolute path gets its slash
    // back here.
    std::string out = !path.empty() && path[0] == '/' ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? "/" : "") + parts[i];
    return out;
}

std::string attribute(const XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

void fillTileset(const XMLElement* element, const std::string& folder, TMXTilesetInfo& tileset)
{
    tileset.name = attribute(element, "name");
    tileset.tileSize = Size(element->FloatAttribute("tilewidth"), element->FloatAttribute("tileheight"));
    tileset.spacing = element->IntAttribute("spacing");
    tileset.margin = element->IntAttribute("margin");
    tileset.tileCount = element->IntAttribute("tilecount");
    tileset.columns = element->IntAttribute("columns");
    if (const XMLElement* image = element->FirstChildElement("image")) {
        const std::string source = attribute(image, "source");
        if (!source.empty() && source[0] != '/') tileset.imageSource = normalizePath(folder + source);
        tileset.imageSize = Size(image->FloatAttribute("width"), image->FloatAttribute("height"));
    }
    for (const XMLElement* tile = element->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        ValueMap properties = TMXPropertyReader::read(tile);
        // Keys are ids local to the tileset, not gids; getPropertiesForGID subtracts firstGid
        // before it looks here. Tiles without properties get no entry.
        if (!properties.empty()) tileset.tileProperties[tile->UnsignedAttribute("id")] = Value(std::move(properties));
    }
}

bool readTileElements(const XMLElement* data, std::size_t count, std::vector<uint32_t>& tiles, std::string& why)
{
    tiles.clear();
    for (const XMLElement* tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile"))
        tiles.push_back(tile->UnsignedAttribute("gid"));
    // Later lookups compute an index from the layer's width and height, so the number of tiles
    // must match exactly. A tile element without a gid counts as 0, an empty tile.
    if (tiles.size() == count) return true;
    why = "layer data holds " + std::to_string(tiles.size()) + " tiles, " + std::to_string(count) + " expected";
    return false;
}

} // namespace

// Each list entry was retained when it was added, so each gets one release here; this also serves
// a map given up halfway through parsing.
TMXMapInfo::~TMXMapInfo()
{
    for (TMXTilesetInfo* tileset : _tilesets)
        tileset->release();
    for (TMXLayerInfo* layer : _layers)
        layer->release();
    for (TMXObjectGroup* group : _objectGroups)
        group->release();
}

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!FileUtils::isAbsolutePath(tmxFile) && !FileUtils::isSafeRelativePath(tmxFile)) {
        ENGINE_TRACE("tile map \"%s\" not loaded: not a plain relative path", tmxFile.c_str());
        return nullptr;
    }
    if (!files->isFileExist(tmxFile)) {
        ENGINE_TRACE("tile map \"%s\" not loaded: no such file", tmxFile.c_str());
        return nullptr;
    }
    std::string text;
    if (!files->getStringFromFile(tmxFile, text, kMaxTextBytes)) return nullptr; // the file service logged why
    return createWithXML(text, folderOf(tmxFile), tmxFile);
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& xml, const std::string& resourcePath,
                                      const std::string& sourceName)
{
    auto* info = new TMXMapInfo();
    info->_tmxFile = sourceName;
    info->_resourcePath = resourcePath;
    std::string why;
    if (!info->parse(xml, why)) {
        ENGINE_TRACE("tile map \"%s\" not loaded: %s", sourceName.c_str(), why.c_str());
        // The new object is not in the autorelease pool yet, so it is released directly, and the
        // destructor lets go of the tilesets, layers and groups already read.
        info->release();
        return nullptr;
    }
    info->autorelease();
    return info;
}

bool TMXMapInfo::parse(const std::string& xml, std::string& why)
{
    if (xml.size() > kMaxTextBytes) {
        why = "larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return false;
    }
    // Elements and the text they return belong to this document and die with it on return, so the
    // parse functions copy what they keep.
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        why = std::string("not XML (") + document.ErrorName() + ")";
        return false;
    }
    const XMLElement* map = document.FirstChildElement("map");
    if (!map) {
        why = "no <map> element";
        return false;
    }
    if (!parseMapAttributes(map, why)) return false;
    _properties = TMXPropertyReader::read(map);
    return parseChildren(map, why);
}

bool TMXMapInfo::parseMapAttributes(const XMLElement* map, std::string& why)
{
    if (map->IntAttribute("infinite") != 0) {
        why = "infinite maps are not supported";
        return false;
    }
    const std::string orientation = attribute(map, "orientation");
    if (!orientation.empty()) _orientation = orientation;
    const int width = map->IntAttribute("width");
    const int height = map->IntAttribute("height");
    const int tileWidth = map->IntAttribute("tilewidth");
    const int tileHeight = map->IntAttribute("tileheight");
    // An absent or unreadable attribute reads as 0, so this one test catches missing as well as
    // zero and negative sizes.
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) {
        why = "map size or tile size missing";
        return false;
    }
    _mapSize = Size(static_cast<float>(width), static_cast<float>(height));
    _tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    return true;
}

bool TMXMapInfo::parseChildren(const XMLElement* parent, std::string& why)
{
    for (const XMLElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        bool ok = true;
        if (std::strcmp(name, "tileset") == 0) {
            ok = parseTileset(child, why);
        } else if (std::strcmp(name, "layer") == 0) {
            ok = parseLayer(child, why);
        } else if (std::strcmp(name, "objectgroup") == 0) {
            parseObjectGroup(child);
        } else if (std::strcmp(name, "group") == 0) {
            // Recursing in place appends a group's content to the same lists at the point where
            // the group stands: layer A, a group of B and C, then D are stored as A, B, C, D.
            ok = parseChildren(child, why);
        }
        if (!ok) return false;
    }
    return true;
}

std::string TMXMapInfo::resolveSource(const std::string& source) const
{
    if (source.empty() || source[0] == '/') return "";
    return normalizePath(_resourcePath + source);
}

bool TMXMapInfo::parseTileset(const XMLElement* element, std::string& why)
{
    // The tileset stays autoreleased until it is complete, so the early returns below need no
    // cleanup.
    TMXTilesetInfo* tileset = TMXTilesetInfo::create();
    // The first gid is read from the map's own element even for an external tileset, because a
    // .tsx file can be shared by maps that number it differently.
    tileset->firstGid = element->UnsignedAttribute("firstgid", 1);
    const XMLElement* source = element;
    std::string folder = _resourcePath;
    // Declared at function scope because source may point into it until fillTileset has copied the
    // values.
    tinyxml2::XMLDocument external;
    if (const char* name = element->Attribute("source")) {
        const std::string path = resolveSource(name);
        std::string text;
        FileUtils* files = FileUtils::getInstance();
        if (path.empty() || !files->isFileExist(path) || !files->getStringFromFile(path, text, kMaxTextBytes)) {
            why = std::string("tileset \"") + name + "\" not found";
            return false;
        }
        if (external.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS ||
            !(source = external.FirstChildElement("tileset"))) {
            why = std::string("tileset \"") + name + "\" is not a tileset";
            return false;
        }
        // Images named in an external tileset are relative to that file, not to the map.
        folder = folderOf(path);
    }
    fillTileset(source, folder, *tileset);
    tileset->retain();
    _tilesets.push_back(tileset);
    return true;
}

bool TMXMapInfo::parseLayer(const XMLElement* element, std::string& why)
{
    TMXLayerInfo* layer = TMXLayerInfo::create();
    layer->name = attribute(element, "name");
    layer->layerSize = Size(element->FloatAttribute("width", _mapSize.width),
                            element->FloatAttribute("height", _mapSize.height));
    layer->visible = element->IntAttribute("visible", 1) != 0;
    const float opacity = std::clamp(element->FloatAttribute("opacity", 1.0f), 0.0f, 1.0f);
    layer->opacity = static_cast<uint8_t>(std::lround(opacity * 255.0f));
    layer->offset = Vec2(element->FloatAttribute("offsetx"), -element->FloatAttribute("offsety"));
    layer->properties = TMXPropertyReader::read(element);
    const std::string where = "layer \"" + layer->name + "\": ";
    const XMLElement* data = element->FirstChildElement("data");
    // A chunk child marks infinite-map data even when the map's infinite attribute is absent, so
    // it is refused here too.
    if (!data || data->FirstChildElement("chunk")) {
        why = where + (data ? "chunked data (infinite maps) is not supported" : "no <data>");
        return false;
    }
    // Checked before any conversion: a size that is negative, not a number or too large is refused.
    const double width = std::floor(layer->layerSize.width);
    const double height = std::floor(layer->layerSize.height);
    // The test is a negated success because comparisons with NaN are false, so a NaN size fails as
    // well. The limit is what earlier layers left over: after one of 1000 x 1000 tiles, 1048576 -
    // 1000000 = 48576 remain, so a 300 x 200 layer is refused.
    if (!(width >= 0.0 && height >= 0.0 && width * height <= static_cast<double>(kMaxTiles - _tileCount))) {
        why = where + "size out of range (at most " + std::to_string(kMaxTiles) + " tiles in all layers)";
        return false;
    }
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Since the check above bounds count, _tileCount never exceeds kMaxTiles and the unsigned
    // subtraction there cannot wrap for the next layer.
    _tileCount += count;
    const std::string encoding = attribute(data, "encoding");
    const bool ok = encoding.empty()
                        ? readTileElements(data, count, layer->tiles, why)
                        : TMXTileDataDecoder::decode(data->GetText() ? data->GetText() : "", encoding,
                                                     attribute(data, "compression"), count, layer->tiles, why);
    if (!ok) {
        why = where + why;
        return false;
    }
    layer->retain();
    _layers.push_back(layer);
    return true;
}

void TMXMapInfo::parseObjectGroup(const XMLElement* element)
{
    TMXObjectGroup* group = TMXObjectGroup::create(attribute(element, "name"));
    // The offset is stored on the group and is not added to the objects' own positions.
    group->setPositionOffset(Vec2(element->FloatAttribute("offsetx"), -element->FloatAttribute("offsety")));
    group->getProperties() = TMXPropertyReader::read(element);
    for (const XMLElement* object = element->FirstChildElement("object"); object;
         object = object->NextSiblingElement("object"))
        group->getObjects().push_back(parseObject(object));
    group->retain();
    _objectGroups.push_back(group);
}

Value TMXMapInfo::readPoints(const char* text)
{
    ValueVector points;
    const char* p = text ? text : "";
    while (*p) {
        char* end = nullptr;
        const float x = std::strtof(p, &end);
        // Malformed text ends the loop but keeps the points read so far: "0,0 32" yields the
        // single point (0, 0).
        if (end == p || *end != ',') break;
        p = end + 1;
        const float y = std::strtof(p, &end);
        if (end == p) break;
        p = end;
        // The flip is only a sign change because vertices are offsets from the object's origin:
        // "32,16" becomes (32, -16).
        points.push_back(Value(ValueMap{{"x", Value(x)}, {"y", Value(-y)}}));
        while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
        // Checked after each point, so the list grows at most one point past the budget. With
        // 65530 points used, the seventh point of a polygon makes 65537 and the whole shape is
        // returned empty.
        if (_pointCount + points.size() > kMaxPoints) {
            if (_pointCount <= kMaxPoints) ENGINE_TRACE("tile map \"%s\": objects past %zu points in all read without points",
                                                       _tmxFile.c_str(), kMaxPoints);
            // One past the cap marks the budget as spent: the next shape fails at its first point,
            // and the test above no longer logs.
            _pointCount = kMaxPoints + 1;
            return Value(ValueVector());
        }
    }
    _pointCount += points.size();
    return Value(std::move(points));
}

Value TMXMapInfo::parseObject(const XMLElement* element)
{
    ValueMap object;
    if (element->Attribute("id")) object["id"] = Value(element->IntAttribute("id"));
    object["name"] = Value(attribute(element, "name"));
    object["type"] = Value(element->Attribute("type") ? attribute(element, "type") : attribute(element, "class"));
    const float mapHeight = getMapSizeInPixels().height;
    const float y = element->FloatAttribute("y");
    const float width = element->FloatAttribute("width");
    const float height = element->FloatAttribute("height");
    const XMLElement* polygon = element->FirstChildElement("polygon");
    const XMLElement* polyline = element->FirstChildElement("polyline");
    const bool point = element->FirstChildElement("point") != nullptr;
    const bool byOrigin = element->Attribute("gid") || polygon || polyline || point;
    object["x"] = Value(element->FloatAttribute("x"));
    // With a map height of 320, y 64 and height 32, a rectangle gets its bottom edge, 320 - 64 -
    // 32 = 224, while a tile object gets 320 - 64 = 256.
    object["y"] = Value(byOrigin ? mapHeight - y : mapHeight - y - height);
    object["width"] = Value(width);
    object["height"] = Value(height);
    if (element->Attribute("rotation")) object["rotation"] = Value(element->FloatAttribute("rotation"));
    if (element->Attribute("gid"))
        object["gid"] = Value(static_cast<int>(element->UnsignedAttribute("gid") & TMXLayer::kTileGidMask));
    if (element->Attribute("visible") && element->IntAttribute("visible") == 0) object["visible"] = Value(false);
    if (element->FirstChildElement("ellipse")) object["ellipse"] = Value(true);
    if (point) object["point"] = Value(true);
    if (polygon) object["points"] = readPoints(polygon->Attribute("points"));
    if (polyline) object["polylinePoints"] = readPoints(polyline->Attribute("points"));
    for (auto& [key, value] : TMXPropertyReader::read(element))
        object[key] = std::move(value);
    return Value(std::move(object));
}

Size TMXMapInfo::getMapSizeInPixels() const
{
    return Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height);
}

TMXObjectGroup* TMXMapInfo::getObjectGroup(const std::string& groupName) const
{
    auto it = std::find_if(_objectGroups.begin(), _objectGroups.end(),
                           [&](const TMXObjectGroup* g) { return g->getGroupName() == groupName; });
    return it == _objectGroups.end() ? nullptr : *it;
}

TMXLayerInfo* TMXMapInfo::getLayer(const std::string& layerName) const
{
    auto it = std::find_if(_layers.begin(), _layers.end(), [&](const TMXLayerInfo* l) { return l->name == layerName; });
    return it == _layers.end() ? nullptr : *it;
}

TMXTilesetInfo* TMXMapInfo::getTilesetForGID(uint32_t gid) const
{
    const uint32_t id = gid & TMXLayer::kTileGidMask;
    TMXTilesetInfo* found = nullptr;
    for (TMXTilesetInfo* tileset : _tilesets) {
        // Scans the whole list and so does not rely on tilesets being sorted. With first gids 1
        // and 101, id 105 matches both and the higher one, 101, is kept.
        if (tileset->firstGid <= id && (!found || tileset->firstGid > found->firstGid)) found = tileset;
    }
    // Gid 0 means an empty tile and belongs to no tileset, even if a file gives a tileset the
    // first gid 0.
    return id == 0 ? nullptr : found;
}

const Value& TMXMapInfo::getPropertiesForGID(uint32_t gid) const
{
    const TMXTilesetInfo* tileset = getTilesetForGID(gid);
    if (!tileset) return Value::Null;
    // The flip bits must go before the subtraction: gid 0x80000069 is id 105, and with first gid
    // 101 the local id is 4.
    auto it = tileset->tileProperties.find((gid & TMXLayer::kTileGidMask) - tileset->firstGid);
    return it == tileset->tileProperties.end() ? Value::Null : it->second;
}

} // namespace engine
