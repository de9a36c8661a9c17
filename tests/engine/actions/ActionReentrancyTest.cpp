/*
 * Runs callbacks that stop, replace or remove the actions and nodes that are executing them, and
 * checks what still runs afterwards. The fixture holds a running scene, a flag that a node's
 * destructor sets and a journal that callbacks write to, so a test can see both order and
 * lifetime. Where lifetime matters, the autorelease pool is drained after the setup and before the
 * first frame, so that a leftover pool reference cannot keep an object alive. The last test drives
 * a user-defined interval action through start, update and stop.
 */
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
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
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;
using testsupport::runFrames;

// A node that notes its destruction.
class MortalNode : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    static MortalNode* create(bool* destroyed)
    {
        auto* node = new MortalNode(destroyed);
        // The creating reference goes to the pool, so the node dies at a drain unless something
        // has retained it by then.
        node->autorelease();
        return node;
    }
    ~MortalNode() override { *_destroyed = true; }

private:
    explicit MortalNode(bool* destroyed) : _destroyed(destroyed) {}
    bool* _destroyed;
};

// A user-defined interval action: shakes the target around where it started, alternating +strength
// and -strength on x each update, and puts it back when it ends or is stopped.
class Wobble : public engine::ActionInterval {
public:
    static Wobble* create(float duration, float strength)
    {
        auto* action = new Wobble();
        action->initWithDuration(duration);
        action->_strength = strength;
        action->autorelease();
        return action;
    }
    // Only duration and strength are copied. The start position and sign belong to a run and are
    // set again when the copy starts.
    Wobble* clone() const override { return create(_duration, _strength); }
    // The shake ends where it began, so its reverse is the same motion.
    Wobble* reverse() const override { return create(_duration, _strength); }
    void startWithTarget(Node* target) override
    {
        // update() and stop() work through _target, so the base class has to take the target
        // first.
        ActionInterval::startWithTarget(target);
        // Read at the start and not at creation, so that inside a sequence it is the place where
        // the earlier steps left the node.
        _start = target->getPosition();
        _sign = 1.0f;
    }
    void update(float t) override
    {
        // The last update puts back the saved position itself, so no offset or rounding is left
        // behind.
        if (t >= 1.0f) {
            _target->setPosition(_start);
            return;
        }
        _target->setPosition(_start + Vec2(_strength * _sign, 0));
        _sign = -_sign;
    }
    void stop() override
    {
        // Restores the node while _target is still set, hence before the base class stops.
        _target->setPosition(_start);
        ActionInterval::stop();
    }

private:
    Wobble() = default;
    float _strength = 0.0f;
    float _sign = 1.0f;
    Vec2 _start;
};

class ActionReentrancyTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    // A node whose only owner, once the pool is drained, is the scene.
    MortalNode* addMortal()
    {
        // Adding to the scene retains the node. Until the pool is drained there are two owners.
        MortalNode* node = MortalNode::create(&destroyed);
        scene->addChild(node);
        return node;
    }
    engine::Scene* scene = nullptr;
    bool destroyed = false;
    std::vector<std::string> journal;
};

