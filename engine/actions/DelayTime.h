#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: the pause in a Sequence.
class DelayTime : public ActionInterval {
public:
    // Autoreleased.
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

} // namespace engine
