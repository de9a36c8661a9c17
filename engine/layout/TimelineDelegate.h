#pragma once

#include <string>

namespace engine {

// Told by a timeline manager when one of its timelines has run to its end.
class TimelineDelegate {
public:
    virtual ~TimelineDelegate() = default;

    virtual void completedAnimationSequenceNamed(const std::string& name) = 0;
};

} // namespace engine
