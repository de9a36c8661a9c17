#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with clean-up (its actions and schedules stop,
// including the sequence this action runs in).
class RemoveSelf : public ActionInstant {
public:
    // Autoreleased.
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    // None: logs and returns null.
    RemoveSelf* reverse() const override;
    void update(float t) override;

private:
    RemoveSelf() = default;

    bool _cleanup = true;
};

} // namespace engine
