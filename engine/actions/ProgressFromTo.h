#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage from one value to another over the duration; ends exactly on
// the second. On a target that is not a progress timer it logs one line and does nothing.
class ProgressFromTo : public ActionInterval {
public:
    // Autoreleased.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    // From the end value back to the start value.
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;
    // The timer being driven, or null (with a log line) when the target is not one.
    static ProgressTimer* timerOf(Node* target, const char* action);

    float _from = 0.0f;
    float _to = 100.0f;
    ProgressTimer* _timer = nullptr; // the target, not retained
};

} // namespace engine
