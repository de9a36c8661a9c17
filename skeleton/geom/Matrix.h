#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Vec2.h"
#include "skeleton/geom/Transform.h"

namespace skeleton {

// An affine matrix mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty) in the y-up display space:
// the engine's affine transform, composed the way bones nest and decomposed into a bone's
// rotation and scales.
struct Matrix : engine::AffineTransform {
    Matrix() = default;
    explicit Matrix(const engine::AffineTransform& transform) : engine::AffineTransform(transform) {}

    // Translation, then a clockwise rotation, then the scales, of a decomposed transform.
    static Matrix fromTransform(const Transform& transform);
    // The matrix that applies `child` first and then this one (parent · child).
    Matrix concat(const Matrix& child) const { return Matrix(child.engine::AffineTransform::concat(*this)); }
    engine::Vec2 transformPoint(const engine::Vec2& point) const { return apply(point); }
    // Clockwise rotation in radians of the x axis under this matrix.
    float getRotation() const;
    // Length of the transformed x axis.
    float getScaleX() const;
    // Length of the transformed y axis, negative when the matrix mirrors.
    float getScaleY() const;
};

} // namespace skeleton
