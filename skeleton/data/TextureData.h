#pragma once

#include <string>

namespace skeleton {

// One region of a texture atlas. The content size is the untrimmed frame size when the atlas
// gives one, else the region's size.
struct TextureData {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
};

} // namespace skeleton
