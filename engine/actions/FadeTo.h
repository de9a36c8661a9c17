#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity to a value over the duration (rounded to the nearest step); ends
// exactly on it.
class FadeTo : public ActionInterval {
public:
    // Autoreleased.
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // None: logs and returns null.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

} // namespace engine
