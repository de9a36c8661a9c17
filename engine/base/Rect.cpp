/*
 * Tests, joins and compares rectangles through their minimum and maximum edges. The tests expect a
 * width and height that are not negative, which setRect does not check.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

void Rect::setRect(float x, float y, float w, float h)
{
    origin.set(x, y);
    size.setSize(w, h);
}

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

bool Rect::intersectsCircle(const Vec2& center, float radius) const
{
    // Clamping the centre gives the rectangle's nearest point; a centre inside gives itself, at
    // distance 0. std::clamp requires the minimum not to exceed the maximum.
    const float nearestX = std::clamp(center.x, getMinX(), getMaxX());
    const float nearestY = std::clamp(center.y, getMinY(), getMaxY());
    const Vec2 d(center.x - nearestX, center.y - nearestY);
    return d.lengthSquared() <= radius * radius;
}

Rect Rect::unionWithRect(const Rect& other) const
{
    // Empty rectangles count too: ZERO joined with (5, 5, 1, 1) gives (0, 0, 6, 6).
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Rect::equals(const Rect& other) const
{
    return origin.fuzzyEquals(other.origin, 1e-5f) && size.equals(other.size);
}

} // namespace engine
