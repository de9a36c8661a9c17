#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace engine {

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    FiniteTimeAction() = default;
    // The list up to its first null entry (the end marker of create(a, b, nullptr)); non-null entries
    // after it are dropped with a log line naming owner.
    static std::vector<FiniteTimeAction*> untilFirstNull(const std::vector<FiniteTimeAction*>& actions,
                                                         const char* owner);

    float _duration = 0.0f;
};

} // namespace engine
