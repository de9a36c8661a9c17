// Shape files from outside: coordinates and radii beyond reach or not numbers, polygons past the
// point cap, materials and dampings that are negative or not numbers. None may reach the physics
// engine, which aborts on shapes it cannot take.
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::PhysicsShapeCache;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The outer list is the fixture's "polygons" array, here with a single polygon whose points are
// strings such as "{10,0}", the form a plist gives them.
Value polygonOf(const std::vector<std::string>& points)
{
    ValueVector polygon;
    for (const std::string& point : points) polygon.emplace_back(point);
    return Value(ValueVector{Value(polygon)});
}

// A plist with one body "b": a square fixture, and a second fixture with the given fields.
Value shapesWith(ValueMap fixture, ValueMap body = {})
{
    // The square is valid by itself, so a body still has one usable shape when the second fixture
    // is refused. That makes a shape count of 1 mean "skipped" and 2 or more mean "kept".
    ValueMap square{{"fixture_type", Value("POLYGON")},
                    {"polygons", polygonOf({"{0,0}", "{10,0}", "{10,10}", "{0,10}"})}};
    // Set last, so a "fixtures" entry in the passed body would be overwritten; the other body
    // keys, such as dampings, stay.
    body["fixtures"] = Value(ValueVector{Value(square), Value(std::move(fixture))});
    return Value(ValueMap{{"bodies", Value(ValueMap{{"b", Value(std::move(body))}})}});
}

struct BadFixture {
    const char* label;
    ValueMap fixture;
};

void PrintTo(const BadFixture& c, std::ostream* os) { *os << c.label; }

// EngineTest already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class PhysicsShapeFixtureLimitsTest : public testsupport::EngineTest, public ::testing::WithParamInterface<BadFixture> {
protected:
    void TearDown() override
    {
        // The cache outlives the test, and the tests here reuse names such as "b"; clearing it
        // keeps definitions from leaking into the next one.
        PhysicsShapeCache::getInstance()->resetForTest();
        EngineTest::TearDown();
    }
};

