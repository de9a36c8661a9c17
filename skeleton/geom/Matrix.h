#pragma once

#include "engine/base/Vec2.h"
#include "skeleton/geom/Transform.h"

namespace skeleton {

// An affine matrix mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty) in the y-up display space.
struct Matrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // Translation, then a clockwise rotation, then the scales, of a decomposed transform.
    static Matrix fromTransform(const Transform& transform);
    // The matrix that applies `child` first and then this one (parent · child).
    Matrix concat(const Matrix& child) const;
    engine::Vec2 transformPoint(const engine::Vec2& point) const;
    // Clockwise rotation in radians of the x axis under this matrix.
    float getRotation() const;
    // Length of the transformed x axis.
    float getScaleX() const;
    // Length of the transformed y axis, negative when the matrix mirrors.
    float getScaleY() const;
};

} // namespace skeleton
