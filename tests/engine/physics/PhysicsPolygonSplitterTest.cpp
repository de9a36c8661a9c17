/*
 * Checks how the splitter turns a point list into convex pieces of three to eight vertices. Each
 * table row gives the points and the expected piece count; the test splits them, then compares the
 * summed piece areas with the area of the hull built with the same 0.16 weld distance, so gaps and
 * overlaps both show up.
 */
#include "engine/physics/PhysicsPolygonSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::PhysicsPolygonSplitter;
using engine::Vec2;

// A regular polygon of n vertices and radius 100, counter-clockwise.
std::vector<Vec2> regular(int n)
{
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        points.emplace_back(100.0f * std::cos(a), 100.0f * std::sin(a));
    }
    return points;
}

struct SplitCase {
    std::string name;
    std::vector<Vec2> points;
    std::size_t pieces;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class PolygonSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PolygonSplitTest, PiecesHaveThreeToEightVerticesAndCoverTheHull)
{
    const SplitCase& c = GetParam();
    const auto pieces = PhysicsPolygonSplitter::split(c.points, 0.16f);
    ASSERT_EQ(pieces.size(), c.pieces);
    // Degenerate rows expect zero pieces and stop here, before a hull area is asked for.
    if (pieces.empty()) return;
    float covered = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GT(PhysicsPolygonSplitter::area(piece), 0.0f); // counter-clockwise
        covered += PhysicsPolygonSplitter::area(piece);
    }
    const float hull = PhysicsPolygonSplitter::area(PhysicsPolygonSplitter::convexHull(c.points, 0.16f));
    EXPECT_NEAR(covered, hull, hull * 1e-4f);
}

// The braces pick the iterator-range constructor, since reverse iterators do not convert to Vec2.
std::vector<Vec2> clockwise(std::vector<Vec2> points) { return {points.rbegin(), points.rend()}; }

// A fan of n hull vertices has n - 2 triangles and a piece of eight vertices takes six of them. So
// 14 gives 12 / 6 = 2 pieces, while 15 gives 13 triangles and needs 3.
INSTANTIATE_TEST_SUITE_P(
    Polygons, PolygonSplitTest,
    ::testing::Values(SplitCase{"triangle", regular(3), 1}, SplitCase{"octagon", regular(8), 1},
                      SplitCase{"nineGon", regular(9), 2}, SplitCase{"fourteenGon", regular(14), 2},
                      SplitCase{"fifteenGon", regular(15), 3}, SplitCase{"clockwiseTenGon", clockwise(regular(10)), 2},
                      // A dent is filled: the hull of these five points is the square.
                      SplitCase{"dentedSquare", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, 1},
                      SplitCase{"repeatedPoints", {{0, 0}, {0.05f, 0}, {10, 0}, {10, 10}, {10, 10}}, 1},
                      SplitCase{"twoPoints", {{0, 0}, {10, 0}}, 0},
                      SplitCase{"collinear", {{0, 0}, {5, 0}, {10, 0}}, 0},
                      SplitCase{"allWelded", {{0, 0}, {0.1f, 0}, {0, 0.1f}}, 0}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

TEST(PhysicsPolygonSplitter, TheHullDropsCollinearAndInnerPoints)
{
    // (5,0) lies on the bottom edge and (4,4) inside, which leaves the four corners of a 10 by 10
    // square.
    const auto hull = PhysicsPolygonSplitter::convexHull({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {4, 4}, {0, 10}}, 0.16f);
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_FLOAT_EQ(PhysicsPolygonSplitter::area(hull), 100.0f);
}

} // namespace
