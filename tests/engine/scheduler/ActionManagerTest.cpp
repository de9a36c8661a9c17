/*
 * Drives actions through whole engine frames and compares the journal they write with the expected
 * sequence of steps and stops. CountingAction is the probe: it journals under its name, finishes
 * after a set number of steps and can run a hook that changes the node or its actions in the
 * middle of a step. The fixture puts a scene in the Director first, since a node's actions advance
 * only once the node has been entered. Some tests also compare the count of live Ref objects to
 * see who still holds what.
 */
#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/ActionManager.h"
#include "engine/scheduler/Scheduler.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using testsupport::runFrames;

// Runs for a number of steps, calling an optional hook on each, and records its steps and stop.
class CountingAction : public engine::Action {
public:
    // The result is autoreleased, so callers hand it straight to runAction and do not release it.
    // The journal must outlive the action, which keeps a bare pointer to it.
    static CountingAction* create(int steps, std::vector<std::string>* journal, std::string name,
                                  std::function<void()> onStep = nullptr)
    {
        auto* action = new CountingAction(steps, journal, std::move(name), std::move(onStep));
        action->autorelease();
        return action;
    }
    // Becomes true within the last step, so an action of 2 steps is stopped in the same frame as
    // its second step.
    bool isDone() const override { return _stepsTaken >= _steps; }
    void step(float) override
    {
        ++_stepsTaken;
        _journal->push_back(_name + " step");
        // The hook comes last, so a stop that it causes is journaled after the step that caused
        // it.
        if (_onStep) _onStep();
    }
    void stop() override
    {
        _journal->push_back(_name + " stop");
        Action::stop();
    }

private:
    CountingAction(int steps, std::vector<std::string>* journal, std::string name, std::function<void()> onStep)
        : _steps(steps), _journal(journal), _name(std::move(name)), _onStep(std::move(onStep))
    {
    }
    int _steps;
    int _stepsTaken = 0;
    std::vector<std::string>* _journal;
    std::string _name;
    std::function<void()> _onStep;
};

class ActionManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        // Nodes added to the running scene are entered at once; without it their actions would
        // stay paused.
        engine::Director::getInstance()->runWithScene(scene);
    }
    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ActionManagerTest, ActionsRunBeforeUpdatesAndTimersUntilDoneThenStop)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { journal.push_back("timer"); }, "t");
    node->runAction(CountingAction::create(2, &journal, "a"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(3);
    // In frame 2 the second step completes the action, so its stop also lands ahead of that
    // frame's timer. Frame 3 has only the timer left.
    EXPECT_EQ(journal, (std::vector<std::string>{"a step", "timer", "a step", "a stop", "timer", "timer"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsOfANodeWaitUntilItIsEnteredAndPauseOnExit)
{
    Node* node = Node::create();
    // The test holds its own reference because the node has no parent at the start and loses it
    // again later.
    node->retain();
    node->runAction(CountingAction::create(10, &journal, "a"));
    runFrames(3);
    EXPECT_TRUE(journal.empty());
    scene->addChild(node);
    runFrames(1);
    EXPECT_EQ(journal.size(), 1u);
    // Without cleanup the action stays registered and is merely paused, so the journal does not
    // grow in the next three frames.
    node->removeFromParentAndCleanup(false);
    runFrames(3);
    EXPECT_EQ(journal.size(), 1u);
    // Stopping works on a paused action too and calls its stop() at once, with no frame needed.
    node->stopAllActions();
    EXPECT_EQ(journal.back(), "a stop");
    node->release();
}

TEST_F(ActionManagerTest, TagLookupAndStopByTag)
{
    Node* node = Node::create();
    scene->addChild(node);
    engine::Action* tagged = node->runAction(CountingAction::create(10, &journal, "tagged"));
    tagged->setTag(7);
    node->runAction(CountingAction::create(10, &journal, "other"));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    // The stop is journaled during this call, which is why it precedes the other action's step.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tagged stop", "other step"}));
}

TEST_F(ActionManagerTest, ManagerKeepsItsTargetAliveUntilTheActionsEnd)
{
    const long before = engine::Ref::getLiveObjectCount();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(CountingAction::create(2, &journal, "a"));
    node->removeFromParentAndCleanup(false); // no cleanup: the action keeps running, paused by onExit
    runFrames(1);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 2); // node and action
    // Ending the last action also drops the manager's hold on the node, so both objects go.
    node->stopAllActions();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(ActionManagerTest, ActionThatRemovesItsOwnNodeIsClean)
{
    Node* node = Node::create();
    scene->addChild(node);
    // The node is already counted here and the action is not, so the final count of one less means
    // that both are gone.
    const long before = engine::Ref::getLiveObjectCount();
    node->runAction(CountingAction::create(5, &journal, "a", [node] { node->removeFromParent(); }));
    runFrames(3);
    // Removal with cleanup stopped the action during its own step; node and action are gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a step", "a stop"}));
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before - 1);
}

TEST_F(ActionManagerTest, ActionThatStopsALaterOneAndStartsANewOne)
{
    Node* node = Node::create();
    scene->addChild(node);
    engine::Action* victim = nullptr;
    node->runAction(CountingAction::create(3, &journal, "first", [&] {
        // The hook sees null until the assignment below has run, and clears the variable so that
        // its second call does nothing.
        if (victim) {
            node->stopAction(victim);
            victim = nullptr;
            node->runAction(CountingAction::create(1, &journal, "added"));
        }
    }));
    // Assigned after the hook was created; that works because the hook captures by reference and
    // first runs in a frame.
    victim = node->runAction(CountingAction::create(3, &journal, "victim"));
    runFrames(2);
    // The removed one is skipped in the step it was removed in; the added one starts next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"first step", "victim stop", "first step", "added step", "added stop"}));
}

TEST_F(ActionManagerTest, PausedTargetAndRemoveAll)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(CountingAction::create(10, &journal, "a"));
    b->runAction(CountingAction::create(10, &journal, "b"));
    auto* manager = engine::Director::getInstance()->getActionManager();
    manager->pauseTarget(a);
    EXPECT_TRUE(manager->isTargetPaused(a));
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b step"}));
    manager->resumeTarget(a);
    runFrames(1);
    // One step from the first frame plus one from each node in this one makes 3.
    EXPECT_EQ(journal.size(), 3u);
    manager->removeAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    runFrames(1);
    EXPECT_EQ(journal.size(), 5u); // two stops, no more steps
}

} // namespace
