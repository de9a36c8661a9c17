#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace skeleton {
class ArmatureDisplay;
}

// A short effect armature on the battle's map: built by name, placed, played, put on a clock and
// removed from the map after a while.
class MapEffect {
public:
    struct Options {
        int zOrder = 200;
        float scaleX = 1.0f;
        // Seconds until it is removed; 0 keeps it.
        float seconds = 1.0f;
        // DragonBoneManager's clock kind (1 the hero's).
        int clock = 1;
    };
    // The display (owned by the map), or null, logged once per name, when the armature cannot be
    // built or the map cannot take it.
    static skeleton::ArmatureDisplay* place(const std::string& res, const engine::Vec2& at, const std::string& animation,
                                            const Options& options);
};
