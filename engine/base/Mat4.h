#pragma once

#include "engine/base/Vec3.h"

#include <array>
#include <cstddef>

namespace engine {

// A 4 × 4 matrix of floats, column-major (element (row, column) at m[column * 4 + row]), acting on
// column vectors: the projections and views of the engine's cameras. A plain value type.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    // The point (x, y, z, w) times the matrix, divided by the resulting w (unless it is 0).
    Vec3 transformPoint(const Vec3& point, float w = 1.0f) const;
    // False (and out unchanged) when the matrix is singular.
    bool inverse(Mat4& out) const;

    // A right-handed perspective projection onto the clip cube [-1, 1]³: vertical field of view in
    // degrees, width / height, distances of the near and far clipping planes.
    static Mat4 perspective(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane);
    // The view from eye towards target with `up` as the screen's up.
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

    static const Mat4 IDENTITY;
};

} // namespace engine
