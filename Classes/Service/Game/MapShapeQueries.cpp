/*
 * Answers collision questions by scanning a list of map shapes, and picks points on or around
 * them. Landing and side tests share check for the group and overlap condition, while bullet
 * applies a narrower group range of its own. The result of groupByHeight is the input standPoint
 * expects, since standPoint takes the front of the vector as lowest and the back as highest. No
 * state is kept between calls.
 */
#include "Service/Game/MapShapeQueries.h"

#include "Util/UtilMath.h"

#include <algorithm>
#include <cmath>

CollisionShape* MapShapeQueries::landing(const Shapes& shapes, const engine::Rect& box, int group)
{
    for (CollisionShape* shape : shapes) {
        if (check(box, shape, group)) return shape;
    }
    return nullptr;
}

CollisionShape* MapShapeQueries::bullet(const Shapes& shapes, const engine::Rect& box, int group)
{
    for (CollisionShape* shape : shapes) {
        const int g = shape->getGroup();
        // With group 5 this accepts groups 4 and 5 but not 3, whereas landing would accept 3 as
        // well.
        if ((g == group - 1 || g == group) && box.intersectsRect(shape->getBoundingBox())) return shape;
    }
    return nullptr;
}

CollisionShape* MapShapeQueries::side(const Shapes& shapes, const engine::Rect& box, int group)
{
    for (CollisionShape* shape : shapes) {
        if (!check(box, shape, group)) continue;
        const engine::Rect s = shape->getBoundingBox();
        // A box standing on the shape must not be stopped by its edge: with the top at 100, a
        // bottom anywhere from 96 to 104 counts as resting.
        if (std::fabs(box.getMinY() - s.getMaxY()) <= kRestTolerance) continue;
        // For a shape spanning 100 to 200, a box from 80 to 110 is over the left edge. A box from
        // 120 to 150 crosses neither edge, so the scan goes on.
        const bool overLeft = box.getMaxX() > s.getMinX() && box.getMinX() < s.getMinX();
        const bool overRight = box.getMinX() < s.getMaxX() && box.getMaxX() > s.getMaxX();
        if (overLeft || overRight) return shape;
    }
    return nullptr;
}

CollisionShape* MapShapeQueries::walkEnd(const Shapes& shapes, int group)
{
    CollisionShape* lowest = nullptr;
    for (CollisionShape* shape : shapes) {
        if (shape->getGroup() != group || shape->getUseType() != CollisionShape::USE_TYPE_SMALL_JUMP) continue;
        if (!lowest || shape->getY() < lowest->getY()) lowest = shape;
    }
    return lowest;
}

bool MapShapeQueries::check(const engine::Rect& box, const CollisionShape* shape, int group)
{
    // The null test comes first because the later operands dereference the shape.
    return shape && shape->getGroup() <= group && box.intersectsRect(shape->getBoundingBox());
}

std::vector<CollisionShape*> MapShapeQueries::groupByHeight(const Shapes& shapes, int group)
{
    std::vector<CollisionShape*> sorted;
    for (CollisionShape* shape : shapes) {
        if (shape->getGroup() == group) sorted.push_back(shape);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CollisionShape* a, const CollisionShape* b) { return a->getY() < b->getY(); });
    return sorted;
}

namespace {

// The centre of a random column on the top of `shape`.
engine::Vec2 columnOn(const CollisionShape* shape)
{
    // The cast drops a partial column: a width of 100 gives 2.
    const int columns = static_cast<int>(shape->getWidth() / MapShapeQueries::kColumn);
    const int r = UtilMath::getRandNumber(columns, 0);
    // Half a column is added to reach its centre, and y ends one unit below the top. For x 100 and
    // r 2 the point is at 100 + 72 + 18 = 190.
    return engine::Vec2(shape->getX() + MapShapeQueries::kColumn * static_cast<float>(r) + 18.0f,
                        shape->getY() + shape->getHeight() - 1.0f);
}

} // namespace

bool MapShapeQueries::standPoint(const std::vector<CollisionShape*>& sorted, int kind, bool facingRight,
                                 engine::Vec2& point)
{
    if (sorted.empty()) return false;
    switch (kind) {
    case 1:
        point = columnOn(sorted.front());
        return true;
    case 2: {
        // A shape between the lowest and the highest: there is none with fewer than three.
        if (sorted.size() < 3) return false;
        const int pick = UtilMath::getRandNumber(static_cast<int>(sorted.size()) - 1, 1);
        point = columnOn(sorted[static_cast<std::size_t>(pick)]);
        return true;
    }
    case 3:
        point = columnOn(sorted.back());
        return true;
    case 4: {
        const CollisionShape* lowest = sorted.front();
        const CollisionShape* highest = sorted.back();
        // Columns here count from x 0, not from the shape's left edge. With the lowest shape at x
        // 360 and 180 wide, the bounds are 19 and 10 facing right, or 15 and 1 facing left. The
        // highest shape supplies only the height.
        const int c = facingRight ? UtilMath::getRandNumber(19, static_cast<int>(lowest->getX() / kColumn))
                                  : UtilMath::getRandNumber(
                                        static_cast<int>((lowest->getX() + lowest->getWidth()) / kColumn), 1);
        point = engine::Vec2(kColumn * static_cast<float>(c) + 18.0f, highest->getY() + 143.0f);
        return true;
    }
    default:
        return false;
    }
}
