#pragma once

#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

// Turns a polygon into convex pieces that Box2D accepts (3 to 8 vertices, counter-clockwise, with an
// area). The polygon is taken as its convex hull (the physics editor exports convex pieces); points
// closer than the weld distance count as one. A hull of more than 8 vertices is split into a fan
// around its first vertex: neighbouring pieces share an edge, together they cover the hull exactly.
class PhysicsPolygonSplitter {
public:
    static constexpr int kMaxVertices = 8;

    // The pieces (owned by the caller); empty when the polygon has fewer than three distinct points
    // or no area. Units are the caller's; weldDistance is in the same units.
    static std::vector<std::vector<Vec2>> split(const std::vector<Vec2>& points, float weldDistance);
    // The convex hull, counter-clockwise, without repeated or collinear points.
    static std::vector<Vec2> convexHull(const std::vector<Vec2>& points, float weldDistance);
    // Signed area (positive when counter-clockwise).
    static float area(const std::vector<Vec2>& polygon);
};

} // namespace engine
