/*
 * Treats a point as a row vector multiplied by the matrix on its right, so in concat this
 * transform is the left factor and t the right one. translate, scale and rotate are that product
 * written out with the new step on the left, which is why scale and rotate leave tx and ty alone.
 */
#include "engine/base/AffineTransform.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 AffineTransform::apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Vec2 AffineTransform::applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

Rect AffineTransform::apply(const Rect& rect) const
{
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme: a 10 by 20 rectangle at the origin, turned 90 degrees, spans x from -20 to 0 and y
    // from 0 to 10, up to rounding.
    const Vec2 corners[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                             apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    return {a * t.a + b * t.c,         a * t.b + b * t.d,         c * t.a + d * t.c,
            c * t.b + d * t.d,         tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const
{
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) {
        ENGINE_TRACE("inverting a singular transform; using the identity");
        return IDENTITY;
    }
    const float inv = 1.0f / det;
    // For scales 2 and 4 with translation (6, 8), det is 8 and the result has scales 0.5 and 0.25
    // with translation (-3, -2).
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

AffineTransform AffineTransform::translate(float x, float y) const
{
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::scale(float sx, float sy) const { return {a * sx, b * sx, c * sy, d * sy, tx, ty}; }

AffineTransform AffineTransform::rotate(float radians) const
{
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

bool AffineTransform::equals(const AffineTransform& o) const
{
    // An absolute tolerance per component, whatever its size.
    constexpr float e = 1e-5f;
    return std::fabs(a - o.a) <= e && std::fabs(b - o.b) <= e && std::fabs(c - o.c) <= e && std::fabs(d - o.d) <= e &&
           std::fabs(tx - o.tx) <= e && std::fabs(ty - o.ty) <= e;
}

} // namespace engine
