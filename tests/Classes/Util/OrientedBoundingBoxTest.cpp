#include "Util/OrientedBoundingBox.h"

#include "engine/scene/Node.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Rect;
using engine::Vec2;

const Vec2 kCentre(0.5f, 0.5f);
const Vec2 kLowerLeft(0.0f, 0.0f);

struct OverlapCase {
    const char* name;
    Rect a;
    float angleA;
    Vec2 anchorA;
    Rect b;
    float angleB;
    Vec2 anchorB;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OrientedBoundingBoxOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OrientedBoundingBoxOverlapTest, OverlapOfTwoRectangles)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(OrientedBoundingBox::IsNodeOverlapsToNode(c.a, c.angleA, c.anchorA, c.b, c.angleB, c.anchorB),
              c.overlaps);
    // The test is symmetric.
    EXPECT_EQ(OrientedBoundingBox::IsNodeOverlapsToNode(c.b, c.angleB, c.anchorB, c.a, c.angleA, c.anchorA),
              c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrientedBoundingBoxOverlapTest,
    ::testing::Values(
        OverlapCase{"unrotatedSharedEdge", {0, 0, 10, 10}, 0, kCentre, {10, 0, 10, 10}, 0, kCentre, true},
        OverlapCase{"unrotatedSharedCorner", {0, 0, 10, 10}, 0, kCentre, {10, 10, 5, 5}, 0, kCentre, true},
        OverlapCase{"unrotatedApart", {0, 0, 10, 10}, 0, kCentre, {10.5f, 0, 10, 10}, 0, kCentre, false},
        OverlapCase{"unrotatedInside", {0, 0, 10, 10}, 0, kCentre, {2, 2, 1, 1}, 0, kCentre, true},
        // A hair of rotation sends the pair through the box test: the turned corner pokes over the edge.
        OverlapCase{"sharedEdgeTurnedSlightly", {0, 0, 10, 10}, 0, kCentre, {10, 0, 10, 10}, 0.001f, kCentre, true},
        OverlapCase{"apartTurnedSlightly", {0, 0, 10, 10}, 0, kCentre, {11, 0, 10, 10}, 0.001f, kCentre, false},
        // A long bar turned 45 degrees about its centre reaches a box on its diagonal but not one
        // beside its end.
        OverlapCase{"barOnItsDiagonal", {-20, -1, 40, 2}, 45, kCentre, {10, 10, 3, 3}, 0, kCentre, true},
        OverlapCase{"barBesideItsEnd", {-20, -1, 40, 2}, 45, kCentre, {10, -14, 3, 3}, 0, kCentre, false},
        // Turned 90 degrees about its lower-left corner, the rectangle covers the area left of the pivot.
        OverlapCase{"quarterTurnLeftOfPivot", {0, 0, 10, 4}, 90, kLowerLeft, {-3, 5, 1, 1}, 0, kCentre, true},
        OverlapCase{"quarterTurnRightOfPivot", {0, 0, 10, 4}, 90, kLowerLeft, {3, 5, 1, 1}, 0, kCentre, false},
        OverlapCase{"bothTurned", {0, 0, 10, 10}, 30, kCentre, {8, 8, 10, 10}, 60, kCentre, true},
        // A rotated rectangle without width never overlaps, even inside the other.
        OverlapCase{"degenerateTurned", {4, 4, 0, 2}, 10, kCentre, {0, 0, 10, 10}, 0, kCentre, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(OrientedBoundingBoxTest, CornersTurnCounterclockwiseAboutTheAnchor)
{
    OrientedBoundingBox box;
    box.initWithRect(Rect(0, 0, 10, 4), 90, kLowerLeft);
    const float tolerance = 1e-4f;
    EXPECT_TRUE(box.getCorner(0).fuzzyEquals(Vec2(0, 0), tolerance));
    EXPECT_TRUE(box.getCorner(1).fuzzyEquals(Vec2(0, 10), tolerance));
    EXPECT_TRUE(box.getCorner(2).fuzzyEquals(Vec2(-4, 10), tolerance));
    EXPECT_TRUE(box.getCorner(3).fuzzyEquals(Vec2(-4, 0), tolerance));
    // Axes are edges divided by their squared length; origins are corner 0 projected.
    EXPECT_TRUE(box.getAxis(0).fuzzyEquals(Vec2(0, 0.1f), tolerance));
    EXPECT_TRUE(box.getAxis(1).fuzzyEquals(Vec2(-0.25f, 0), tolerance));
    EXPECT_NEAR(box.getOrigin(0), 0.0f, tolerance);

    OrientedBoundingBox fresh;
    EXPECT_EQ(fresh.getCorner(2), Vec2::ZERO);
    EXPECT_EQ(fresh.getOrigin(1), 0.0f);
}

TEST(OrientedBoundingBoxTest, OneWayTestCanPassWhereTheOtherSeparates)
{
    // A thin bar across the diagonal just beyond a square's upper-right corner (x + y from 22 to
    // 23.4): the square's axes see overlap, the bar's own axes separate them.
    const Rect barRect(3.9289f, 18.0711f, 20, 1);
    OrientedBoundingBox square;
    square.initWithRect(Rect(0, 0, 10, 10), 0, kCentre);
    OrientedBoundingBox bar;
    bar.initWithRect(barRect, -45, kLowerLeft);
    EXPECT_TRUE(square.IsOverlapsTo(bar));
    EXPECT_FALSE(bar.IsOverlapsTo(square));
    EXPECT_FALSE(OrientedBoundingBox::IsNodeOverlapsToNode(Rect(0, 0, 10, 10), 0, kCentre, barRect, -45, kLowerLeft));
    // Moved onto the corner it overlaps both ways.
    EXPECT_TRUE(OrientedBoundingBox::IsNodeOverlapsToNode(Rect(0, 0, 10, 10), 0, kCentre,
                                                          Rect(barRect.origin.x - 1.5f, barRect.origin.y - 1.5f, 20, 1),
                                                          -45, kLowerLeft));
}

class OrientedBoundingBoxNodeTest : public testsupport::EngineTest {};

TEST_F(OrientedBoundingBoxNodeTest, NodesOverlapInWorldSpace)
{
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->setPosition(100, 0);
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    parent->addChild(a);
    parent->addChild(b);
    a->setContentSize(engine::Size(10, 10));
    b->setContentSize(engine::Size(10, 10));
    b->setPosition(10, 0);
    EXPECT_TRUE(OrientedBoundingBox::IsNodeOverlapsToNode(a, b));
    b->setPosition(12, 0);
    EXPECT_FALSE(OrientedBoundingBox::IsNodeOverlapsToNode(a, b));
    // Turned 45 degrees about its centre, the square reaches 2 units further out.
    a->setAnchorPoint(kCentre);
    a->setPosition(5, 5);
    a->setRotation(45);
    EXPECT_TRUE(OrientedBoundingBox::IsNodeOverlapsToNode(a, b));
    EXPECT_FALSE(OrientedBoundingBox::IsNodeOverlapsToNode(a, nullptr));
    OrientedBoundingBox world;
    world.Init(b);
    EXPECT_TRUE(world.getCorner(0).fuzzyEquals(Vec2(112, 0), 1e-4f));
    parent->release();
}

} // namespace
