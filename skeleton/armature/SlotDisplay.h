#pragma once

#include "skeleton/data/DisplayData.h"

#include <string>

namespace skeleton {

// What a slot shows at one display index: the display's data, the texture it was matched with
// (headless: the names and the content size are all that is kept) and the data set it came from.
struct SlotDisplay {
    DisplayData data;
    // Name of the skeleton data set the display was taken from.
    std::string dataName;
    // The matched texture and the name its atlas is loaded under; both empty when none matched.
    std::string textureName;
    std::string atlasName;
    float width = 0.0f;
    float height = 0.0f;

    bool hasTexture() const { return !textureName.empty(); }
};

} // namespace skeleton
