#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class Node;
}

namespace skeleton {
class ArmatureDisplay;
}

// A short effect armature on the battle's map or on a sprite: built by name, placed, played, put
// on a clock and removed after a while.
class MapEffect {
public:
    struct Options {
        int zOrder = 200;
        float scaleX = 1.0f;
        // Seconds until it is removed; 0 keeps it.
        float seconds = 1.0f;
        // DragonBoneManager's clock kind (1 the hero's).
        int clock = 1;
        // The child tag; -1 leaves the default.
        int tag = -1;
        // Its animation's completion goes to the battle controller's animation handler.
        bool completionToBattle = false;
    };
    // The display (owned by the map), or null, logged once per name, when the armature cannot be
    // built or the map cannot take it.
    static skeleton::ArmatureDisplay* place(const std::string& res, const engine::Vec2& at, const std::string& animation,
                                            const Options& options);
    // The same as a child of `parent` (borrowed) at `at` in its space; the display is owned by
    // `parent`. Null (logged once per name) when the armature cannot be built.
    static skeleton::ArmatureDisplay* attach(engine::Node* parent, const std::string& res, const engine::Vec2& at,
                                             const std::string& animation, const Options& options);

private:
    // The built display with the options applied and its animation started, not yet added.
    static skeleton::ArmatureDisplay* build(const std::string& res, const engine::Vec2& at,
                                            const std::string& animation, const Options& options);
    // Clock, removal and completion once the display has its parent.
    static void start(skeleton::ArmatureDisplay* display, const Options& options);
};
