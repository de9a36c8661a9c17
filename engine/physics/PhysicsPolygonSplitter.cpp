/*
 * Reduces a point list to a convex hull and cuts that hull into a fan of pieces small enough for
 * Box2D. Points pass through welded() first, then the hull, then the fan; an empty result at any
 * stage means the polygon is refused.
 */
#include "engine/physics/PhysicsPolygonSplitter.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Vec2> welded(const std::vector<Vec2>& points, float weldDistance)
{
    const float limit = weldDistance * weldDistance;
    std::vector<Vec2> out;
    for (const Vec2& p : points) {
        // Each point is compared with those already kept, so the first of a close group stays.
        bool near = std::any_of(out.begin(), out.end(), [&](const Vec2& q) { return (p - q).lengthSquared() < limit; });
        if (!near) out.push_back(p);
    }
    return out;
}

// Positive when b lies to the left of the line from o to a, zero when the three are collinear.
float turn(const Vec2& o, const Vec2& a, const Vec2& b) { return (a - o).cross(b - o); }

} // namespace

std::vector<Vec2> PhysicsPolygonSplitter::convexHull(const std::vector<Vec2>& points, float weldDistance)
{
    std::vector<Vec2> sorted = welded(points, weldDistance);
    if (sorted.size() < 3) return {};
    std::sort(sorted.begin(), sorted.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain: lower hull left to right, then upper hull right to left.
    std::vector<Vec2> hull(sorted.size() * 2);
    std::size_t k = 0;
    for (const Vec2& p : sorted) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Keeps the upper pass from removing points of the finished lower hull.
    const std::size_t lowerEnd = k + 1;
    for (std::size_t i = sorted.size() - 1; i-- > 0;) {
        while (k >= lowerEnd && turn(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
        hull[k++] = sorted[i];
    }
    hull.resize(k - 1); // the last point repeats the first
    // Points all on one line end up here with two left.
    if (hull.size() < 3) return {};
    return hull;
}

float PhysicsPolygonSplitter::area(const std::vector<Vec2>& polygon)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        twice += polygon[i].cross(polygon[(i + 1) % polygon.size()]);
    return twice * 0.5f;
}

std::vector<std::vector<Vec2>> PhysicsPolygonSplitter::split(const std::vector<Vec2>& points, float weldDistance)
{
    const std::vector<Vec2> hull = convexHull(points, weldDistance);
    if (hull.empty()) return {};
    const float minimumArea = weldDistance * weldDistance;
    std::vector<std::vector<Vec2>> pieces;
    // Each piece: the first hull vertex plus up to seven consecutive ones, the next piece starting
    // where this one ended.
    for (std::size_t start = 1; start + 1 < hull.size(); start += kMaxVertices - 2) {
        // With 10 hull vertices the first piece takes 0 and 1 to 7, the second 0 and 7 to 9.
        // Stepping by six makes both share the edge from 0 to 7.
        const std::size_t end = std::min(start + kMaxVertices - 1, hull.size());
        std::vector<Vec2> piece{hull[0]};
        piece.insert(piece.end(), hull.begin() + static_cast<long>(start), hull.begin() + static_cast<long>(end));
        // Slivers below the weld distance squared are left out, so the result can be empty for a
        // very thin hull.
        if (area(piece) >= minimumArea) pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace engine
