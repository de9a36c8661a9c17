#pragma once

#include "support/game/ScreenKit.h"

#include <string>
#include <vector>

namespace testsupport {

// The screen kit with the skeletons the run-end screens build (the glow "huode_1", the gift
// "UI_Gift_001") and helpers to read the run's flow and the screens' draws from the event stream.
class RunEndFixture : public ScreenKit {
protected:
    void SetUp() override;

    // The "run_flow" calls in order, each "call(arg)" ("call()" without an argument).
    std::vector<std::string> runFlow() const;
    // The "draw" events as "screen/what roll=result".
    std::vector<std::string> draws() const;
    // The analytics ids sent, in order.
    std::vector<int> analyticsIds() const;
    // The node shown under `name` below the running scene, or null.
    engine::Node* shown(const std::string& name) const;
    // Takes the reward pop-ups off the scene (they would take the next tap); how many there were.
    int closeRewardPopUps();
    // The host answers videos later (the success or failure native reports it).
    void videosWait();
    // Reports the pending video's outcome as the host's natives do, then runs two frames.
    void videoSucceeds();
    void videoFails();
};

} // namespace testsupport
