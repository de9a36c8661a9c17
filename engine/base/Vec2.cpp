/*
 * Implements the vector arithmetic that works in place, compares within a tolerance, or needs a
 * square root or trigonometry.
 */
#include "engine/base/Vec2.h"

#include <cmath>

namespace engine {

Vec2& Vec2::operator+=(const Vec2& o)
{
    x += o.x;
    y += o.y;
    return *this;
}

Vec2& Vec2::operator-=(const Vec2& o)
{
    x -= o.x;
    y -= o.y;
    return *this;
}

Vec2& Vec2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}

Vec2& Vec2::operator/=(float s)
{
    x /= s;
    y /= s;
    return *this;
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const
{
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

float Vec2::length() const { return std::sqrt(lengthSquared()); }

float Vec2::distance(const Vec2& o) const { return (*this - o).length(); }

Vec2 Vec2::getNormalized() const
{
    const float len = length();
    // Without this test a zero vector would divide 0 by 0 and come back as NaN.
    if (len <= 0.0f) return ZERO;
    return {x / len, y / len};
}

float Vec2::getAngle() const { return std::atan2(y, x); }

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Turns the offset from pivot, then adds pivot back: (2, 0) around (1, 0) by a quarter turn
    // has offset (1, 0), which becomes (0, 1), giving about (1, 1).
    const Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

Vec2 Vec2::forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

} // namespace engine
