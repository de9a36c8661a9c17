/*
 * Checks that a PhysicsBody, the Node carrying it and the scene's PhysicsWorld stay in step. The
 * fixture runs a scene with physics and no gravity; a test attaches a body to a node, adds the
 * node to the scene, steps fixed frames and compares position, velocity and world membership with
 * worked figures. Objects that must outlive their owner are retained by the test, because the
 * release pool frees them as frames run. The last tests pass in degenerate or non-finite shapes
 * and values, and expect a log line for each refusal and a body that still works.
 */
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::Director;
using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using testsupport::runFrames;

// Sixty of these make one second, so after runFrames(60, kFrame) a body has moved by its velocity
// in units per second.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a running physics scene of its own, with gravity off so that a velocity stays
// constant unless the test changes it.
class PhysicsBodyTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base preparation has to be called by
        // hand, before the Director is used.
        EngineTest::SetUp();
        scene = Scene::createWithPhysics();
        world = scene->getPhysicsWorld();
        world->setGravity(Vec2());
        Director::getInstance()->runWithScene(scene);
    }

    // Places the node before it gets the body and enters the scene, so the body starts at the
    // node's position. The parent owns the returned node; a test that removes it and still needs
    // it must retain it.
    Node* addBodyNode(PhysicsBody* body, const Vec2& position, Node* parent = nullptr)
    {
        Node* node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

// One push: the velocity expected from it is impulse divided by mass.
struct ImpulseCase {
    const char* name;
    float mass;
    Vec2 impulse;
    // False leaves the body without a node, so the impulse has to take effect on a body that is in
    // no world.
    bool inWorld;
};

void PrintTo(const ImpulseCase& c, std::ostream* os) { *os << c.name; }

// Runs the table of pushes on the physics fixture.
class ImpulseTest : public PhysicsBodyTest, public ::testing::WithParamInterface<ImpulseCase> {};

// The game fixes a piece's mass by adding the difference to the wanted mass, then pushes it.
TEST_P(ImpulseTest, AnImpulseGivesTheVelocityImpulseOverMass)
{
    const ImpulseCase& c = GetParam();
    PhysicsBody* body = PhysicsBody::createBox(Size(18.4f, 18.4f));
    Node* node = nullptr;
    if (c.inWorld) node = addBodyNode(body, Vec2(360.0f, 640.0f));
    // The default density is 1, so the box starts at 18.4 * 18.4 = 338.56. For a wanted mass of 10
    // this adds -328.56, for 5000 it adds 4661.44.
    body->addMass(c.mass - body->getMass());
    EXPECT_FLOAT_EQ(body->getMass(), c.mass);

    body->applyImpulse(c.impulse);

    // The tolerance is a thousandth of the expected value plus a small fixed part: for 3000 / 10 =
    // 300 it is about 0.3.
    EXPECT_NEAR(body->getVelocity().x, c.impulse.x / c.mass, 1e-3f * std::abs(c.impulse.x / c.mass) + 1e-4f);
    EXPECT_NEAR(body->getVelocity().y, c.impulse.y / c.mass, 1e-3f * std::abs(c.impulse.y / c.mass) + 1e-4f);
    // Without a node there is no position to follow, so the velocity is all there is to check.
    if (!node) return;
    // And the node moves with that velocity (no gravity here).
    runFrames(60, kFrame);
    // One second at constant velocity: "thrownGun" goes from 360 to 360 + 300 = 660, and in y from
    // 640 to 640 + 500 = 1140.
    EXPECT_NEAR(node->getPositionX(), 360.0f + c.impulse.x / c.mass, 0.5f);
    EXPECT_NEAR(node->getPositionY(), 640.0f + c.impulse.y / c.mass, 0.5f);
}

// Covers both directions and masses from 10 to 5000. "weapon", for example, must reach -2500000 /
// 5000 = -500 and 1200000 / 5000 = 240.
INSTANTIATE_TEST_SUITE_P(
    Masses, ImpulseTest,
    ::testing::Values(ImpulseCase{"thrownGun", 10.0f, Vec2(3000.0f, 5000.0f), true},
                      ImpulseCase{"thrownGunLeft", 10.0f, Vec2(-3000.0f, 5000.0f), true},
                      ImpulseCase{"blood", 100.0f, Vec2(-20000.0f, 30000.0f), true},
                      ImpulseCase{"weapon", 5000.0f, Vec2(-2500000.0f, 1200000.0f), true},
                      ImpulseCase{"beforeTheWorld", 100.0f, Vec2(500.0f, -300.0f), false}),
    [](const ::testing::TestParamInfo<ImpulseCase>& param) { return std::string(param.param.name); });

// Settings made on a body without a world must carry over when it enters one, and the current
// state must carry back when it leaves.
TEST_F(PhysicsBodyTest, SettingsMadeBeforeTheWorldAreKeptInItAndAfterIt)
{
    PhysicsBody* body = PhysicsBody::createCircle(9.0f);
    body->setMass(1000.0f);
    body->setLinearDamping(0.6f);
    body->setAngularDamping(1.6f);
    body->setVelocity(Vec2(100.0f, 50.0f));
    body->setAngularVelocity(13.0f);
    body->setCategoryBitmask(4);
    body->setCollisionBitmask(4);
    body->retain(); // kept past its node
    Node* node = addBodyNode(body, Vec2(10.0f, 10.0f));
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_FLOAT_EQ(body->getMass(), 1000.0f);
    EXPECT_NEAR(body->getVelocity().x, 100.0f, 1e-3f);
    EXPECT_NEAR(body->getAngularVelocity(), 13.0f, 1e-4f);

    runFrames(60, kFrame);
    // Copied before the removal, because the body must keep its damped velocity and not go back to
    // the 100 it was given.
    const Vec2 velocity = body->getVelocity();
    EXPECT_LT(velocity.x, 100.0f); // damped
    EXPECT_LT(body->getAngularVelocity(), 13.0f);

    // The node gives up the body here, but the extra reference taken above keeps the body
    // readable.
    node->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_NEAR(body->getVelocity().x, velocity.x, 1e-3f);
    EXPECT_EQ(body->getCategoryBitmask(), 4);
    EXPECT_FLOAT_EQ(body->getMass(), 1000.0f);
    // Balances the retain above.
    body->release();
}

// Body positions are in world space and node positions in the parent's space; this test moves the
// body, the parent and the node in turn and checks both sides.
TEST_F(PhysicsBodyTest, TheNodeFollowsTheBodyInItsParentsSpaceAndTheBodyFollowsAMovedParent)
{
    engine::Layer* map = engine::Layer::create();
    map->setPosition(100.0f, 200.0f);
    scene->addChild(map);
    PhysicsBody* body = PhysicsBody::createBox(Size(10.0f, 10.0f));
    body->setVelocity(Vec2(90.0f, 0.0f));
    Node* node = addBodyNode(body, Vec2(50.0f, 50.0f), map);
    // Map (100, 200) plus node (50, 50).
    EXPECT_TRUE(body->getPosition().fuzzyEquals(Vec2(150.0f, 250.0f), 1e-3f));

    runFrames(60, kFrame);
    // 90 units in one second take the node from 50 to 140 within the map, which is 100 + 140 = 240
    // in the world.
    EXPECT_NEAR(node->getPositionX(), 140.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 0.01f);
    EXPECT_NEAR(body->getPosition().x, 240.0f, 0.01f);

    // The map scrolls down: the body goes with it and keeps its velocity.
    map->setPosition(100.0f, -100.0f);
    // One step is enough for the body to pick up the parent's move: y becomes -100 + 50 = -50
    // while the node stays at 50 in the map. The step also moves x by 90 / 60 = 1.5, so only y is
    // compared.
    runFrames(1, kFrame);
    EXPECT_NEAR(body->getPosition().y, -50.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 0.01f);
    EXPECT_NEAR(body->getVelocity().x, 90.0f, 1e-3f);

    // Moving the node itself teleports the body too.
    node->setPosition(0.0f, 0.0f);
    // The node now sits at the map's origin, so the body's y is the map's -100.
    runFrames(1, kFrame);
    EXPECT_NEAR(body->getPosition().y, -100.0f, 0.01f);
}

// Spin is in radians per second and positive counterclockwise, while rotation is in degrees and
// positive clockwise, so the sign flips between the two.
TEST_F(PhysicsBodyTest, TheNodeTurnsWithTheBodyClockwiseForANegativeSpin)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(10.0f, 10.0f));
    body->setAngularVelocity(-3.14159265f / 2.0f);
    Node* node = addBodyNode(body, Vec2(100.0f, 100.0f));
    // Set after the body was attached, so the body has to take over this angle before it turns on
    // from it.
    node->setRotation(10.0f);

    runFrames(60, kFrame);

    // A quarter turn in one second adds 90 degrees to the 10 it started from.
    EXPECT_NEAR(node->getRotation(), 100.0f, 0.05f);
    EXPECT_NEAR(body->getRotation(), 100.0f, 0.05f);

    PhysicsBody* fixed = PhysicsBody::createBox(Size(10.0f, 10.0f));
    // With rotation off, the spin of 5 set next must have no effect; half a second of it would
    // otherwise turn the node by 2.5 radians.
    fixed->setRotationEnable(false);
    fixed->setAngularVelocity(5.0f);
    Node* still = addBodyNode(fixed, Vec2(300.0f, 100.0f));
    runFrames(30, kFrame);
    EXPECT_FLOAT_EQ(still->getRotation(), 0.0f);
}

