#pragma once

namespace engine {

// The node properties a timeline can animate.
enum class TimelineProperty { Visible, Opacity, Position, Scale };

// One keyframe: `x` carries the opacity, the x position or the x scale, `y` the y position or the
// y scale, `flag` the visibility. An instant keyframe holds its value until the next keyframe;
// otherwise the value moves linearly towards the next one.
struct TimelineKeyframe {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool flag = false;
    bool instant = false;
};

} // namespace engine
