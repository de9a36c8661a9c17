#include "skeleton/geom/Matrix.h"

#include <cmath>

namespace skeleton {

Matrix Matrix::fromTransform(const Transform& transform)
{
    // A clockwise turn in a y-up space takes the x axis to (cos r, -sin r).
    const float cosR = std::cos(transform.rotation);
    const float sinR = std::sin(transform.rotation);
    Matrix m;
    m.a = cosR * transform.scaleX;
    m.b = -sinR * transform.scaleX;
    m.c = sinR * transform.scaleY;
    m.d = cosR * transform.scaleY;
    m.tx = transform.x;
    m.ty = transform.y;
    return m;
}

float Matrix::getRotation() const { return std::atan2(-b, a); }

float Matrix::getScaleX() const { return std::sqrt(a * a + b * b); }

float Matrix::getScaleY() const
{
    const float length = std::sqrt(c * c + d * d);
    return (a * d - b * c) < 0.0f ? -length : length;
}

} // namespace skeleton
