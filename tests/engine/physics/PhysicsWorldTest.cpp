/*
 * Tests the physics world through a scene run by the Director: falling, resting, fixed steps,
 * masks, contact callbacks and removal. The fixture sets gravity and step rate before it runs the
 * scene; tests then attach bodies to nodes, let frames pass and read positions back from the
 * nodes. Frame time is turned into whole steps of 1/90 s with the rest carried over, so expected
 * values follow from step counts rather than from frames.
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
#include <utility>
#include <vector>

namespace {

using engine::Director;
using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using testsupport::runFrames;

// At 90 steps per second one such frame is worth 1.5 steps.
constexpr float kFrame = 1.0f / 60.0f;

// A running physics scene with the battle's settings: gravity (0, -1250), 90 steps per second.
class PhysicsWorldTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, since the lines below already use engine objects.
        EngineTest::SetUp();
        scene = Scene::createWithPhysics();
        world = scene->getPhysicsWorld();
        world->setGravity(Vec2(0.0f, -1250.0f));
        world->setFixedUpdateRate(90);
        Director::getInstance()->runWithScene(scene);
    }

    // A node with a body, added to `parent` (the scene by default) at `position`.
    Node* addBodyNode(PhysicsBody* body, const Vec2& position, Node* parent = nullptr)
    {
        Node* node = Node::create();
        node->setPosition(position);
        // The body is attached while the node is still outside the scene; adding the node is what
        // brings the body into the world.
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    Node* addGround(float top)
    {
        PhysicsBody* ground = PhysicsBody::createBox(Size(600.0f, 40.0f));
        ground->setDynamic(false);
        // The box is 40 high and placed by its centre, so top 120 means a centre at 100.
        return addBodyNode(ground, Vec2(360.0f, top - 20.0f));
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsWorldTest, ABodyDroppedFromRestFallsHalfGTSquaredInTheFirstSecond)
{
    Node* node = addBodyNode(PhysicsBody::createBox(Size(20.0f, 20.0f)), Vec2(360.0f, 1000.0f));

    runFrames(60, kFrame);

    const float fallen = 1000.0f - node->getPositionY();
    // Semi-implicit steps of 1/90 s: 1250 * (1/90)^2 * 90 * 91 / 2 = 631.9.
    EXPECT_NEAR(fallen, 625.0f, 625.0f * 0.02f);
    EXPECT_NEAR(fallen, 631.9f, 0.5f);
    // 90 steps each add 1250 / 90 to the speed, which makes 1250 after one second.
    EXPECT_NEAR(node->getPhysicsBody()->getVelocity().y, -1250.0f, 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 360.0f);
    EXPECT_EQ(world->getStepCount(), 90);
}

TEST_F(PhysicsWorldTest, AFallingBodyComesToRestOnAStaticBody)
{
    addGround(120.0f);
    Node* box = addBodyNode(PhysicsBody::createBox(Size(20.0f, 20.0f)), Vec2(360.0f, 400.0f));

    // Falling the 270 units takes about 0.66 s, which leaves more than two of the three seconds
    // for the box to settle and fall asleep.
    runFrames(180, kFrame);

    PhysicsBody* body = box->getPhysicsBody();
    // The ground's top at 120 plus half the box height of 20.
    EXPECT_NEAR(box->getPositionY(), 130.0f, 1.0f);
    EXPECT_LT(body->getVelocity().length(), 1.0f);
    EXPECT_FALSE(body->isAwake()); // put to sleep at rest
}

TEST_F(PhysicsWorldTest, StepsAreWholeFixedStepsFromTheFramesTime)
{
    struct Case {
        float dt;
        int frames;
        long steps;
    };
    // 90 per second: 1/60 s frames alternate one and two steps; short frames accumulate; a frame of
    // more than a second runs one second's worth.
    const Case cases[] = {{1.0f / 60.0f, 1, 1}, {1.0f / 60.0f, 2, 3}, {1.0f / 60.0f, 60, 90},
                          {1.0f / 90.0f, 90, 90}, {1.0f / 200.0f, 9, 4},  {1.0f / 30.0f, 3, 9},
                          {5.0f, 1, 90},          {0.0f, 5, 0}};
    for (const Case& c : cases) {
        // A new world per row, because the step count and the unused time carry over between
        // updates. No rate is set on it, so the rows also rely on 90 being the default.
        Scene* fresh = Scene::createWithPhysics();
        PhysicsWorld* w = fresh->getPhysicsWorld();
        for (int i = 0; i < c.frames; ++i)
            w->update(c.dt);
        // Nine frames of 1/200 s are 0.045 s, or 4.05 steps, so 4 run and the rest waits. Ninety
        // frames of 1/90 s must give exactly 90, so float rounding in the sum may not cost a step.
        EXPECT_EQ(w->getStepCount(), c.steps) << "dt " << c.dt << " frames " << c.frames;
    }
}

TEST_F(PhysicsWorldTest, TheSceneStepsItsWorldOnlyWhileItIsEntered)
{
    runFrames(2, kFrame);
    EXPECT_EQ(world->getStepCount(), 3);

    // Keeps the scene and its world alive after the Director lets go of it, so that they can still
    // be read; the release at the end balances this.
    scene->retain();
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(1, kFrame); // the replacement takes effect after this frame's step
    const long atExit = world->getStepCount();
    runFrames(10, kFrame);
    EXPECT_EQ(world->getStepCount(), atExit);
    EXPECT_FALSE(scene->isScheduled(Scene::kPhysicsStepKey));
    scene->release();
}

TEST_F(PhysicsWorldTest, MasksDecideWhoCollidesAndWhoIsOnlyReported)
{
    Node* ground = addGround(120.0f);
    PhysicsBody* groundBody = ground->getPhysicsBody();
    groundBody->setCategoryBitmask(2);
    // Together with the contact mask below, the ground collides with category 1 and asks for
    // reports about it.
    groundBody->setCollisionBitmask(1);
    groundBody->setContactTestBitmask(1);

    PhysicsBody* lands = PhysicsBody::createBox(Size(20.0f, 20.0f));
    lands->setCategoryBitmask(1);
    lands->setCollisionBitmask(2);
    PhysicsBody* passes = PhysicsBody::createBox(Size(20.0f, 20.0f));
    passes->setCategoryBitmask(1);
    // The ground accepts category 1, but this mask lacks the ground's bit 2. One refusing side is
    // enough to let the box fall through, while the contact is still reported.
    passes->setCollisionBitmask(4);
    PhysicsBody* unseen = PhysicsBody::createBox(Size(20.0f, 20.0f));
    // Category 8 is in neither the ground's collision mask nor its contact mask, so there is
    // neither a bounce nor a report.
    unseen->setCategoryBitmask(8);
    unseen->setCollisionBitmask(8);
    Node* landing = addBodyNode(lands, Vec2(200.0f, 200.0f));
    Node* passing = addBodyNode(passes, Vec2(360.0f, 200.0f));
    Node* ghost = addBodyNode(unseen, Vec2(500.0f, 200.0f));

    std::vector<std::pair<Node*, Node*>> contacts;
    world->setContactBeginCallback(
        [&](PhysicsBody* a, PhysicsBody* b) { contacts.emplace_back(a->getNode(), b->getNode()); });
    runFrames(120, kFrame);

    EXPECT_NEAR(landing->getPositionY(), 130.0f, 1.0f);
    EXPECT_LT(passing->getPositionY(), 0.0f);
    EXPECT_LT(ghost->getPositionY(), 0.0f);
    // One report per pair that started touching, with both nodes; the ghost is not tested.
    ASSERT_EQ(contacts.size(), 2u);
    for (const auto& [a, b] : contacts) {
        // The order of the two bodies in a report is left open, so either one may be the ground.
        Node* other = a == ground ? b : a;
        EXPECT_TRUE(a == ground || b == ground);
        EXPECT_TRUE(other == landing || other == passing);
    }
}

TEST_F(PhysicsWorldTest, AContactCallbackMayRemoveTheNodesOfThePair)
{
    Node* ground = addGround(120.0f);
    // All bits set, so the box matches with whichever category it has.
    ground->getPhysicsBody()->setContactTestBitmask(-1);
    Node* box = addBodyNode(PhysicsBody::createBox(Size(20.0f, 20.0f)), Vec2(360.0f, 200.0f));
    int calls = 0;
    world->setContactBeginCallback([&](PhysicsBody* a, PhysicsBody* b) {
        ++calls;
        // Both removals happen during the report, so the world has to cope with losing the bodies
        // it is reporting on.
        a->getNode()->removeFromParent();
        b->getNode()->removeFromParent();
        // This is the last statement, so no capture is used after the stored callback has been
        // replaced.
        world->setContactBeginCallback(nullptr); // the callback may replace itself
    });
    // Taken while both nodes and their bodies are still alive, as the baseline for the final
    // comparison.
    const long liveBefore = engine::Ref::getLiveObjectCount();
    (void)box;
    runFrames(60, kFrame);

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world->getAllBodies().empty());
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_LT(engine::Ref::getLiveObjectCount(), liveBefore); // nodes and bodies are gone
}

TEST_F(PhysicsWorldTest, RemovingAllBodiesLeavesNodesWithTheirBodies)
{
    Node* a = addBodyNode(PhysicsBody::createCircle(10.0f), Vec2(100.0f, 500.0f));
    Node* b = addBodyNode(PhysicsBody::createCircle(10.0f), Vec2(200.0f, 500.0f));
    b->getPhysicsBody()->setTag(1110);
    // Tag lookup covers only bodies in the world: it finds this one now and returns null once all
    // are removed.
    EXPECT_EQ(world->getBody(1110), b->getPhysicsBody());
    runFrames(6, kFrame);
    const float y = a->getPositionY();

    world->removeAllBodies();
    runFrames(6, kFrame);

    EXPECT_TRUE(world->getAllBodies().empty());
    EXPECT_EQ(world->getBody(1110), nullptr);
    // Six more frames would run nine steps; an unchanged height shows that the detached body no
    // longer moves its node.
    EXPECT_FLOAT_EQ(a->getPositionY(), y);
    // The node keeps its body, and only the link from the body to the world is cut.
    ASSERT_NE(a->getPhysicsBody(), nullptr);
    EXPECT_EQ(a->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(PhysicsWorldTest, ANonPositiveRateIsRefused)
{
    engine::LogCapture log;
    // A step lasts one second divided by the rate, so zero gives no usable length; the old rate of
    // 90 stays in force.
    world->setFixedUpdateRate(0);
    EXPECT_EQ(world->getFixedUpdateRate(), 90);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
