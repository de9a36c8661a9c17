#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to fully transparent (0) over the duration.
class FadeOut : public FadeTo {
public:
    // Autoreleased.
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

} // namespace engine
