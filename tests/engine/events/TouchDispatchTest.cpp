/*
 * Checks which touch listeners are called, in what order and for how long. Tests build nodes with
 * addNode, or bind special listeners themselves, then inject touches and compare the journal,
 * where each line is one delivered phase. A began is offered from the top node downwards; a
 * listener's return value claims the touch, and only then does it get the later phases.
 * Swallowing, stopping, pausing and disabling each cut listeners off in a different way. The last
 * tests change listeners and nodes during a dispatch and count what remains registered.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;

class TouchDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        input = engine::Director::getInstance()->getInputInjector();
    }

    // A child of parent with the given local z and a listener that records every phase under name.
    Node* addNode(Node* parent, int localZ, const std::string& name, bool claims = true, bool swallow = false)
    {
        Node* node = Node::create();
        parent->addChild(node, localZ);
        listen(node, name, claims, swallow);
        return node;
    }

    // Binds another recording listener to an existing node and returns it, so a test can change it
    // later. A node may hold several listeners at once.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallow)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claims](Touch*, engine::Event*) {
            journal.push_back(name + " began");
            // Returning false still leaves the "began" line in the journal, so a node that
            // declines shows that it was asked.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { journal.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { journal.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) { journal.push_back(name + " cancelled"); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    engine::Scene* scene = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
    engine::InputInjector* input = nullptr;
    std::vector<std::string> journal;
};

struct SwallowCase {
    bool upperSwallows;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the parameter's type and uses it to describe the case
// when a test fails.
void PrintTo(const SwallowCase& c, std::ostream* os)
{
    *os << (c.upperSwallows ? "upper swallows" : "upper passes on");
}

// Joins the touch fixture with a parameter, which TEST_P needs to read each SwallowCase through
// GetParam.
class SwallowTest : public TouchDispatchTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, UpperOfTwoSiblingsClaimsFirstAndSwallowsOnlyWhenAsked)
{
    addNode(scene, 0, "lower");
    addNode(scene, 0, "upper", true, GetParam().upperSwallows); // added later: drawn on top
    input->tap(Vec2(10, 10));
    EXPECT_EQ(journal, GetParam().expected);
}

// When the upper node swallows, the lower one gets no began and therefore no ended either. When it
// passes the touch on, both claim it and both get each phase, upper first.
INSTANTIATE_TEST_SUITE_P(Swallow, SwallowTest,
                         ::testing::Values(SwallowCase{true, {"upper began", "upper ended"}},
                                           SwallowCase{false,
                                                       {"upper began", "lower began", "upper ended", "lower ended"}}));

// All nodes decline, so the walk visits every one of them. Lifted leads with global z 1 against 0
// for the rest. Below it come the parent's children at z 5, with d before c, then a at 0, then the
// parent itself. The node at -100 is last because a negative local z puts a child behind its
// parent.
TEST_F(TouchDispatchTest, NodeDrawnOnTopIsAskedFirstGlobalZThenLocalZThenArrival)
{
    Node* parent = addNode(scene, 0, "parent", false);
    addNode(parent, 0, "a", false);
    Node* below = addNode(parent, -100, "below", false);
    addNode(parent, 5, "c", false);
    addNode(parent, 5, "d", false); // same z as c, later arrival: above c
    Node* lifted = addNode(below, 0, "lifted", false);
    lifted->setGlobalZOrder(1.0f); // above everything, although its parent is drawn first
    input->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"lifted began", "d began", "c began", "a began", "parent began",
                                                 "below began"}));
}

TEST_F(TouchDispatchTest, ReorderingAChildChangesWhoIsAskedFirst)
{
    addNode(scene, 0, "first");
    // This node swallows, so the order matters: were it still on top, first would hear nothing. At
    // z -1 it is asked second, after first has claimed the touch without swallowing it.
    Node* second = addNode(scene, 0, "second", true, true);
    scene->reorderChild(second, -1);
    input->tap(Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"first began", "second began", "first ended", "second ended"}));
}

TEST_F(TouchDispatchTest, OnlyAListenerThatClaimedGetsTheLaterPhases)
{
    addNode(scene, 0, "claims");
    // Asked first because of its z of 1. By returning false it gives up the moved and cancelled
    // phases, but it does not keep the node below from claiming the touch.
    addNode(scene, 1, "declines", false);
    input->touchBegan(3, Vec2(5, 5));
    input->touchMoved(3, Vec2(6, 5));
    input->touchCancelled(3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"declines began", "claims began", "claims moved", "claims cancelled"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesThatAreNotRunningArePaused)
{
    Node* detached = Node::create();
    // Without a parent nothing else is sure to own this node, so the test holds a reference and
    // gives it back at the end.
    detached->retain();
    listen(detached, "detached", true, false);
    Node* inScene = addNode(scene, 0, "inScene");
    input->tap(Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"inScene began", "inScene ended"}));

    // The two nodes now change places. Entering the scene brings the waiting listener to life
    // without registering it again, and leaving the scene silences the other one.
    journal.clear();
    scene->addChild(detached, 1);
    // Keeps the pointer valid after the scene has let go of the node.
    inScene->retain();
    inScene->removeFromParent();
    input->tap(Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"detached began", "detached ended"}));
    inScene->release();
    detached->release();
}

TEST_F(TouchDispatchTest, ExplicitPauseAndDisableSkipAListener)
{
    Node* node = addNode(scene, 0, "node");
    // The node named quiet carries two listeners: its own, which declines, and "other", which is
    // disabled below. Disabling acts on one listener, so "quiet began" still appears, whereas
    // pausing acts on the listeners of a target node.
    auto* other = listen(addNode(scene, 1, "quiet", false), "other", false, false);
    other->setEnabled(false);
    dispatcher->pauseEventListenersForTarget(node);
    input->tap(Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"quiet began"}));
    dispatcher->resumeEventListenersForTarget(node);
    journal.clear();
    input->tap(Vec2(0, 0));
    // Resuming brings back the paused node only; "other" is still disabled and stays absent.
    EXPECT_EQ(journal, (std::vector<std::string>{"quiet began", "node began", "node ended"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesGoAroundTheSceneGraph)
{
    addNode(scene, 0, "graph", false);
    // Makes a listener bound to a number and not to a node. It declines every touch so that the
    // next listener is asked too.
    auto fixed = [this](int priority, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, engine::Event*) {
            journal.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
    };
    // Registered out of order on purpose. Lower numbers go first, with the scene graph between the
    // negative and the positive ones: -7, -1, graph, 1, 5.
    fixed(5, "plus five");
    fixed(-1, "minus one");
    fixed(-7, "minus seven");
    fixed(1, "plus one");
    input->touchBegan(0, Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"minus seven", "minus one", "graph began", "plus one", "plus five"}));
}

TEST_F(TouchDispatchTest, AllAtOnceListenersGetTheTouchesNoSwallowerTook)
{
    // The one-by-one listener swallows only touches on the left half.
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    // Touch 0 at x 50 is below 100, so it is claimed and swallowed. Touches 1 and 2, at 150 and
    // 250, are declined and stay available to others.
    left->onTouchBegan = [](Touch* touch, engine::Event*) { return touch->getLocation().x < 100; };
    dispatcher->addEventListenerWithSceneGraphPriority(left, addNode(scene, 5, "top", false));
    std::vector<std::vector<int>> seen;
    auto* all = engine::EventListenerTouchAllAtOnce::create();
    // Each call adds one list of ids, so the result shows both how the touches were grouped and
    // how many calls were made.
    auto record = [&seen](const std::vector<Touch*>& touches, engine::Event*) {
        std::vector<int> ids;
        for (Touch* touch : touches)
            ids.push_back(touch->getID());
        seen.push_back(ids);
    };
    all->onTouchesBegan = record;
    all->onTouchesEnded = record;
    Node* holder = Node::create();
    scene->addChild(holder);
    dispatcher->addEventListenerWithSceneGraphPriority(all, holder);

    input->touchesBegan({{0, Vec2(50, 0)}, {1, Vec2(150, 0)}, {2, Vec2(250, 0)}});
    input->touchesEnded({{0, Vec2(50, 0)}, {1, Vec2(150, 0)}, {2, Vec2(250, 0)}});
    // The swallowed touch is withheld from the ended phase as well, not just from the began, and
    // each phase arrives as a single call with both remaining touches.
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {1, 2}}));
}

TEST_F(TouchDispatchTest, StoppedTouchReachesNoFurtherListener)
{
    addNode(scene, 0, "lower");
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [this](Touch*, engine::Event* event) {
        journal.push_back("stopper");
        // Stopping works without a claim: the listener returns false, yet the lower node, which
        // would have claimed the touch, is never asked.
        event->stopPropagation();
        return false;
    };
    Node* top = Node::create();
    scene->addChild(top, 10);
    dispatcher->addEventListenerWithSceneGraphPriority(stopper, top);
    input->touchBegan(0, Vec2(0, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"stopper"});
}

TEST_F(TouchDispatchTest, HandlerThatRemovesItsOwnNodeIsCleanAndTheNodeDiesAfterTheCall)
{
    addNode(scene, 0, "below");
    Node* doomed = Node::create();
    scene->addChild(doomed, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, doomed](Touch*, engine::Event* event) {
        // This drops the last owner while the node's handler is running. The dispatcher has to
        // hold both the node and the listener until the handler returns.
        doomed->removeFromParent();
        // Still alive during the call; the event still names it.
        journal.push_back(event->getCurrentTarget() == doomed ? "doomed began" : "wrong target");
        doomed->setTag(3); // a use after free here would fail the sanitized build
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, doomed);
    engine::AutoreleasePool::getInstance()->drain(); // the parent's reference is now the last one
    // Taken after the drain, so objects that only the pool was keeping alive do not distort the
    // difference measured after the tap.
    const long before = engine::Ref::getLiveObjectCount();
    input->tap(Vec2(0, 0));
    // The doomed node claimed the touch but is gone before the ended phase, so only the node below
    // gets it.
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed began", "below began", "below ended"}));
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before - 2); // the node and its listener
    EXPECT_EQ(dispatcher->getListenersForTarget(doomed).size(), 0u);
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringADispatchIsSkippedAndOneAddedWaitsForTheNextTouch)
{
    Node* lower = addNode(scene, 0, "lower");
    Node* upper = Node::create();
    scene->addChild(upper, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, lower](Touch*, engine::Event*) {
        journal.push_back("upper began");
        // The old listener of the lower node has not had its turn yet and must now be skipped. The
        // new one must not be called for this touch either, so the journal ends up with a single
        // line.
        dispatcher->removeEventListenersForTarget(lower);
        listen(lower, "new lower", true, false);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, upper);
    input->touchBegan(0, Vec2(0, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"upper began"});
    // Clearing the callback keeps the next began from removing "new lower" again and registering
    // yet another listener.
    listener->onTouchBegan = nullptr;
    // Nobody claimed touch 0, so its end adds nothing to the journal.
    input->touchEnded(0, Vec2(0, 0));
    input->touchBegan(1, Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"upper began", "new lower began"}));
}

TEST_F(TouchDispatchTest, RemovalByTargetAndNodeDeathDropTheListeners)
{
    Node* parent = addNode(scene, 0, "parent");
    Node* child = addNode(parent, 0, "child");
    addNode(child, 0, "grandchild");
    addNode(scene, 0, "other");
    EXPECT_EQ(dispatcher->getListenerCount(), 4u);
    // With true the removal goes down the whole subtree and drops the listeners of parent, child
    // and grandchild, so 4 becomes 1. The nodes themselves stay in the scene.
    dispatcher->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);

    Node* shortLived = addNode(scene, 0, "short");
    EXPECT_EQ(dispatcher->getListenerCount(), 2u);
    // Releases the pool's reference, so that the removal below destroys the node right away and
    // its listener goes with it. The pointer must not be used after that.
    engine::AutoreleasePool::getInstance()->drain();
    shortLived->removeFromParent(); // last reference: the node dies
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    input->tap(Vec2(0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"other began", "other ended"}));
}

TEST_F(TouchDispatchTest, AListenerIsRegisteredOnlyOnce)
{
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = listen(node, "node", true, false);
    // The listener already belongs to node, so neither another node nor a fixed priority takes
    // effect. The count stays at 1 and the first association is kept.
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    dispatcher->addEventListenerWithFixedPriority(listener, 3);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    EXPECT_EQ(listener->getAssociatedNode(), node);
}

} // namespace
