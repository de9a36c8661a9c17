#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One tile layer of a TMX map as read from the file.
class TMXLayerInfo : public Ref {
public:
    // Autoreleased.
    static TMXLayerInfo* create();

    std::string name;
    // In tiles.
    Size layerSize;
    // Global tile ids with their flip flags, row by row from the top row (TMX order); 0 is empty.
    std::vector<uint32_t> tiles;
    bool visible = true;
    // 0 to 255.
    uint8_t opacity = 255;
    // In map units, y up (the file's offsety negated).
    Vec2 offset;
    ValueMap properties;

private:
    TMXLayerInfo() = default;
};

} // namespace engine
