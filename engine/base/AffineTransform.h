#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. A plain value type.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty)
    {
    }

    Vec2 apply(const Vec2& point) const;
    // The linear part only (for directions and sizes).
    Vec2 applyToVector(const Vec2& vector) const;
    // The axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& rect) const;

    // This transform followed by `then` (points go through this first).
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; a singular transform gives the identity and a log line.
    AffineTransform invert() const;
    // Each of these applies the new step before this transform.
    AffineTransform translate(float x, float y) const;
    AffineTransform scale(float sx, float sy) const;
    // Rotation by radians counterclockwise.
    AffineTransform rotate(float radians) const;

    bool equals(const AffineTransform& other) const;
    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace engine
