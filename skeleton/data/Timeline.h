#pragma once

#include <vector>

namespace skeleton {

// One key of a timeline: a time in seconds and up to two values (x and y, or a rotation alone).
struct Keyframe {
    float time = 0.0f;
    float first = 0.0f;
    float second = 0.0f;
};

// Keyframes in time order, sampled with linear interpolation between neighbours; before the
// first key and after the last one the nearest key's values hold.
class Timeline {
public:
    // Keys must be added in time order.
    void addKeyframe(float time, float first, float second = 0.0f);
    bool empty() const { return _keyframes.empty(); }
    const std::vector<Keyframe>& getKeyframes() const { return _keyframes; }
    void sample(float time, float& first, float& second) const;

private:
    std::vector<Keyframe> _keyframes;
};

} // namespace skeleton