// Membership of the world follows the node's place in the scene, while the link between node and
// body lasts until the node dies.
TEST_F(PhysicsBodyTest, ABodyLeavesTheWorldWhenItsNodeLeavesTheSceneOrDies)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(10.0f, 10.0f));
    body->retain();
    Node* node = addBodyNode(body, Vec2(100.0f, 100.0f));
    // Keeps the node alive between its removal and its return to the scene.
    node->retain();
    ASSERT_EQ(world->getAllBodies().size(), 1u);

    node->removeFromParent();
    EXPECT_TRUE(world->getAllBodies().empty());
    // Leaving the scene takes the body out of the world only; it stays attached to its node.
    EXPECT_EQ(body->getNode(), node);

    scene->addChild(node); // back in the scene: back in the world
    EXPECT_EQ(body->getWorld(), world);

    node->removeFromParent();
    // Gives up the test's own reference; the parent's went with the removal.
    node->release();
    runFrames(1, kFrame); // the release pool lets the node go; it dies with its body attached
    // The dying node must clear the body's pointer to it, or the body would keep a dangling one.
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    // Only the test's retain is left, so the node gave back its reference exactly once.
    EXPECT_EQ(body->getReferenceCount(), 1u);
    body->release();
}

// Here no removal from a scene comes before the node's death, so its destruction alone has to take
// the body out of the world.
TEST_F(PhysicsBodyTest, ANodeThatDiesWhileItsBodyIsInTheWorldTakesTheBodyOut)
{
    // A node outside the scene whose body was put in the world by hand.
    Node* node = Node::create();
    // Keeps the node from being freed by the release pool until the test lets it go.
    node->retain();
    PhysicsBody* body = PhysicsBody::createCircle(5.0f);
    node->setPhysicsBody(body);
    world->addBody(body);
    ASSERT_EQ(world->getAllBodies().size(), 1u);

    node->release();
    runFrames(2, kFrame); // the release pool lets the node go; steps touch no dead node

    EXPECT_TRUE(world->getAllBodies().empty());
}

