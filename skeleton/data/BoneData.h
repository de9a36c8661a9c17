#pragma once

#include "skeleton/geom/Transform.h"

#include <string>

namespace skeleton {

// A bone of an armature's setup: its parent (by name and index, -1 for a root) and its local
// transform relative to the parent.
struct BoneData {
    std::string name;
    std::string parentName;
    int parentIndex = -1;
    Transform origin;
    float length = 0.0f;
};

} // namespace skeleton
