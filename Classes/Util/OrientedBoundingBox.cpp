/*
 * Decides whether two rotated rectangles overlap by projecting the corners of one onto the edge
 * directions of the other. initWithRect or Init sets the four corners, and computeAxes then
 * derives the axes and origins that IsOverlapsTo reads, so a box has to be set up before it is
 * tested. The static functions run the one-way test in both directions, because the only
 * separating axis may belong to either box. When neither input is rotated they compare plain
 * rectangles instead.
 */
#include "Util/OrientedBoundingBox.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

void OrientedBoundingBox::initWithRect(const engine::Rect& rect, float angle, const engine::Vec2& anchor)
{
    const float w = rect.size.width;
    const float h = rect.size.height;
    // A 10 by 4 rectangle at (0, 0) with anchor (0.5, 0.5) turns about (5, 2).
    const engine::Vec2 pivot(rect.origin.x + anchor.x * w, rect.origin.y + anchor.y * h);
    const engine::Vec2 offsets[4] = {
        {-anchor.x * w, -anchor.y * h},
        {(1.0f - anchor.x) * w, -anchor.y * h},
        {(1.0f - anchor.x) * w, (1.0f - anchor.y) * h},
        {-anchor.x * w, (1.0f - anchor.y) * h},
    };
    const double radians = angle / 180.0 * kPi;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2& d = offsets[i];
        // Each corner is turned in polar form: its direction from the pivot gains the angle and
        // its distance stays. An offset of (5, 0) turned by 90 degrees becomes (0, 5). A corner on
        // the pivot has length 0, so its direction does not matter.
        const double turned = std::atan2(d.y, d.x) + radians;
        const double length = d.length();
        corner[i] = engine::Vec2(static_cast<float>(pivot.x + length * std::cos(turned)),
                                 static_cast<float>(pivot.y + length * std::sin(turned)));
    }
    computeAxes();
}

void OrientedBoundingBox::Init(engine::Node* node)
{
    if (!node) {
        *this = OrientedBoundingBox();
        // A default box has this flag clear; setting it makes every IsOverlapsTo with this box
        // false.
        degenerate = true;
        return;
    }
    const engine::Size& size = node->getContentSize();
    // The corners follow the same order as in initWithRect, which computeAxes relies on when it
    // takes edges 0-1 and 0-3.
    corner[0] = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    corner[1] = node->convertToWorldSpace(engine::Vec2(size.width, 0.0f));
    corner[2] = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    corner[3] = node->convertToWorldSpace(engine::Vec2(0.0f, size.height));
    computeAxes();
}

void OrientedBoundingBox::computeAxes()
{
    axis[0] = corner[1] - corner[0];
    axis[1] = corner[3] - corner[0];
    // Cleared on each run because the shared boxes are reused and may hold the flag from an
    // earlier call.
    degenerate = false;
    for (int a = 0; a < 2; ++a) {
        const float squared = axis[a].lengthSquared();
        // An edge of zero or non-finite squared length cannot be scaled by the division below.
        if (squared == 0.0f || !std::isfinite(squared)) {
            degenerate = true;
            axis[a] = engine::Vec2::ZERO;
            origin[a] = 0.0f;
            continue;
        }
        // Dividing by the squared length makes the box span exactly 1 along its own axis. An edge
        // from x = 2 to x = 6 gives axis (0.25, 0) and origin 0.5, so the box covers 0.5 to 1.5.
        axis[a] /= squared;
        origin[a] = corner[0].dot(axis[a]);
    }
}

bool OrientedBoundingBox::IsOverlapsTo(const OrientedBoundingBox& other) const
{
    if (degenerate || other.degenerate) return false;
    for (int a = 0; a < 2; ++a) {
        float tMin = other.corner[0].dot(axis[a]);
        float tMax = tMin;
        for (int c = 1; c < 4; ++c) {
            const float t = other.corner[c].dot(axis[a]);
            if (t < tMin) tMin = t;
            if (t > tMax) tMax = t;
        }
        // With origin 0.5, a box from x = 7 to 9 projects to 1.75 to 2.25, beyond 1.5, and is
        // separated. The comparisons are strict, so boxes that just touch overlap.
        if (static_cast<double>(tMin) > 1.0 + origin[a] || static_cast<double>(tMax) < origin[a]) return false;
    }
    return true;
}

namespace {

OrientedBoundingBox& sharedFirst()
{
    static OrientedBoundingBox box;
    return box;
}

OrientedBoundingBox& sharedSecond()
{
    static OrientedBoundingBox box;
    return box;
}

} // namespace

bool OrientedBoundingBox::IsNodeOverlapsToNode(const engine::Rect& a, float angleA, const engine::Vec2& anchorA,
                                               const engine::Rect& b, float angleB, const engine::Vec2& anchorB)
{
    if (angleA == 0.0f && angleB == 0.0f) return a.intersectsRect(b);
    OrientedBoundingBox& first = sharedFirst();
    OrientedBoundingBox& second = sharedSecond();
    // Both boxes are filled before either test, as they still hold the rectangles of the previous
    // call.
    first.initWithRect(a, angleA, anchorA);
    second.initWithRect(b, angleB, anchorB);
    return first.IsOverlapsTo(second) && second.IsOverlapsTo(first);
}

bool OrientedBoundingBox::IsNodeOverlapsToNode(engine::Node* a, engine::Node* b)
{
    if (!a || !b) return false;
    OrientedBoundingBox& first = sharedFirst();
    OrientedBoundingBox& second = sharedSecond();
    first.Init(a);
    second.Init(b);
    // Init has to come first even on this path, because worldRect reads the corners it stored.
    if (a->getRotation() == 0.0f && b->getRotation() == 0.0f) return first.worldRect().intersectsRect(second.worldRect());
    return first.IsOverlapsTo(second) && second.IsOverlapsTo(first);
}

// Looks at all four corners, since after a mirroring or turning parent transform corner 0 need not
// be the lowest or leftmost.
engine::Rect OrientedBoundingBox::worldRect() const
{
    float minX = corner[0].x, maxX = corner[0].x, minY = corner[0].y, maxY = corner[0].y;
    for (int c = 1; c < 4; ++c) {
        minX = std::fmin(minX, corner[c].x);
        maxX = std::fmax(maxX, corner[c].x);
        minY = std::fmin(minY, corner[c].y);
        maxY = std::fmax(maxY, corner[c].y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}
