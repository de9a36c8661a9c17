/*
 * Holds a width and a height with component-wise arithmetic, mostly usable in constant
 * expressions; negative sides and a zero divisor are not checked.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A width and a height in design units. A plain value type.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back to Vec2, so a point is not silently taken for a size.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    // Exact comparison; equals allows for rounding.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const;
    constexpr explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined outside the struct because Size is incomplete until its closing brace.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

} // namespace engine
