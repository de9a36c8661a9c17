#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's x and y scales by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    // Autoreleased.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // The inverse factors (a factor of 0 has none: logs and returns null).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
};

} // namespace engine
