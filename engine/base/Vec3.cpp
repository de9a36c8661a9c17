/*
 * Defines the shared Vec3 constants and its length-based operations.
 */
#include "engine/base/Vec3.h"

#include <cmath>

namespace engine {

// The constexpr constructor gives constant initialization, so static initializers in other files
// can read these.
const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::UNIT_Y(0.0f, 1.0f, 0.0f);

float Vec3::length() const { return std::sqrt(dot(*this)); }

Vec3 Vec3::getNormalized() const
{
    const float l = length();
    return l > 0.0f ? *this * (1.0f / l) : ZERO;
}

} // namespace engine
