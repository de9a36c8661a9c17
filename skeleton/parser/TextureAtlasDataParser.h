#pragma once

#include "skeleton/data/TextureAtlasData.h"

#include <cstddef>
#include <string>

namespace skeleton {

// Reads a texture file "<name>_tex.json": {"name", "imagePath", "SubTexture": [{"name", "x",
// "y", "width", "height", "frameWidth", "frameHeight"}]}. `scale` multiplies the content sizes.
class TextureAtlasDataParser {
public:
    // A larger text is refused unread; JSON nesting is not capped (parsed without recursion).
    static constexpr std::size_t kMaxTextBytes = 1024u * 1024u;

    // A new atlas with one reference owned by the caller, or null with `error` set.
    static TextureAtlasData* parse(const std::string& text, float scale, std::string& error);
};

} // namespace skeleton
