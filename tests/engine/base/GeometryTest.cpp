/*
 * Checks rectangles, vectors and affine transforms against results worked out by hand. Rectangles
 * are closed: their edges belong to them, for points as well as for other rectangles and circles.
 * Results that pass through rotation or inversion are compared with a tolerance, the others mostly
 * exactly.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

// A rectangle to hold against the base of (0, 0) to (10, 10), and whether the two must meet.
struct RectPairCase {
    Rect other;
    bool intersects;
};

TEST(RectTest, TouchingEdgesAndCornersIntersectSeparatedRectsDoNot)
{
    const Rect base(0, 0, 10, 10);
    const RectPairCase cases[] = {
        {{10, 0, 5, 5}, true},       // touches the right edge
        {{-5, 0, 5, 5}, true},       // touches the left edge
        {{0, 10, 5, 5}, true},       // touches the top edge
        {{0, -5, 5, 5}, true},       // touches the bottom edge
        {{10, 10, 5, 5}, true},      // touches the top-right corner only
        {{2, 2, 3, 3}, true},        // inside
        {{-5, -5, 20, 20}, true},    // around
        {{10.01f, 0, 5, 5}, false},  // just right of it
        {{0, -5.01f, 5, 5}, false},  // just below it
        {{11, 11, 1, 1}, false},     // diagonal, apart
    };
    for (const RectPairCase& c : cases) {
        EXPECT_EQ(base.intersectsRect(c.other), c.intersects)
            << c.other.origin.x << "," << c.other.origin.y << " " << c.other.size.width << "x" << c.other.size.height;
        // Asking in the other direction catches a comparison that is strict on one side only.
        EXPECT_EQ(c.other.intersectsRect(base), c.intersects) << "symmetry";
    }
}

TEST(RectTest, ContainsPointIncludesEdgesAndExcludesOutside)
{
    const Rect r(-2, 3, 4, 5);
    EXPECT_TRUE(r.containsPoint(Vec2(-2, 3)));
    // The far corner: -2 + 4 = 2 and 3 + 5 = 8.
    EXPECT_TRUE(r.containsPoint(Vec2(2, 8)));
    EXPECT_TRUE(r.containsPoint(Vec2(0, 5)));
    EXPECT_FALSE(r.containsPoint(Vec2(2.001f, 5)));
    EXPECT_FALSE(r.containsPoint(Vec2(0, 2.999f)));
    EXPECT_FLOAT_EQ(r.getMidX(), 0.0f);
    EXPECT_FLOAT_EQ(r.getMaxY(), 8.0f);
}

TEST(RectTest, UnionAndCircleIntersection)
{
    const Rect u = Rect(0, 0, 2, 2).unionWithRect(Rect(5, -1, 1, 1));
    // The union spans x from 0 to 6 and y from -1 to 2, hence a width of 6 and a height of 3.
    EXPECT_EQ(u, Rect(0, -1, 6, 3));
    const Rect r(0, 0, 10, 10);
    // The nearest point of the rectangle is (10, 5), exactly 3 away, so a circle that just touches
    // counts.
    EXPECT_TRUE(r.intersectsCircle(Vec2(13, 5), 3.0f));
    EXPECT_FALSE(r.intersectsCircle(Vec2(13, 13), 4.0f)); // corner distance sqrt(18) > 4
    EXPECT_TRUE(r.intersectsCircle(Vec2(5, 5), 0.5f));
}

TEST(Vec2Test, ArithmeticAndNormalisation)
{
    Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    EXPECT_EQ(v + Vec2(1, 1), Vec2(4, 5));
    EXPECT_EQ(v * 2.0f, Vec2(6, 8));
    EXPECT_EQ(2.0f * v, Vec2(6, 8));
    v -= Vec2(3, 0);
    EXPECT_EQ(v, Vec2(0, 4));
    EXPECT_TRUE(v.getNormalized().fuzzyEquals(Vec2(0, 1), 1e-6f));
    // A zero vector has no direction; it comes back unchanged instead of being divided by its
    // length of 0.
    EXPECT_EQ(Vec2::ZERO.getNormalized(), Vec2::ZERO);
    // Positive angles turn from the x axis towards the y axis; the first argument is the pivot.
    EXPECT_TRUE(Vec2(1, 0).rotateByAngle(Vec2::ZERO, 3.14159265f / 2).fuzzyEquals(Vec2(0, 1), 1e-6f));
}

TEST(AffineTransformTest, ConcatAppliesThisFirstAndInvertUndoes)
{
    const AffineTransform scale = AffineTransform::IDENTITY.scale(2, 3);
    const AffineTransform move(1, 0, 0, 1, 10, 20);
    const AffineTransform both = scale.concat(move); // scale, then move
    // (1, 1) scales to (2, 3) and moves to (12, 23). The opposite order would give (22, 63).
    EXPECT_TRUE(both.apply(Vec2(1, 1)).fuzzyEquals(Vec2(12, 23), 1e-5f));
    const AffineTransform rotated = both.rotate(0.7f).translate(-4, 5);
    const Vec2 p(3.5f, -1.25f);
    EXPECT_TRUE(rotated.invert().apply(rotated.apply(p)).fuzzyEquals(p, 1e-4f));
}

TEST(AffineTransformTest, RectBoundsOfRotatedRectAndSingularInverse)
{
    const AffineTransform quarter = AffineTransform::IDENTITY.rotate(3.14159265f / 2);
    // A quarter turn maps (x, y) to (-y, x), so the corners span x from -2 to 0 and y from 0 to 4.
    const Rect bounds = quarter.apply(Rect(0, 0, 4, 2));
    EXPECT_TRUE(bounds.equals(Rect(-2, 0, 2, 4))) << bounds.origin.x << "," << bounds.origin.y;
    // The linear part is all zeros, so its determinant is 0 and no inverse exists; the identity is
    // returned instead.
    const AffineTransform flat(0, 0, 0, 0, 1, 1);
    EXPECT_TRUE(flat.invert().equals(AffineTransform::IDENTITY));
}

} // namespace
