#pragma once

#include "engine/base/Rect.h"

#include <string>
#include <vector>

namespace testsupport {

// The hero's climb to one section, as the hero's rules play it on the section's shapes: from a
// floor, facing the section's platform, the 0.2 s run toward the far edge of the walk end (the
// lowest step), a hop of (36, 36) in the facing direction for every step the 80 x 160 landing box
// meets, and the big jump of (720 - (x + 36)) / 2 (x - 36 facing left; 36 more below 80) onto the
// first jump shape the box meets, which lands on that shape's top.
class LevelWalk {
public:
    struct Shape {
        engine::Rect box;
        int useType;
    };

    // True when the climb from (x, floor) facing right (`facingRight`) ends on a jump shape of
    // `section` within the screen; otherwise false with the reason in `why`.
    static bool climbs(const std::vector<Shape>& section, float x, float floor, bool facingRight, std::string& why);

    static constexpr float kBoxWidth = 80.0f;
    static constexpr float kBoxHeight = 160.0f;
    static constexpr float kStep = 36.0f;
    static constexpr int kRunFrames = 12;
    static constexpr int kMostHops = 40;
};

} // namespace testsupport
