#pragma once

namespace skeleton {

// A decomposed 2D transform in the y-up display space. The rotation is in radians and grows
// clockwise, as skeleton editors draw it; scales multiply.
struct Transform {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // Back to the identity transform.
    void reset() { *this = Transform(); }
};

} // namespace skeleton
