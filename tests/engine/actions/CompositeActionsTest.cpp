/*
 * Checks how actions that contain other actions split time among their children, and how actions
 * are reversed, cloned, tagged and reused. Each test hangs actions on a node in a running scene,
 * steps a known number of frames, and reads the node's state or a journal. Small callbacks placed
 * between the timed children write to that journal, which shows the order and number of steps.
 * Some tests pass one very long frame, so that several children or rounds must finish in a single
 * step.
 */
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Node;
using engine::Sequence;
using engine::Vec2;
using testsupport::runFrames;

class CompositeActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // The text is copied into the callback, since the callback runs long after the argument is
    // gone. The fixture is captured by pointer and must outlive the action.
    CallFunc* note(const std::string& what)
    {
        return CallFunc::create([this, what] { journal.push_back(what); });
    }

    engine::Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> journal;
};

TEST_F(CompositeActionsTest, SequenceRunsEachChildOnceInOrderEvenWhenOneFrameCrossesSeveral)
{
    auto* sequence =
        Sequence::create(note("a"), DelayTime::create(0.1f), note("b"), DelayTime::create(0.1f), note("c"), nullptr);
    // Instant children add no time, so only the two delays count.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.2f);
    node->runAction(sequence);
    // A frame of 1 s covers the whole 0.2 s. The three frames after it would reveal a child that
    // runs twice.
    runFrames(1, 1.0f);
    runFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, SequenceStartsEachChildWhenItIsReached)
{
    // The MoveTo measures its way from where the MoveBy left the node.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), engine::MoveTo::create(0.5f, Vec2(0, 0))));
    // After 0.75 s the first move has reached 100 and the second is half way back to 0, hence 50.
    runFrames(45);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(CompositeActionsTest, SpawnRunsChildrenTogetherAndFinishesEachOnItsOwnTime)
{
    auto* spawn = engine::Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                        Sequence::create(DelayTime::create(1.0f), note("late")));
    // A spawn lasts as long as its longest child, not the sum of them.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    runFrames(30);
    // The shorter move is already exactly at its end while the spawn itself still runs.
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(journal.empty());
    runFrames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"late"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, RepeatRunsFullRoundsAlsoWhenAFrameCrossesSeveral)
{
    node->runAction(engine::Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), note("round")), 3));
    // Six frames are 0.1 s, exactly the first round.
    runFrames(6);
    EXPECT_EQ(journal.size(), 1u);
    // Two rounds need only 0.2 s of this frame. The surplus must not start a fourth.
    runFrames(1, 1.0f);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_NEAR(node->getPositionX(), 3.0f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, RepeatForeverKeepsGoingUntilStopped)
{
    node->runAction(engine::RepeatForever::create(Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), note("round"))));
    runFrames(60);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_NEAR(node->getPositionX(), 4.0f, 1e-3);
    // Ten more seconds at four rounds a second add 40 rounds. A loop that lost the time left over
    // at the end of a round could fall behind here.
    runFrames(600);
    EXPECT_EQ(journal.size(), 44u);
    node->stopAllActions();
    runFrames(30);
    EXPECT_EQ(journal.size(), 44u);
}

TEST_F(CompositeActionsTest, SpeedScalesTheInnerTime)
{
    auto* speed = engine::Speed::create(MoveBy::create(1.0f, Vec2(60, 0)), 2.0f);
    node->runAction(speed);
    // 0.25 s at double speed is 0.5 s of inner time, half of the 60 units.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    // The new speed applies from here on: 0.5 s at half speed adds 0.25 s of inner time, or 15
    // units, and does not rescale what has passed.
    speed->setSpeed(0.5f);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3);
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, ReverseUndoesASequenceInReverseOrder)
{
    node->setPosition(Vec2(5, 5));
    auto* forward = Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), engine::ScaleBy::create(0.5f, 2.0f));
    // The reverse is built before the forward action has run, so it can depend only on the
    // actions' settings and not on the node.
    auto* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(forward, back));
    // One second completes the forward half: 5 + 20 = 25 in x and a scale of 2.
    runFrames(60);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    runFrames(30); // the reverse scales back first
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3);
}

TEST_F(CompositeActionsTest, ActionsWithoutAReverseSayNullWithALogLine)
{
    // Must exist before the calls whose log lines it is to catch.
    engine::LogCapture log;
    EXPECT_EQ(engine::MoveTo::create(1.0f, Vec2(1, 1))->reverse(), nullptr);
    // One child that cannot be reversed makes the whole sequence return null, so callers have to
    // check the result.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.0f, Vec2(1, 0)), engine::MoveTo::create(1.0f, Vec2(1, 1)))->reverse(),
              nullptr);
    EXPECT_TRUE(log.contains("MoveTo has no reverse"));
    EXPECT_TRUE(log.contains("Sequence has a child without a reverse"));
}

TEST_F(CompositeActionsTest, CloneIsAFreshIndependentCopy)
{
    Node* other = Node::create();
    scene->addChild(other);
    auto* original = engine::RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), note("tick")));
    node->runAction(original);
    // The original is a quarter second into its round when it is cloned, which would show if
    // progress were copied.
    runFrames(15);
    auto* copy = original->clone();
    EXPECT_EQ(copy->getTarget(), nullptr);
    other->runAction(copy);
    runFrames(30);
    // The original has run 0.75 s and the copy 0.5 s at 20 units per second. Each has completed
    // one round, hence two ticks.
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 10.0f, 1e-3);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(CompositeActionsTest, TagsFindAndStopActionsAndAStoppedSequenceNeverCallsBack)
{
    auto* tagged = node->runAction(Sequence::create(DelayTime::create(0.5f), note("tagged")));
    tagged->setTag(1000);
    node->runAction(Sequence::create(DelayTime::create(0.5f), note("untagged")));
    EXPECT_EQ(node->getActionByTag(1000), tagged);
    // Stops well before the delays end at frame 30; the later 30 frames go past that point.
    runFrames(10);
    node->stopActionByTag(1000);
    EXPECT_EQ(node->getActionByTag(1000), nullptr);
    runFrames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"untagged"});
}

TEST_F(CompositeActionsTest, AnActionRunsOnOneNodeAtATime)
{
    engine::LogCapture log;
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(1.0f, Vec2(60, 0));
    // Without this reference the action could be freed once the node lets go of it, and the second
    // run would use a dead pointer.
    move->retain(); // kept past its first run
    node->runAction(move);
    // Refused with a log line: the first node keeps the action and this one gets none.
    other->runAction(move);
    EXPECT_TRUE(log.contains("action is already running"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    runFrames(60);
    node->runAction(move); // finished: it may run again
    // The second run starts from x = 60 and adds half of its 60 units.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 90.0f, 1e-3);
    move->release();
}

} // namespace
