#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// A rotated rectangle and the separating-axis overlap test of two of them. Angles are in degrees,
// counterclockwise. Every field is zero after construction.
class OrientedBoundingBox {
public:
    OrientedBoundingBox() = default;

    // The box of `rect` turned by `angle` about its anchor point (`anchor` in the unit square).
    void initWithRect(const engine::Rect& rect, float angle, const engine::Vec2& anchor);
    // The box of a node (content size, anchor, rotation and every parent transform) in world space;
    // `node` is borrowed. Null leaves an empty box.
    void Init(engine::Node* node);

    // The one-way test: no axis of this box separates `other` from it. False when either box has
    // an edge of zero length.
    bool IsOverlapsTo(const OrientedBoundingBox& other) const;

    // The overlap of two rotated rectangles; with both angles exactly 0 the plain rectangle test
    // (touching edges overlap). Uses two shared boxes: not re-entrant.
    static bool IsNodeOverlapsToNode(const engine::Rect& a, float angleA, const engine::Vec2& anchorA,
                                     const engine::Rect& b, float angleB, const engine::Vec2& anchorB);
    // The same for two nodes (borrowed); false when either is null.
    static bool IsNodeOverlapsToNode(engine::Node* a, engine::Node* b);

    // Corners 0 lower left, 1 lower right, 2 upper right, 3 upper left (before rotation).
    const engine::Vec2& getCorner(int index) const { return corner[index]; }
    const engine::Vec2& getAxis(int index) const { return axis[index]; }
    float getOrigin(int index) const { return origin[index]; }

private:
    void computeAxes();
    // The axis-aligned rectangle around the corners.
    engine::Rect worldRect() const;

    engine::Vec2 corner[4];
    engine::Vec2 axis[2];
    float origin[2] = {0.0f, 0.0f};
    bool degenerate = false;
};