// A body belongs to one node at a time. Giving it to another takes it from the first and pushes
// out the body the second had.
TEST_F(PhysicsBodyTest, ReplacingOrMovingABodyDetachesItFromItsFormerNode)
{
    PhysicsBody* first = PhysicsBody::createBox(Size(10.0f, 10.0f));
    Node* a = addBodyNode(first, Vec2(100.0f, 100.0f));
    Node* b = addBodyNode(PhysicsBody::createBox(Size(10.0f, 10.0f)), Vec2(200.0f, 100.0f));
    PhysicsBody* second = b->getPhysicsBody();
    ASSERT_EQ(world->getAllBodies().size(), 2u);

    b->setPhysicsBody(first); // taken from a
    EXPECT_EQ(a->getPhysicsBody(), nullptr);
    EXPECT_EQ(b->getPhysicsBody(), first);
    EXPECT_EQ(first->getNode(), b);
    // One body left: `first` moved over to b, and b's former body went out of the world.
    ASSERT_EQ(world->getAllBodies().size(), 1u);
    EXPECT_EQ(world->getAllBodies()[0], first);
    // The body jumps to its new node's position; the node does not go to the body.
    EXPECT_TRUE(first->getPosition().fuzzyEquals(Vec2(200.0f, 100.0f), 1e-3f));
    (void)second; // released with b's old reference

    // Null detaches the body, which also takes it out of the world.
    b->setPhysicsBody(nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
}

// removeFromWorld ends the simulation of a body but not its tie to the node, so the node stops in
// mid-fall and keeps it.
TEST_F(PhysicsBodyTest, RemovedFromTheWorldTheNodeKeepsItsBodyAndStaysWhereItIs)
{
    world->setGravity(Vec2(0.0f, -1250.0f));
    Node* node = addBodyNode(PhysicsBody::createBox(Size(10.0f, 10.0f)), Vec2(100.0f, 500.0f));
    runFrames(10, kFrame);
    node->getPhysicsBody()->removeFromWorld();
    // Copied after the fall has begun; from here on nothing may write to the node, which is why
    // the comparison below is exact.
    const Vec2 at = node->getPosition();

    runFrames(10, kFrame);

    EXPECT_EQ(node->getPosition(), at);
    ASSERT_NE(node->getPhysicsBody(), nullptr);
    EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
}

// Runs a static, a kinematic and a gravity-free dynamic body side by side for one second, in which
// free fall at 1250 would cover about 625 units.
TEST_F(PhysicsBodyTest, StaticAndKinematicBodiesIgnoreGravityAndImpulses)
{
    world->setGravity(Vec2(0.0f, -1250.0f));
    PhysicsBody* still = PhysicsBody::createBox(Size(10.0f, 10.0f));
    still->setDynamic(false);
    PhysicsBody* sliding = PhysicsBody::createBox(Size(10.0f, 10.0f));
    sliding->setType(PhysicsBody::Type::KINEMATIC);
    sliding->setVelocity(Vec2(60.0f, 0.0f));
    PhysicsBody* floating = PhysicsBody::createBox(Size(10.0f, 10.0f));
    floating->setGravityEnable(false);
    Node* a = addBodyNode(still, Vec2(100.0f, 100.0f));
    Node* b = addBodyNode(sliding, Vec2(200.0f, 300.0f));
    Node* c = addBodyNode(floating, Vec2(400.0f, 300.0f));
    // Only the static body is pushed; it must not move at all, so its position is compared
    // exactly.
    still->applyImpulse(Vec2(0.0f, 1000.0f));

    runFrames(60, kFrame);

    EXPECT_EQ(a->getPosition(), Vec2(100.0f, 100.0f));
    // The kinematic body still moves by its own velocity: 200 + 60 = 260.
    EXPECT_NEAR(b->getPositionX(), 260.0f, 0.01f);
    EXPECT_NEAR(b->getPositionY(), 300.0f, 0.01f);
    EXPECT_NEAR(c->getPositionY(), 300.0f, 0.01f);
}

// Each of the five bad calls below is refused and logs one line, which the final count adds up.
TEST_F(PhysicsBodyTest, BadShapesAndMassesAreRefusedWithALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(PhysicsBody::createPolygon({{0.0f, 0.0f}, {10.0f, 0.0f}}), nullptr);
    // Three points on one line enclose no area.
    EXPECT_EQ(PhysicsBody::createPolygon({{0.0f, 0.0f}, {10.0f, 0.0f}, {20.0f, 0.0f}}), nullptr);
    // Unlike createPolygon, which returns null, this returns a body that simply has no shape.
    PhysicsBody* body = PhysicsBody::createCircle(-1.0f);
    EXPECT_EQ(body->getShapeCount(), 0);
    EXPECT_FALSE(body->addBox(Size(0.0f, 5.0f)));
    body->setMass(0.0f);
    EXPECT_FLOAT_EQ(body->getMass(), 1.0f); // a dynamic body without area weighs 1, as in Box2D
    EXPECT_EQ(log.lines().size(), 5u);
}

// The mass is derived from the shape until setMass overrides it, and entering the world must not
// change it.
TEST_F(PhysicsBodyTest, MassComesFromDensityTimesAreaUntilItIsSet)
{
    engine::PhysicsMaterial material(0.5f, 0.0f, 0.5f);
    PhysicsBody* body = PhysicsBody::createBox(Size(20.0f, 10.0f), material);
    // 0.5 * 20 * 10 = 100.
    EXPECT_NEAR(body->getMass(), 100.0f, 0.01f);
    addBodyNode(body, Vec2(0.0f, 0.0f));
    EXPECT_NEAR(body->getMass(), 100.0f, 0.01f);
    body->setMass(7.0f);
    EXPECT_FLOAT_EQ(body->getMass(), 7.0f);
    body->applyImpulse(Vec2(70.0f, 0.0f));
    // 70 / 7 = 10, so the impulse uses the mass that was set and not the derived 100.
    EXPECT_NEAR(body->getVelocity().x, 10.0f, 1e-3f);
}

} // namespace

