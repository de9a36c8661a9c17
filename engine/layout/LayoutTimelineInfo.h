#pragma once

#include "engine/layout/LayoutNodeInfo.h"

#include <string>
#include <vector>

namespace engine {

// A callback keyframe: at `time` seconds into its timeline the handler named `name` of the target
// runs once.
struct LayoutCallbackInfo {
    float time = 0.0f;
    std::string name;
    LayoutTarget target = LayoutTarget::Root;
};

// One timeline of a layout file as read from the JSON.
struct LayoutTimelineInfo {
    std::string name;
    float duration = 0.0f;
    bool autoPlay = false;
    std::string next; // the timeline chained after this one; empty for none
    std::vector<LayoutCallbackInfo> callbacks;
};

} // namespace engine
