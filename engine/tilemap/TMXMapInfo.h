#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

class TMXLayerInfo;
class TMXObjectGroup;
class TMXTilesetInfo;

// A TMX map read from its XML (tinyxml2), without nodes: what TMXTiledMap is built from, and all a
// tool needs to check a map's object groups.
//
// Read: the map's orientation, size in tiles, tile size and properties; tilesets (inline or from a
// .tsx file next to the map, with their image and tile properties); tile layers in CSV, base64,
// base64 + zlib or base64 + gzip, or one <tile> element per tile; object groups. Layer groups
// (<group>) are flattened in file order. Infinite maps (chunked data), zstd and image layers are not
// supported (an image layer is skipped; the other two fail the map).
//
// y is turned upwards: TMX measures y downward from the top of the map, this map measures it upward
// from the bottom, with H = height in tiles × tile height:
// - rectangles and ellipses: y = H - y_file - height (the bottom edge);
// - points, polygons and polylines: y = H - y_file (the object's origin), and each vertex's offset
//   from that origin has its y negated;
// - tile objects (with a "gid"): y = H - y_file (TMX places them by their bottom edge).
//
// Each object is a ValueMap: "id" (int), "name" and "type" (texts; "type" also takes Tiled's
// "class"), "x", "y", "width", "height" (floats, 0 when absent), "rotation" (float, degrees
// clockwise, when given), "gid" (int, flip flags removed, when given), "visible" (false when
// hidden), "ellipse" / "point" (true for those shapes), "points" (polygon) or "polylinePoints"
// (polyline): a ValueVector of ValueMaps with "x" and "y" (floats). Then its custom properties,
// which replace attributes of the same name.
//
// Custom properties (map, tilesets' tiles, layers, groups, objects) are values of their declared
// type: "int" an int, "float" a float, "bool" a bool, "class" a ValueMap of its members; any other
// type ("string", "color", "file", none) stays text. Reading them goes through the C-style
// conversions of Value: a text "2" reads as the int 2, "1.5" as the int 1 and the float 1.5.
//
// Caps: a map or tileset text larger than kMaxTextBytes is refused unread, and a map whose layers
// hold more than kMaxTiles tiles in all (or a layer whose size is not a finite, non-negative
// number of tiles) is refused, so that compressed tile data cannot inflate without end; a polygon
// or polyline that would take the points of the map's objects past kMaxPoints reads without
// points (one log line per map).
// Nesting is capped by the XML reader (TINYXML2_MAX_ELEMENT_DEPTH).
class TMXMapInfo : public Ref {
public:
    static constexpr std::size_t kMaxTextBytes = 1024u * 1024u;
    static constexpr std::size_t kMaxTiles = 1024u * 1024u;
    static constexpr std::size_t kMaxPoints = 65536;

    // Reads the file through FileUtils (a plain relative name such as "map/map_1_1.tmx", looked up
    // in the search paths). Autoreleased, or null with one log line when the file is missing or
    // not a map this reader supports.
    static TMXMapInfo* create(const std::string& tmxFile);
    // The same from text; `resourcePath` is the folder (ending with "/" or empty) against which
    // tileset and image sources resolve; `sourceName` names the map in log lines.
    static TMXMapInfo* createWithXML(const std::string& xml, const std::string& resourcePath,
                                     const std::string& sourceName = "(text)");
    ~TMXMapInfo() override;

    const std::string& getTMXFileName() const { return _tmxFile; }
    const std::string& getOrientation() const { return _orientation; }
    // In tiles.
    const Size& getMapSize() const { return _mapSize; }
    // In map units.
    const Size& getTileSize() const { return _tileSize; }
    // Map size × tile size.
    Size getMapSizeInPixels() const;
    const ValueMap& getProperties() const { return _properties; }

    // In file order; the map holds them.
    const std::vector<TMXTilesetInfo*>& getTilesets() const { return _tilesets; }
    const std::vector<TMXLayerInfo*>& getLayers() const { return _layers; }
    const std::vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }
    // Not retained for the caller; null when absent (an answer, not logged).
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    TMXLayerInfo* getLayer(const std::string& layerName) const;
    // The tileset that holds the gid (the one with the highest first gid not above it), or null.
    TMXTilesetInfo* getTilesetForGID(uint32_t gid) const;
    // The tile's custom properties (a ValueMap), or Value::Null when it has none.
    const Value& getPropertiesForGID(uint32_t gid) const;

private:
    TMXMapInfo() = default;
    bool parse(const std::string& xml, std::string& why);
    bool parseMapAttributes(const tinyxml2::XMLElement* map, std::string& why);
    bool parseChildren(const tinyxml2::XMLElement* parent, std::string& why);
    bool parseTileset(const tinyxml2::XMLElement* element, std::string& why);
    bool parseLayer(const tinyxml2::XMLElement* element, std::string& why);
    void parseObjectGroup(const tinyxml2::XMLElement* element);
    Value parseObject(const tinyxml2::XMLElement* element);
    // "x,y x,y ..." into ValueMaps of "x" and "y", y turned upwards, within the points budget.
    Value readPoints(const char* text);
    // Resolves a source named in the map against its folder; "" when it leaves the asset roots.
    std::string resolveSource(const std::string& source) const;

    std::string _tmxFile;
    std::string _resourcePath;
    std::string _orientation = "orthogonal";
    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    std::vector<TMXTilesetInfo*> _tilesets;
    std::vector<TMXLayerInfo*> _layers;
    std::vector<TMXObjectGroup*> _objectGroups;
    std::size_t _tileCount = 0;  // of every layer read so far
    std::size_t _pointCount = 0; // of every object read so far
};

} // namespace engine
