#pragma once

#include <string>

namespace skeleton {

enum class EventFrameKind { Frame, Sound };

// A named frame event or sound event at a time of an animation, in seconds.
struct EventFrameData {
    float time = 0.0f;
    EventFrameKind kind = EventFrameKind::Frame;
    std::string name;
};

} // namespace skeleton
