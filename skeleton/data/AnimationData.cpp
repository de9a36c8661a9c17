/*
 * Derives an animation's length in seconds and keeps its events ordered.
 */
#include "skeleton/data/AnimationData.h"

#include <algorithm>

namespace skeleton {

// 30 frames at 24 per second last 1.25 s; a rate of zero or less gives 0.
AnimationData::AnimationData(std::string name, int frameCount, float frameRate)
    : _name(std::move(name)),
      _frameCount(frameCount),
      _frameRate(frameRate),
      _duration(frameRate > 0.0f ? static_cast<float>(frameCount) / frameRate : 0.0f)
{
}

void AnimationData::addEvent(EventFrameData event)
{
    // Adding 0.5 to 0.2, 0.5, 0.9 inserts at index 2.
    const auto position = std::upper_bound(_events.begin(), _events.end(), event.time,
                                           [](float t, const EventFrameData& e) { return t < e.time; });
    _events.insert(position, std::move(event));
}

} // namespace skeleton
