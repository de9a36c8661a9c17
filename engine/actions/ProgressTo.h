#pragma once

#include "engine/actions/ProgressFromTo.h"

namespace engine {

// Moves a progress timer's percentage from its value at the start to the given one over the
// duration; ends exactly on it. On a target that is not a progress timer it logs one line and does
// nothing.
class ProgressTo : public ProgressFromTo {
public:
    // Autoreleased.
    static ProgressTo* create(float duration, float percentage);

    ProgressTo* clone() const override;
    // None: logs and returns null.
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ProgressTo() = default;
};

} // namespace engine
