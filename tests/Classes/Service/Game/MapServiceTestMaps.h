#pragma once

#include <string>

namespace testsupport {

// Small TMX texts for the map world's tests, written in y-up map units (the reader turns TMX's
// y-down file coordinates upwards; these helpers write them back down). Tiles are 36 wide (36 high
// unless said otherwise) and maps 20 tiles (720 units) wide.
class MapServiceTestMaps {
public:
    static constexpr int kTile = 36;

    explicit MapServiceTestMaps(int rows, int tileHeight = kTile) : rows(rows), tileHeight(tileHeight) {}

    // A collision shape (x, y, width, height) with its use type and turn group.
    MapServiceTestMaps& shape(float x, float y, float width, float height, int useType, int group);
    MapServiceTestMaps& monster(const std::string& name, float x, float y, int group);
    MapServiceTestMaps& obstacle(int id, float x, float y, int group);
    MapServiceTestMaps& role(float x, float y);
    // The map; groups with no object are left out.
    std::string xml() const;
    float height() const { return static_cast<float>(rows * tileHeight); }

private:
    std::string group(const char* name, const std::string& objects) const;
    float fileY(float y, float objectHeight) const { return height() - y - objectHeight; }

    int rows;
    int tileHeight;
    int nextId = 1;
    std::string shapes;
    std::string monsters;
    std::string obstacles;
    std::string roles;
};

} // namespace testsupport
