#pragma once

#include "engine/base/Vec2.h"
#include "skeleton/geom/Transform.h"

#include <string>

namespace skeleton {

enum class DisplayType { Image, BoundingBox, Armature };

// One display a slot can show: a texture image, a bounding box (rectangle or polygon) or a
// nested armature (kept as a name only). The transform places it relative to the slot's bone.
struct DisplayData {
    DisplayType type = DisplayType::Image;
    std::string name;
    // Texture name of an image; the display's name when empty.
    std::string path;
    Transform transform;
    // Content size: the box of a bounding box, the size an image gives when no texture is found.
    float width = 0.0f;
    float height = 0.0f;
    // Centre of the content in the display's own space (images and rectangles are centred).
    engine::Vec2 centre;

    const std::string& getTextureName() const { return path.empty() ? name : path; }
};

} // namespace skeleton
