#pragma once

#include "skeleton/data/TextureAtlasData.h"

#include <string>

namespace skeleton {

// Reads a texture file "<name>_tex.json": {"name", "imagePath", "SubTexture": [{"name", "x",
// "y", "width", "height", "frameWidth", "frameHeight"}]}. `scale` multiplies the content sizes.
class TextureAtlasDataParser {
public:
    // A new atlas with one reference owned by the caller, or null with `error` set.
    static TextureAtlasData* parse(const std::string& text, float scale, std::string& error);
};

} // namespace skeleton
