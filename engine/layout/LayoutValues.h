/*
 * Turns property values into the engine's points, sizes, rectangles, colours and scales. The array
 * readers need a value that holds a vector; elements missing from it count as 0, so a short array
 * is not read past its end.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

// Readers of layout property values that LayoutSchema has already checked.

inline float layoutNumber(const ValueVector& items, std::size_t index)
{
    return index < items.size() ? items[index].asFloat() : 0.0f;
}

inline Vec2 layoutPoint(const Value& value)
{
    const ValueVector& items = value.asValueVector();
    return {layoutNumber(items, 0), layoutNumber(items, 1)};
}

inline Size layoutSize(const Value& value)
{
    Vec2 point = layoutPoint(value);
    return {point.x, point.y};
}

inline Rect layoutRect(const Value& value)
{
    const ValueVector& items = value.asValueVector();
    return {layoutNumber(items, 0), layoutNumber(items, 1), layoutNumber(items, 2), layoutNumber(items, 3)};
}

// Each part is clamped before it is narrowed to 8 bits: 300 becomes 255, where the bare cast would
// wrap it to 44.
inline Color3B layoutColour(const Value& value)
{
    const ValueVector& items = value.asValueVector();
    auto part = [&items](std::size_t i) {
        return static_cast<uint8_t>(std::clamp(i < items.size() ? items[i].asInt() : 0, 0, 255));
    };
    return {part(0), part(1), part(2)};
}

// A number gives the same scale on both axes.
inline Vec2 layoutScale(const Value& value)
{
    if (value.getType() == Value::Type::VECTOR) return layoutPoint(value);
    return {value.asFloat(), value.asFloat()};
}

} // namespace engine
