#pragma once

namespace skeleton {

// An axis-aligned box: origin at its bottom-left corner (y grows upwards) and its size.
struct Rectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rectangle() = default;
    constexpr Rectangle(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }
    constexpr bool operator==(const Rectangle& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

} // namespace skeleton
