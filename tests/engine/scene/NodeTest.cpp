/*
 * Checks the scene tree's basic unit: schedules tied to being on stage, child order and draw
 * order, ownership, life-cycle calls, coordinate conversion and cascading colour. The fixture puts
 * a running scene in place, so a node added to it enters at once, while nodes left outside show
 * the behaviour off stage. Order is proved through a shared journal or lists of tags, and
 * ownership through the count of live objects, compared with a value taken earlier in the same
 * test.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using testsupport::runFrames;

// Records its life-cycle calls and per-frame updates into a shared journal.
class JournalNode : public Node {
public:
    JournalNode(std::vector<std::string>* journal, std::string name) : _journal(journal) { setName(std::move(name)); }
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name)
    {
        auto* node = new JournalNode(journal, name);
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        // The base call goes first and reaches the children, so a child's line stands before its
        // parent's. Moving the push above it would reverse the expected journals.
        Node::onEnter();
        _journal->push_back(getName() + " enter");
    }
    void onExit() override
    {
        Node::onExit();
        _journal->push_back(getName() + " exit");
    }
    void cleanup() override
    {
        Node::cleanup();
        _journal->push_back(getName() + " cleanup");
    }
    void update(float) override { _journal->push_back(getName() + " update"); }

private:
    std::vector<std::string>* _journal;
};

// Exists to make the generated create function take its failure path.
class RefusingNode : public Node {
public:
    ENGINE_CREATE_FUNC(RefusingNode)
    bool init() override { return false; }
};

class NodeTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    // Returns the tags in the order the parent currently stores its children, so callers sort
    // first.
    std::vector<int> childTags(Node* parent)
    {
        std::vector<int> tags;
        for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
    engine::Scene* scene = nullptr;
    std::vector<std::string> journal; // outlives the nodes: the scene is torn down in TearDown
};

TEST_F(NodeTest, SchedulesOfANodeStaySilentUntilItIsEntered)
{
    JournalNode* node = JournalNode::create(&journal, "n");
    // The node has no parent yet, so without this reference the pool would free it in the first of
    // the frames below.
    node->retain();
    int timer = 0;
    int once = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++timer; }, "timer");
    node->scheduleOnce([&](float) { ++once; }, 0.0f, "once");
    runFrames(30);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(timer + once, 0);
    // Being silent is not the same as being dropped: the timer is registered and waits for the
    // node to enter.
    EXPECT_TRUE(node->isScheduled("timer"));

    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"n enter", "n update", "n update"}));
    // A timer without an interval fires once per frame. The 30 frames spent off stage are not made
    // up for.
    EXPECT_EQ(timer, 2);
    EXPECT_EQ(once, 1);

    node->removeFromParentAndCleanup(false); // exit pauses, keeps the schedules
    runFrames(3);
    EXPECT_EQ(timer, 2);
    EXPECT_TRUE(node->isScheduled("timer"));
    // Entering again resumes the kept timer, which goes from 2 to 3; the three frames spent
    // outside add nothing.
    scene->addChild(node);
    runFrames(1);
    EXPECT_EQ(timer, 3);

    node->removeFromParent(); // with cleanup: the schedules are gone
    EXPECT_FALSE(node->isScheduled("timer"));
    // Adding the node back does not bring the schedules back, because cleanup removed them for
    // good.
    scene->addChild(node);
    runFrames(1);
    EXPECT_EQ(timer, 3);
    // Gives back the reference taken at the start; the scene still holds the node.
    node->release();
}

TEST_F(NodeTest, EqualZChildrenKeepArrivalOrder)
{
    struct Add {
        int tag;
        int z;
    };
    const Add adds[] = {{1, 0}, {2, 0}, {3, -1}, {4, 0}, {5, 2}, {6, -1}, {7, -5}, {8, 2}};
    Node* parent = Node::create();
    for (const Add& add : adds) parent->addChild(Node::create(), add.z, add.tag);
    parent->sortAllChildren();
    // Sorted by z first and by arrival within the same z: 7 at -5, then 3 and 6 at -1, then 1, 2
    // and 4 at 0, then 5 and 8 at 2.
    EXPECT_EQ(childTags(parent), (std::vector<int>{7, 3, 6, 1, 2, 4, 5, 8}));

    parent->reorderChild(parent->getChildByTag(1), 0); // a reorder counts as a new arrival
    parent->getChildByTag(7)->setLocalZOrder(2);
    parent->sortAllChildren();
    // Child 1 keeps its z but moves behind 2 and 4, and child 7 joins z 2 behind 5 and 8.
    EXPECT_EQ(childTags(parent), (std::vector<int>{3, 6, 2, 4, 1, 5, 8, 7}));
}

TEST_F(NodeTest, DrawOrderPutsNegativeZBelowTheParentAndHonoursGlobalZ)
{
    Node* root = Node::create();
    root->setTag(0);
    Node* below = Node::create();
    Node* above = Node::create();
    Node* grandchild = Node::create();
    Node* lifted = Node::create();
    Node* hidden = Node::create();
    root->addChild(above, 1, 2);
    root->addChild(below, -1, 1);
    above->addChild(grandchild, -3, 3);
    root->addChild(lifted, 0, 4);
    root->addChild(hidden, 5, 5);
    hidden->setVisible(false);
    std::vector<Node*> order;
    root->collectDrawOrder(order);
    std::vector<int> tags;
    for (Node* n : order) tags.push_back(n->getTag());
    // Children with negative z come before their parent, the others after it. So 1 precedes the
    // root 0, then 4 follows at z 0, and 3 precedes its own parent 2. The hidden node 5 is left
    // out.
    EXPECT_EQ(tags, (std::vector<int>{1, 0, 4, 3, 2}));

    lifted->setGlobalZOrder(10.0f); // drawn over everything, the rest keep their order
    below->setGlobalZOrder(-1.0f);
    order.clear();
    tags.clear();
    root->collectDrawOrder(order);
    for (Node* n : order) tags.push_back(n->getTag());
    // Global z outranks the tree: 1 at -1, then 0, 3 and 2 at the default in their former order,
    // then 4 at 10.
    EXPECT_EQ(tags, (std::vector<int>{1, 0, 3, 2, 4}));
}

TEST_F(NodeTest, TagNameLookupAndRefusedAdds)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, "hero");
    parent->addChild(Node::create(), 0, 77);
    EXPECT_EQ(parent->getChildByName("hero"), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(77)->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);

    // Both adds below are refused, each leaving the trees as they were and writing one log line.
    engine::LogCapture capture;
    Node* other = Node::create();
    other->addChild(child); // already has a parent
    parent->addChild(parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(capture.lines().size(), 2u);
    parent->removeChildByTag(77);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ParentRetainsChildrenAndReleasesThemOnRemoval)
{
    // Other objects, such as the fixture's scene, are alive too, so the test compares differences
    // and not totals.
    const long before = engine::Ref::getLiveObjectCount();
    Node* parent = Node::create();
    parent->retain();
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create(), 0, i);
    engine::Ref* payload = Node::create();
    parent->setUserObject(payload);
    // Drops the pool's references, so that from here on an object lives only through its real
    // owner.
    engine::AutoreleasePool::getInstance()->drain();
    // The parent, three children and the user object make five.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 5);
    parent->removeChildByTag(1);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 4);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The parent and its user object are left; removing the children does not touch the latter.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 2);
    parent->release();
    // The parent held the last reference to the user object, so both go together.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(NodeTest, EnterExitAndCleanupReachTheWholeSubtree)
{
    JournalNode* a = JournalNode::create(&journal, "a");
    JournalNode* b = JournalNode::create(&journal, "b");
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"b enter", "a enter"}));
    journal.clear();
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    // The whole subtree exits before any of it is cleaned up, and in both rounds the child comes
    // before its parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"b exit", "a exit", "b cleanup", "a cleanup"}));
}

TEST_F(NodeTest, CallbackThatRemovesItsOwnNodeIsClean)
{
    bool done = false;
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule(
        [node, &done](float) {
            node->removeFromParent(); // drops the last owner reference
            node->setPosition(1.0f, 2.0f); // the node lives until the callback returns
            done = true;
        },
        "bye");
    // Taken with the node still in the scene, so a difference of one afterwards means that the
    // node, and nothing else, was freed.
    const long before = engine::Ref::getLiveObjectCount();
    runFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before - 1);
    // Further frames would call into a freed node if its timer had survived the removal.
    runFrames(2);
}

TEST_F(NodeTest, CallbackThatRemovesASiblingSkipsTheSiblingsPendingCalls)
{
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    int secondCalls = 0;
    // Scheduled before the victim, so in the first frame it runs while the sibling's call is still
    // due in the same step.
    first->schedule(
        [first, second](float) {
            second->removeFromParent();
            // The lambda holds a plain pointer to the sibling, which does not outlive this frame,
            // so the callback must not run a second time.
            first->unschedule("remover");
        },
        "remover");
    second->schedule([&](float) { ++secondCalls; }, "victim");
    runFrames(2);
    EXPECT_EQ(secondCalls, 0);
}

// One row: the node's settings, a point in its own space and where that point must land in the
// world.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 local;
    Vec2 expectedWorld;
};

TEST_F(NodeTest, ConvertToWorldSpaceFollowsPositionAnchorScaleAndClockwiseRotation)
{
    // Content 100 x 50.
    const TransformCase cases[] = {
        {"plain", {10, 20}, {0, 0}, false, 1, 1, 0, {5, 5}, {15, 25}},
        {"middle anchor", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {-40, -5}},
        {"ignored anchor", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {10, 20}},
        {"scale", {0, 0}, {0, 0}, false, 2, 3, 0, {1, 1}, {2, 3}},
        {"mirrored x", {0, 0}, {0.5f, 0.5f}, false, -1, 1, 0, {100, 25}, {-50, 0}},
        {"mirrored y", {0, 0}, {0, 0}, false, 1, -1, 0, {10, 10}, {10, -10}},
        {"90 clockwise", {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}},
        {"90 around anchor", {50, 25}, {0.5f, 0.5f}, false, 1, 1, 90, {100, 25}, {50, 25 - 50}},
        {"-90 is counterclockwise", {0, 0}, {0, 0}, false, 1, 1, -90, {10, 0}, {0, 10}},
    };
    // With a middle anchor, content point (50, 25) sits at the position, so the origin lands at
    // (10 - 50, 20 - 25) = (-40, -5). In the turned case, (100, 25) lies (50, 0) from the anchor;
    // 90 degrees clockwise makes that (0, -50), and adding the position (50, 25) gives (50, -25).
    for (const TransformCase& c : cases) {
        Node* node = Node::create();
        node->setContentSize(engine::Size(100, 50));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        const Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_TRUE(world.fuzzyEquals(c.expectedWorld, 1e-3f)) << c.name << ": " << world.x << "," << world.y;
        // Converting back must return the starting point, which checks the inverse against the
        // same settings, mirrored scales included.
        EXPECT_TRUE(node->convertToNodeSpace(world).fuzzyEquals(c.local, 1e-3f)) << c.name;
    }
}

TEST_F(NodeTest, NestedTransformsAndBoundingBox)
{
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(engine::Size(10, 20));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(5, 5);
    child->setRotation(90);
    parent->addChild(child);
    // The child's box in the parent: a 20 x 10 box around (5, 5).
    const engine::Rect box = child->getBoundingBox();
    // Turned by 90 degrees, the 10 x 20 content covers 20 x 10. Centred on (5, 5), its lower left
    // corner is (5 - 10, 5 - 5) = (-5, 0).
    EXPECT_TRUE(box.equals(engine::Rect(-5, 0, 20, 10))) << box.origin.x << "," << box.origin.y << " "
                                                         << box.size.width << "x" << box.size.height;
    // Here zero means the anchor point, which the child's rotation leaves in place: (100 + 2 * 5,
    // 200 + 2 * 5) = (110, 210).
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(110, 210), 1e-3f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(110, 210)).fuzzyEquals(Vec2::ZERO, 1e-3f));
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(engine::Color3B(255, 0, 128));
    child->setOpacity(255);
    // Cascading is off until asked for, so the parent's values do not reach the child yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);
    // Turning the switch on updates the child at once, without the parent's values being set
    // again.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
    // Cascading changes just the displayed value; the child's own setting stays as it was.
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(NodeTest, UnscheduleAllCallbacksStopsUpdateAndTimers)
{
    JournalNode* node = JournalNode::create(&journal, "n");
    scene->addChild(node);
    int calls = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++calls; }, 0.0f, 0, 0.0f, "one");
    node->schedule([&](float) { ++calls; }, 1.0f, "slow");
    runFrames(1);
    // Only "one" is due in the first frame, as "slow" needs a full second.
    EXPECT_EQ(calls, 1);
    node->unscheduleAllCallbacks();
    // 70 frames at 1/60 are about 1.17 seconds, long enough for "slow" to have fired had it
    // survived.
    runFrames(70);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"n enter", "n update"}));
}

TEST_F(NodeTest, CreateFuncGivesNullAndFreesTheObjectWhenInitFails)
{
    const long before = engine::Ref::getLiveObjectCount();
    EXPECT_EQ(RefusingNode::create(), nullptr);
    // The pool is not drained in between, so the count shows that the failed object was freed
    // inside create.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace
