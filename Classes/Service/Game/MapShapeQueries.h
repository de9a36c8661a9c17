#pragma once

#include "Trigger/CollisionShape.h"
#include "Util/RefVector.h"

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <vector>

// The questions the sprites ask of the map's live collision shapes. Every query walks the list in
// order (the order in which the shapes entered) and returns the first match, borrowed, or null.
// Two boxes meet unless one lies wholly beside, above or below the other; touching edges meet.
class MapShapeQueries {
public:
    using Shapes = RefVector<CollisionShape>;

    // A box whose bottom is within this distance of a shape's top rests on it.
    static constexpr float kRestTolerance = 4.0f;
    // Width of a stand column on a platform.
    static constexpr float kColumn = 36.0f;

    // The first shape of group at most `group` that the box meets.
    static CollisionShape* landing(const Shapes& shapes, const engine::Rect& box, int group);
    // The first shape of group `group` - 1 or `group` that the box meets.
    static CollisionShape* bullet(const Shapes& shapes, const engine::Rect& box, int group);
    // The first shape of group at most `group` that the box reaches over from the side (over its
    // left edge, tested first, or its right edge) without resting on its top.
    static CollisionShape* side(const Shapes& shapes, const engine::Rect& box, int group);
    // Among the shapes of exactly `group` with use type 2, the lowest (the first of equal ones).
    static CollisionShape* walkEnd(const Shapes& shapes, int group);
    static bool check(const engine::Rect& box, const CollisionShape* shape, int group);

    // The shapes of exactly `group`, by y ascending (stable).
    static std::vector<CollisionShape*> groupByHeight(const Shapes& shapes, int group);
    // A stand point of `kind` (1 lowest, 2 one between the lowest and the highest, 3 highest,
    // 4 a column near the lowest toward the hero's facing) on the shapes of a group sorted by
    // height. False (no point) when the list is empty, kind 2 has fewer than three shapes, or the
    // kind is outside 1 to 4.
    static bool standPoint(const std::vector<CollisionShape*>& sorted, int kind, bool facingRight, engine::Vec2& point);
};
