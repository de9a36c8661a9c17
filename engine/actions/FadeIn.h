#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to fully opaque (255) over the duration.
class FadeIn : public FadeTo {
public:
    // Autoreleased.
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

} // namespace engine
