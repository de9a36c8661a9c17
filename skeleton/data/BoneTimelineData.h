#pragma once

#include "skeleton/data/Timeline.h"

#include <string>

namespace skeleton {

// What one animation does to one bone: translation (x, y), rotation (radians, clockwise) and
// scale (factors) relative to the bone's setup pose. Empty timelines leave that channel alone.
struct BoneTimelineData {
    std::string boneName;
    Timeline translate;
    Timeline rotate;
    Timeline scale;
};

} // namespace skeleton