TEST_F(ActionReentrancyTest, CallbackInARepeatForeverSequenceStopsItsNodesActionsAndStartsANewOne)
{
    MortalNode* node = addMortal();
    int rounds = 0;
    // Each round lasts 0.1 s, or 6 frames. Round 1 runs all three steps; round 2 stops the repeat
    // in its middle step, so the last callback must not run a second time.
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&, node] {
            ++rounds;
            journal.push_back("round " + std::to_string(rounds));
            if (rounds < 2) return;
            node->stopAllActions(); // the repeat that runs this very callback
            node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, 10)),
                                             CallFunc::create([&] { journal.push_back("new one done"); })));
        }),
        CallFunc::create([&] { journal.push_back("after the stop"); }))));
    // Without this the pool would still hold the actions, and an early release during the callback
    // would go unnoticed.
    engine::AutoreleasePool::getInstance()->drain();
    runFrames(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"round 1", "after the stop", "round 2", "new one done"}));
    // Two rounds of 1 unit each; a repeat that survived the stop would have moved the node
    // further.
    EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-4);
    EXPECT_EQ(node->getPositionY(), 10.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionReentrancyTest, CallbackThatRemovesItsOwnNodeEndsTheSequenceAndTheNodeDiesAfterTheStep)
{
    MortalNode* node = addMortal();
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, node] {
                                                   // The scene's reference goes away here, yet the node
                                                   // has to live until the running step is over.
                                                   node->removeFromParent();
                                                   journal.push_back(destroyed ? "dead in call" : "alive in call");
                                                   node->setTag(4); // a use after free fails the sanitized build
                                               }),
                                               CallFunc::create([&] { journal.push_back("never"); }))));
    // The pool's reference would otherwise keep the node alive through the removal, and the checks
    // on its lifetime would mean nothing.
    engine::AutoreleasePool::getInstance()->drain();
    runFrames(6);
    EXPECT_EQ(journal, std::vector<std::string>{"alive in call"});
    EXPECT_TRUE(destroyed);
    // More frames show that neither the rest of the sequence nor another round runs after the node
    // is gone.
    runFrames(10);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ActionReentrancyTest, RemoveSelfInsideARepeatForeverIsClean)
{
    MortalNode* node = addMortal();
    // The removal comes at 0.05 s, the third frame, with a further move still waiting behind it.
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.05f, Vec2(1, 0)), engine::RemoveSelf::create(), MoveBy::create(1.0f, Vec2(1, 0)))));
    engine::AutoreleasePool::getInstance()->drain();
    runFrames(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionReentrancyTest, StopRuleInsideAnIdleLoopCancelsEveryPendingStep)
{
    // The idle hop of an enemy: jump, check, pause, check, pause, forever; the check stops everything once
    // the node is told to advance.
    Node* enemy = Node::create();
    scene->addChild(enemy);
    bool advance = false;
    int hops = 0;
    // The flag is captured by reference, so setting it later in the test changes what the queued
    // checks do.
    auto stopRule = [&, enemy] {
        if (advance) enemy->stopAllActions();
    };
    enemy->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { ++hops; }), engine::JumpBy::create(0.5f, Vec2(0, 0), 72.0f, 1),
        CallFunc::create(stopRule), DelayTime::create(0.3f), CallFunc::create(stopRule), DelayTime::create(0.1f))));
    // One round takes 0.5 + 0.3 + 0.1 = 0.9 s, or 54 frames, so the second hop has begun by frame
    // 60.
    runFrames(60);
    EXPECT_EQ(hops, 2);
    advance = true;
    // The second jump ends at about frame 84 and the check after it stops the loop. A third hop
    // would have come at about frame 108, inside these frames.
    runFrames(60);
    EXPECT_EQ(hops, 2);
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionReentrancyTest, CallbackInASpawnThatStopsEverythingLeavesTheOtherChildrenAlone)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        engine::Spawn::create(CallFunc::create([node] { node->stopAllActions(); }), MoveBy::create(1.0f, Vec2(60, 0))));
    runFrames(30);
    // The callback is the first child, so the move must not apply even its first step of 1 unit.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionReentrancyTest, UserDefinedIntervalActionRunsAloneAndInsideASequence)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(Vec2(100, 50));
    node->runAction(Wobble::create(0.1f, 5.0f));
    // The first update adds +5 and the second -5, both measured from x = 100 and not from the last
    // position.
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(105, 50));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(95, 50));
    // The shake lasts 6 frames, so these run past its end.
    runFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));

    auto* wobble = Wobble::create(1.0f, 3.0f);
    ASSERT_NE(wobble->reverse(), nullptr);
    node->runAction(Sequence::create(DelayTime::create(0.1f), wobble->clone(), nullptr));
    // The delay ends in frame 6 and the shake is updated in that same frame. Frames 6, 7 and 8
    // give +3, -3 and +3.
    runFrames(8);
    EXPECT_EQ(node->getPosition(), Vec2(103, 50));
    node->stopAllActions(); // stop() of the running child puts the node back
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

} // namespace
