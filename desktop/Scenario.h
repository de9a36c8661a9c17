#pragma once

#include "BridgeRequests.h"
#include "EnemyCalls.h"
#include "EnemyHits.h"
#include "HostNatives.h"

#include "engine/base/Vec2.h"

#include <cstddef>
#include <string>
#include <vector>

// A scenario of inputs by frame (tower_sim --scenario FILE; the README gives the format).
struct ScenarioStep {
    enum class Action {
        Tap, TouchBegan, TouchMoved, TouchEnded, Back, Background, Foreground, Native, Bridge, Enemy, Hit, Press, Screen
    };

    long frame = 0;   // runs at the start of that frame, before it is run (0: right after the launch)
    Action action = Action::Tap;
    int touchId = 0;  // the finger of a touch
    engine::Vec2 point; // design units, y up
    NativeCall native;
    BridgeRequest bridge;
    EnemyCall enemy;
    EnemyHit hit;
    std::string screen; // a screen step: the placeholder screen's name
    std::string choice; // and the way it takes
    std::string path; // the button a press taps ("Screen/member/...")
};

// Reads the scenario; the steps come out ordered by frame, file order kept within a frame. False
// with a message in `error` (the file, the step's index and what is wrong).
bool loadScenario(const std::string& path, std::vector<ScenarioStep>& out, std::string& error);

// Plays the steps through the director's input injector, the application's lifecycle calls, the
// natives and the bridge. A native prints "native" before it acts; an input prints "input" after
// it was delivered (with whether it was accepted); a bridge call prints "bridge" when its answer is
// known.
class ScenarioRunner {
public:
    explicit ScenarioRunner(std::vector<ScenarioStep> steps) : _steps(std::move(steps)) {}
    // Performs, in order, the steps due at or before `frame` that have not run yet.
    void runDue(long frame);
    std::size_t remaining() const { return _steps.size() - _next; }

private:
    std::vector<ScenarioStep> _steps;
    std::size_t _next = 0;
};

void performScenarioStep(const ScenarioStep& step);
