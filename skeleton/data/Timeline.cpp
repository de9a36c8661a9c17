/*
 * Finds the values of a timeline at a given time by binary search over its keys.
 */
#include "skeleton/data/Timeline.h"

#include <algorithm>

namespace skeleton {

void Timeline::addKeyframe(float time, float first, float second) { _keyframes.push_back({time, first, second}); }

void Timeline::sample(float time, float& first, float& second) const
{
    // Without keys the outputs stay as they were, so a caller must set its defaults beforehand.
    if (_keyframes.empty()) return;
    if (time <= _keyframes.front().time) {
        first = _keyframes.front().first;
        second = _keyframes.front().second;
        return;
    }
    if (time >= _keyframes.back().time) {
        first = _keyframes.back().first;
        second = _keyframes.back().second;
        return;
    }
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(_keyframes.begin(), _keyframes.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const float span = to.time - from.time;
    // Keys at 1 s and 3 s with values 10 and 20, sampled at 1.5 s, give progress 0.25 and the
    // value 12.5.
    const float progress = span > 0.0f ? (time - from.time) / span : 1.0f;
    first = from.first + (to.first - from.first) * progress;
    second = from.second + (to.second - from.second) * progress;
}

} // namespace skeleton
