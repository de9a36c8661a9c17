#pragma once

#include <string>

namespace engine {

// Limits shared by the plays started with one profile name.
struct AudioProfile {
    std::string name;
    // Most instances of this profile playing or paused at once; 0 means no limit.
    unsigned int maxInstances = 0;
    // Least time in seconds between two starts of this profile. Delays below the engine's timing
    // precision (AudioEngine::kTimingPrecision) count as none.
    double minDelay = 0.0;
};

} // namespace engine
