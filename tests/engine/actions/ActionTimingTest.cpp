/*
 * Pins down the frame in which an action first advances and the frame in which a delay ends. The
 * fixture puts one node into a running scene and uses a move of one unit per frame, so x reads as
 * the number of frames the action has received. The tests start actions from outside a frame, from
 * callbacks inside one and on a node outside the scene. The delay cases count frames with several
 * frame lengths.
 */
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using testsupport::runFrames;

constexpr float kFrame = 1.0f / 60.0f;

class ActionTimingTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // 60 units per second along x: after n frames of 1/60 s the node is at x = n.
    static engine::MoveBy* oneUnitPerFrame() { return engine::MoveBy::create(10.0f, Vec2(600, 0)); }

    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTimingTest, TimeStartsWithTheFirstFrameAfterRunActionWithThatFramesFullDt)
{
    node->runAction(oneUnitPerFrame());
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f); // nothing happens inside runAction
    runFrames(1);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4);
    runFrames(2);
    EXPECT_NEAR(node->getPositionX(), 3.0f, 1e-4);
}

TEST_F(ActionTimingTest, ActionStartedInsideAFrameIsFirstAdvancedInTheNextFrame)
{
    Node* fromTimer = Node::create();
    Node* fromCallback = Node::create();
    scene->addChild(fromTimer);
    scene->addChild(fromCallback);
    fromCallback->runAction(engine::DelayTime::create(5.0f)); // already has actions, stepped after `node`
    node->runAction(engine::CallFunc::create([fromCallback] { fromCallback->runAction(oneUnitPerFrame()); }));
    // Timers are a second way to start an action within a frame, and the same rule must hold for
    // them.
    node->scheduleOnce([fromTimer](float) { fromTimer->runAction(oneUnitPerFrame()); }, 0.0f, "start");
    runFrames(1);
    // Had the new move been stepped in the frame that started it, x would already be 1.
    EXPECT_FLOAT_EQ(fromCallback->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(fromTimer->getPositionX(), 0.0f);
    runFrames(1);
    EXPECT_NEAR(fromCallback->getPositionX(), 1.0f, 1e-4);
    EXPECT_NEAR(fromTimer->getPositionX(), 1.0f, 1e-4);
}

struct DelayCase {
    float delay;
    float dt;
    // Counted from 1, the first frame after runAction.
    int expectedFrame;
};

void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << "delay " << c.delay << " s in frames of " << c.dt << " s";
}

// Adds only the parameter interface, because TestWithParam would bring in a second ::testing::Test
// base.
class DelayThenCallTest : public ActionTimingTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayThenCallTest, CallRunsOnTheFirstFrameThatReachesTheDelayAndNotBefore)
{
    const DelayCase& c = GetParam();
    std::vector<int> callFrames;
    // The callback captures this by reference, and the loop below counts it up, so the recorded
    // value is the frame being run.
    int frame = 0;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(c.delay),
                                             engine::CallFunc::create([&] { callFrames.push_back(frame); })));
    // The 30 extra frames would expose a second call.
    for (frame = 1; frame <= c.expectedFrame + 30; ++frame)
        runFrames(1, c.dt);
    EXPECT_EQ(callFrames, std::vector<int>{c.expectedFrame});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// At 1/30 s, 7 frames are 0.233 s and 8 are 0.267 s, so a delay of 0.25 s ends on frame 8. A zero
// delay still waits for the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayThenCallTest,
                         ::testing::Values(DelayCase{0.99f, kFrame, 60}, // 59 frames are 0.983 s
                                           DelayCase{1.0f, kFrame, 60},  // summed frame times do not miss it
                                           DelayCase{0.5f, 0.1f, 5},     //
                                           DelayCase{0.25f, 1.0f / 30.0f, 8}, DelayCase{0.0f, kFrame, 1}));

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheSceneDoNotAdvance)
{
    // Leaving the scene drops its reference, so the test holds its own until the release at the
    // end.
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->runAction(oneUnitPerFrame());
    runFrames(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    // Time spent outside the scene is not made up: x becomes 2, not 7.
    runFrames(2);
    EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-4);
    node->release();
}

} // namespace
