#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Adds signed amounts to the target's colour channels over the duration; each channel stays within
// 0..255.
class TintBy : public ActionInterval {
public:
    // Autoreleased.
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy() = default;

    int16_t _deltaR = 0;
    int16_t _deltaG = 0;
    int16_t _deltaB = 0;
    Color3B _from;
};

} // namespace engine