TEST_P(PhysicsShapeFixtureLimitsTest, IsSkippedWithOneLineAndTheBodyStillWorks)
{
    // Before, such shapes reached Box2D, whose checks abort the process.
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithData(shapesWith(GetParam().fixture), "limits.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
    engine::PhysicsBody* body = cache->createBodyWithName("b");
    ASSERT_NE(body, nullptr);
    // Only the square is left; the bad fixture was dropped as a whole.
    EXPECT_EQ(body->getShapeCount(), 1);
    engine::Scene* scene = engine::Scene::createWithPhysics();
    // The body goes into the world without a node, and the scene is not run by the Director, so
    // the update calls below are what drives the steps.
    scene->getPhysicsWorld()->addBody(body);
    for (int frame = 0; frame < 5; ++frame) scene->getPhysicsWorld()->update(1.0f / 60.0f);
    EXPECT_GT(body->getMass(), 0.0f);
    scene->getPhysicsWorld()->removeAllBodies();
}

// Finite and readable as a float, but twice the allowed reach, so it tests the range check and not
// the number parsing. std::to_string writes it without an exponent.
const std::string kFar = std::to_string(PhysicsShapeCache::kMaxCoordinate * 2.0f);

// The extra fields carry materials such as density; the type and the points are written over them.
ValueMap polygon(const std::vector<std::string>& points, ValueMap extra = {})
{
    extra["fixture_type"] = Value("POLYGON");
    extra["polygons"] = polygonOf(points);
    return extra;
}

ValueMap circle(float radius)
{
    return {{"fixture_type", Value("CIRCLE")},
            {"circle", Value(ValueMap{{"radius", Value(radius)}, {"position", Value("{0,0}")}})}};
}

std::vector<std::string> pointsOnACircle(std::size_t count)
{
    std::vector<std::string> points;
    for (std::size_t i = 0; i < count; ++i) {
        // Computed in double and written with six decimals. Even 256 points on this radius of 50
        // are about 1.23 apart, so they stay distinct after the text conversion.
        const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(count);
        points.push_back("{" + std::to_string(50.0 * std::cos(angle)) + "," + std::to_string(50.0 * std::sin(angle)) + "}");
    }
    return points;
}

// Each row breaks one rule only. The material rows use a plain triangle, so the bad value alone
// can cause the refusal. 130 nines exceed the largest float, about 3.4e38, whereas 5e36 still fits
// in one and is refused by the density cap.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PhysicsShapeFixtureLimitsTest,
    ::testing::Values(
        BadFixture{"point beyond a float", polygon({"{-50,0}", "{50,0}", "{0," + std::string(130, '9') + "}", "{-50,20}"})},
        BadFixture{"point beyond reach", polygon({"{0,0}", "{" + kFar + ",0}", "{0,50}"})},
        BadFixture{"point not a number", polygon({"{0,0}", "{nan,0}", "{0,50}"})},
        BadFixture{"too many points", polygon(pointsOnACircle(PhysicsShapeCache::kMaxPolygonPoints + 1))},
        BadFixture{"radius beyond reach", circle(PhysicsShapeCache::kMaxCoordinate * 2.0f)},
        BadFixture{"negative density", polygon({"{0,0}", "{50,0}", "{0,50}"}, {{"density", Value(-1.0)}})},
        BadFixture{"friction not a number", polygon({"{0,0}", "{50,0}", "{0,50}"}, {{"friction", Value("nan")}})},
        BadFixture{"infinite restitution", polygon({"{0,0}", "{50,0}", "{0,50}"}, {{"restitution", Value("inf")}})},
        BadFixture{"density past the cap", polygon({"{0,0}", "{50,0}", "{0,50}"}, {{"density", Value(5e36)}})}),
    [](const ::testing::TestParamInfo<BadFixture>& param) {
        std::string name = param.param.label;
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "point
        // beyond reach" becomes "point_beyond_reach". The cast is needed because isalnum is
        // undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

class PhysicsShapeLimitsTest : public testsupport::EngineTest {
protected:
    void TearDown() override
    {
        PhysicsShapeCache::getInstance()->resetForTest();
        EngineTest::TearDown();
    }
};

// Counterpart of the refused rows: both limits are inclusive, so a value exactly at the limit
// loads without a log line, while one more point or twice the reach does not.
TEST_F(PhysicsShapeLimitsTest, APolygonAtThePointCapAndACircleAtTheReachAreKept)
{
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithData(shapesWith(polygon(pointsOnACircle(PhysicsShapeCache::kMaxPolygonPoints))),
                                         "limits.plist"));
    ASSERT_TRUE(cache->addShapesWithData(
        Value(ValueMap{{"bodies", Value(ValueMap{{"c", Value(ValueMap{{"fixtures", Value(ValueVector{Value(circle(
                                                              PhysicsShapeCache::kMaxCoordinate))})}})}})}}),
        "circle.plist"));
    EXPECT_TRUE(log.lines().empty());
    // The square counts for one, so more than two shapes means the big polygon was split into
    // several pieces.
    EXPECT_GT(cache->createBodyWithName("b")->getShapeCount(), 2);
    EXPECT_EQ(cache->createBodyWithName("c")->getShapeCount(), 1);
}

// Bad dampings do not cost the body its shapes: they are replaced by zero, and both together give
// one log line.
TEST_F(PhysicsShapeLimitsTest, DampingsThatAreNegativeOrNotNumbersReadAsZero)
{
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithData(shapesWith(polygon({"{0,0}", "{50,0}", "{0,50}"}),
                                                    {{"linear_damping", Value(-3.0)}, {"angular_damping", Value("nan")}}),
                                         "limits.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
    engine::PhysicsBody* body = cache->createBodyWithName("b");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getLinearDamping(), 0.0f);
    EXPECT_EQ(body->getAngularDamping(), 0.0f);
    EXPECT_EQ(body->getShapeCount(), 2);
}

TEST_F(PhysicsShapeLimitsTest, FixturesPastTheFixtureOrPieceCapAreSkipped)
{
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    ValueVector circles;
    // Five circles past the cap share a single log line; the other line counted below belongs to
    // the "polygons" body.
    for (std::size_t i = 0; i < PhysicsShapeCache::kMaxFixtures + 5; ++i) circles.emplace_back(circle(5.0f));
    // A 256-gon is a fan of 43 pieces: a second one would pass the piece cap.
    const Value bigPolygon(polygon(pointsOnACircle(PhysicsShapeCache::kMaxPolygonPoints)));
    const ValueMap bodies{{"circles", Value(ValueMap{{"fixtures", Value(circles)}})},
                          {"polygons", Value(ValueMap{{"fixtures", Value(ValueVector{bigPolygon, bigPolygon})}})}};
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithData(Value(ValueMap{{"bodies", Value(bodies)}}), "limits.plist"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(cache->createBodyWithName("circles")->getShapeCount(), static_cast<int>(PhysicsShapeCache::kMaxFixtures));
    const int pieces = cache->createBodyWithName("polygons")->getShapeCount();
    // The first polygon fits and stays; the second is left out rather than cut down to the room
    // that remains.
    EXPECT_GT(pieces, 0);
    EXPECT_LE(pieces, static_cast<int>(PhysicsShapeCache::kMaxPieces));
}

TEST_F(PhysicsShapeLimitsTest, ABodyWhoseInertiaRoundingWouldLoseIsRefused)
{
    // A small circle far from the body's origin: the physics engine took its inertia as a
    // difference of two nearly equal floats, got zero or less and aborted the process.
    auto circleAt = [](float radius, const std::string& position) {
        ValueMap fixture = circle(radius);
        // circle() fixes the position at the origin, so it is overwritten here.
        fixture["circle"].asValueMap()["position"] = Value(position);
        return Value(fixture);
    };
    // A disc's own inertia is m * r^2 / 2, the part from its distance m * d^2. For "far" the ratio
    // is 0.125 / 81000000, about 1.5e-9, below float precision of about 6e-8. For "near" it is
    // 12.5 / 250000 = 5e-5, which survives. "balanced" begins with a large disc at the origin, so
    // the mass centre stays close to it when the far ones are added.
    const ValueMap bodies{
        {"far", Value(ValueMap{{"fixtures", Value(ValueVector{circleAt(0.5f, "{9000,0}")})}})},
        {"near", Value(ValueMap{{"fixtures", Value(ValueVector{circleAt(5.0f, "{500,0}")})}})},
        {"pair", Value(ValueMap{{"fixtures", Value(ValueVector{circleAt(0.5f, "{9000,0}"), circleAt(0.5f, "{-9000,0}")})}})},
        {"balanced", Value(ValueMap{{"fixtures", Value(ValueVector{circleAt(20.0f, "{0,0}"), circleAt(0.5f, "{9000,0}"),
                                                                    circleAt(0.5f, "{-9000,0}")})}})}};
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithData(Value(ValueMap{{"bodies", Value(bodies)}}), "limits.plist"));
    // The engine computes the mass after each shape: a pair balanced in the end is refused too.
    EXPECT_FALSE(cache->hasBody("far"));
    // After its first circle "pair" is in the same state as "far", and the second circle comes too
    // late to help.
    EXPECT_FALSE(cache->hasBody("pair"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"far\" refused"));

    // Far from the origin but not too small for it, or after a shape about it: kept, and they step.
    engine::Scene* scene = engine::Scene::createWithPhysics();
    for (const char* name : {"near", "balanced"}) {
        ASSERT_TRUE(cache->hasBody(name)) << name;
        scene->getPhysicsWorld()->addBody(cache->createBodyWithName(name));
    }
    // Stepping proves that the physics engine accepts the mass and inertia of both kept bodies.
    for (int frame = 0; frame < 5; ++frame) scene->getPhysicsWorld()->update(1.0f / 60.0f);
    scene->getPhysicsWorld()->removeAllBodies();
}

} // namespace
