/*
 * Checks the paths and end points of moves, jumps and Bezier curves, alone and combined on one
 * node. Each test places a node in a running scene, starts one or more actions and compares
 * positions after a counted number of frames. Moves that run together must add up rather than
 * overwrite each other, while a move running alone must end on its exact end point. The table of
 * single moves covers that second rule with one shared start and one shared offset.
 */
#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::Node;
using engine::Vec2;
using testsupport::runFrames;

class MoveActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(MoveActionsTest, SineOutMoveIsAtTenSinQuarterPiHalfWay)
{
    node->runAction(engine::ActionEase::create(engine::EaseType::SineOut, engine::MoveBy::create(0.5f, Vec2(0, 10))));
    // Half way in time the eased progress is sin(pi/4), about 0.707, so y is about 7.07 and not 5.
    runFrames(15); // 0.25 s
    EXPECT_NEAR(node->getPositionY(), 10.0f * std::sin(3.14159265f / 4.0f), 1e-4);
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(0, 10));
}

struct AloneCase {
    std::string name;
    // A factory and not a finished action, because the parameter table is built before the fixture
    // has set up the engine. Each run makes its own action.
    std::function<engine::ActionInterval*()> make;
    Vec2 expectedEnd; // from the start (13.3, -7.7)
};

void PrintTo(const AloneCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
class MoveAloneTest : public MoveActionsTest, public ::testing::WithParamInterface<AloneCase> {};

TEST_P(MoveAloneTest, MoveRunningAloneEndsExactlyOnItsEndPoint)
{
    // These decimals have no exact binary form, so rounding built up over many small steps would
    // show in the exact comparison below.
    node->setPosition(Vec2(13.3f, -7.7f));
    node->runAction(GetParam().make());
    runFrames(43); // 0.7166 s: the 0.7 s moves end in the last of these frames
    EXPECT_EQ(node->getPosition(), GetParam().expectedEnd);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Must match the position set in the test, as the expected ends of the relative moves are computed
// from it.
const Vec2 kStart(13.3f, -7.7f);
// Serves as an offset for the By rows and as an absolute end point for the To rows.
const Vec2 kDelta(101.1f, 33.3f);
// The third point is the end of the curve and equals kDelta, so the Bezier rows share the expected
// ends of the other moves.
const engine::BezierConfig kCurve{Vec2(0.7f, 90.1f), Vec2(50.3f, 80.9f), Vec2(101.1f, 33.3f)};

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveAloneTest,
    ::testing::Values(AloneCase{"MoveBy", [] { return engine::MoveBy::create(0.7f, kDelta); }, kStart + kDelta},
                      AloneCase{"MoveTo", [] { return engine::MoveTo::create(0.7f, kDelta); }, kDelta},
                      AloneCase{"JumpBy", [] { return engine::JumpBy::create(0.7f, kDelta, 54.0f, 3); },
                                kStart + kDelta},
                      AloneCase{"JumpTo", [] { return engine::JumpTo::create(0.7f, kDelta, 54.0f, 1); }, kDelta},
                      AloneCase{"BezierBy", [] { return engine::BezierBy::create(0.7f, kCurve); }, kStart + kDelta},
                      AloneCase{"BezierTo", [] { return engine::BezierTo::create(0.7f, kCurve); }, kDelta},
                      AloneCase{"EasedMoveTo",
                                [] {
                                    // This curve passes the target before it settles, and must
                                    // still end exactly on it.
                                    return engine::ActionEase::create(engine::EaseType::BackOut,
                                                                      engine::MoveTo::create(0.7f, kDelta));
                                },
                                kDelta}),
    [](const ::testing::TestParamInfo<AloneCase>& param) { return param.param.name; });

TEST_F(MoveActionsTest, MoveToAndJumpByTogetherEndAtTheSumOfTheirMoves)
{
    node->setPosition(Vec2(500, 300));
    node->runAction(engine::MoveTo::create(0.2f, Vec2(520, 300)));        // the run to the edge
    node->runAction(engine::JumpBy::create(0.5f, Vec2(92, 0), 60.0f, 1)); // the big jump
    runFrames(6);                                                         // 0.1 s: half the run, a fifth of the jump
    // The jump adds 92 * 0.2 = 18.4 to the 10 of the run, so x is 528.4.
    EXPECT_NEAR(node->getPositionX(), 500 + 10 + 92 * 0.2f, 1e-3);
    // The height follows 4 * h * f * (1 - f), which peaks at h for f = 0.5. With h = 60 and f =
    // 0.2 it is 38.4.
    EXPECT_NEAR(node->getPositionY(), 300 + 60 * 4 * 0.2f * 0.8f, 1e-3);
    // The run ended at 0.2 s with its 20 units kept, and the jump's own 92 add to them.
    runFrames(24);
    EXPECT_NEAR(node->getPositionX(), 500 + 20 + 92, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
}

TEST_F(MoveActionsTest, AMoveStartedWhileAnotherRunsAddsOnTop)
{
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(30);
    // Starts at x = 30 and must neither hold x there nor undo what the first move goes on adding.
    node->runAction(engine::MoveBy::create(0.5f, Vec2(0, 30)));
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 15.0f, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3);
}

TEST_F(MoveActionsTest, JumpReachesItsHeightHalfWayThroughEachHop)
{
    node->runAction(engine::JumpBy::create(1.0f, Vec2(0, 0), 60.0f, 2));
    // Two hops in 1 s take 0.5 s each, so the peaks come at 0.25 s and 0.75 s with a landing
    // between.
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3);
}

TEST_F(MoveActionsTest, BezierFollowsTheCubicThroughItsControlPoints)
{
    node->setPosition(Vec2(10, 10));
    node->runAction(engine::BezierTo::create(1.0f, {Vec2(10, 110), Vec2(110, 110), Vec2(110, 10)}));
    runFrames(30);
    // At half way the four points weigh 1, 3, 3 and 1 eighths: x = (10 + 30 + 330 + 110) / 8 = 60
    // and y = (10 + 330 + 330 + 10) / 8 = 85.
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 85.0f, 1e-3);
}

TEST_F(MoveActionsTest, MoveToIsMeasuredFromWhereTheNodeIsWhenItStarts)
{
    auto* move = engine::MoveTo::create(1.0f, Vec2(100, 0));
    // Moved after the action was created, so a start taken at creation would give 50 half way
    // instead of 75.
    node->setPosition(Vec2(50, 0));
    node->runAction(move);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-3);
}

} // namespace
