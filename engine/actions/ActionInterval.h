#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration: each step adds dt to the elapsed time and calls update with
// elapsed / duration. It is done on the step whose elapsed time reaches the duration (within the
// scheduler's 10-microsecond tolerance, so summed frame times do not miss a boundary); that step
// calls update(1). A duration of 0 finishes on the first step.
//
// User-defined actions derive from it: set the duration with initWithDuration, override
// startWithTarget (calling this one first), update(t), stop (calling this one last), clone and reverse.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    // Negative durations count as 0. Returns true.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // Seconds since the start.
    double getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;

    double _elapsed = 0.0;
};

} // namespace engine
