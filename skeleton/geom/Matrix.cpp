#include "skeleton/geom/Matrix.h"

#include <cmath>

namespace skeleton {

Matrix Matrix::fromTransform(const Transform& transform)
{
    // A clockwise turn in a y-up space takes the x axis to (cos r, -sin r).
    // Most transforms are not turned: spare the trigonometry (cos 0 and sin 0 are exact).
    const bool turned = transform.rotation != 0.0f;
    const float cosR = turned ? std::cos(transform.rotation) : 1.0f;
    const float sinR = turned ? std::sin(transform.rotation) : 0.0f;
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