namespace {

// Shapes whose mass data Box2D cannot hold (it aborts on a non-positive inertia about the centre,
// as for a tiny first shape far from the origin, and carries non-finite numbers into every step)
// are refused; the body stays usable.
struct UnsoundShapeCase {
    const char* name;
    // Tries to add the unsound shape and returns whether the body accepted it.
    std::function<bool(PhysicsBody*)> add;
};

void PrintTo(const UnsoundShapeCase& c, std::ostream* os) { *os << c.name; }

class UnsoundShapeTest : public PhysicsBodyTest, public ::testing::WithParamInterface<UnsoundShapeCase> {};

// Adds the bad shape to a body already in the world, then a good one, and steps it to show that
// the refusal left nothing behind.
TEST_P(UnsoundShapeTest, IsRefusedAndTheBodyStepsOn)
{
    PhysicsBody* body = PhysicsBody::create();
    addBodyNode(body, Vec2(100.0f, 100.0f));
    {
        // The inner scope limits the capture to the refused call, so later log lines are not
        // counted.
        engine::LogCapture log;
        EXPECT_FALSE(GetParam().add(body));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(body->getShapeCount(), 0);
    ASSERT_TRUE(body->addBox(Size(10.0f, 10.0f)));
    // The good box alone gives 10 * 10 = 100; any share left from the refused shape would show
    // here.
    EXPECT_NEAR(body->getMass(), 100.0f, 0.01f);
    body->applyImpulse(Vec2(1000.0f, 0.0f));
    body->setAngularVelocity(1.0f);
    runFrames(10, kFrame);
    EXPECT_TRUE(std::isfinite(body->getPosition().x));
    // 1000 / 100 is 10 units per second, so ten frames move it by about 1.7.
    EXPECT_GT(body->getPosition().x, 100.0f);
}

// The cases fail in different ways: inertia lost to rounding, sizes whose squares exceed the float
// range, and NaN in a position or a density.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UnsoundShapeTest,
    ::testing::Values(
        UnsoundShapeCase{"tinyBoxFarAway",
                         [](PhysicsBody* b) {
                             // The box's own inertia is 1/6, while its offset contributes 5000 *
                             // 5000 = 25000000. A float keeps about seven digits, so the sum loses
                             // the 1/6 and nothing is left about the centre.
                             return b->addBox(Size(1.0f, 1.0f), engine::PhysicsMaterial(), Vec2(5000.0f, 0.0f));
                         }},
        UnsoundShapeCase{"hugeCircle", [](PhysicsBody* b) { return b->addCircle(1e30f); }},
        UnsoundShapeCase{"circleAtNaN",
                         [](PhysicsBody* b) { return b->addCircle(5.0f, engine::PhysicsMaterial(), Vec2(NAN, 0.0f)); }},
        UnsoundShapeCase{"densityNaN",
                         [](PhysicsBody* b) { return b->addBox(Size(5.0f, 5.0f), engine::PhysicsMaterial(NAN, 0, 0)); }},
        UnsoundShapeCase{"hugePolygon",
                         [](PhysicsBody* b) {
                             return b->addPolygon({{0.0f, 0.0f}, {1e30f, 0.0f}, {1e30f, 1e30f}, {0.0f, 10.0f}});
                         }}),
    [](const ::testing::TestParamInfo<UnsoundShapeCase>& param) { return std::string(param.param.name); });

// The counterpart to the refused far box: at an offset of 300 the inertia is still well within
// float precision, so the check must not turn it down.
TEST_F(PhysicsBodyTest, AShapeAFairWayOffTheOriginIsKept)
{
    PhysicsBody* body = PhysicsBody::createBox(Size(10.0f, 10.0f));
    EXPECT_TRUE(body->addBox(Size(10.0f, 10.0f), engine::PhysicsMaterial(), Vec2(300.0f, 0.0f)));
    addBodyNode(body, Vec2(100.0f, 100.0f));
    // Replaces the 200 derived from the two boxes, which rescales the inertia as well.
    body->setMass(10.0f);
    EXPECT_FLOAT_EQ(body->getMass(), 10.0f);
    runFrames(5, kFrame);
    EXPECT_TRUE(std::isfinite(body->getPosition().x));
}

TEST_F(PhysicsBodyTest, NonFiniteMotionAndMassesBeyondFloatAreRefused)
{
    // Two shapes apart, so the inertia has a part about the centre that a huge mass overflows.
    PhysicsBody* body = PhysicsBody::createBox(Size(10.0f, 10.0f));
    body->addBox(Size(10.0f, 10.0f), engine::PhysicsMaterial(), Vec2(100.0f, 0.0f));
    addBodyNode(body, Vec2(100.0f, 100.0f));
    // A valid velocity set before the capture starts; it has to survive the refused calls that
    // follow.
    body->setVelocity(Vec2(30.0f, 0.0f));
    engine::LogCapture log;
    body->applyImpulse(Vec2(NAN, 0.0f));
    body->applyImpulse(Vec2(1.0f, 0.0f), Vec2(INFINITY, 0.0f));
    body->setVelocity(Vec2(0.0f, INFINITY));
    body->setAngularVelocity(NAN);
    body->setPosition(Vec2(NAN, NAN));
    body->setRotation(INFINITY);
    // 3e38 still fits in a float by itself; it is the inertia computed from it that does not.
    body->setMass(3e38f);
    // One line for each of the seven refused calls.
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_NEAR(body->getVelocity().x, 30.0f, 1e-3f);
    // Still the derived mass of the two 10 by 10 boxes.
    EXPECT_NEAR(body->getMass(), 200.0f, 0.01f);
    runFrames(10, kFrame);
    EXPECT_TRUE(std::isfinite(body->getPosition().x));
    EXPECT_TRUE(std::isfinite(body->getRotation()));
}

} // namespace
