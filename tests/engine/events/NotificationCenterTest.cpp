/*
 * Checks the notification center, which calls observers by name while the poster waits. Observers
 * are plain nodes with a callback, or ObserverNode objects that write to a shared journal when
 * called and when destroyed. Several tests change the observer list or destroy nodes from inside a
 * callback, and the order of the journal lines shows when each change takes effect. Where the
 * moment of destruction matters, the autorelease pool is drained first so that the scene is the
 * last owner.
 */
#include "engine/events/NotificationCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::Ref;

// A screen-like node that observes names and, like the game's screens, removes its observers when it dies.
class ObserverNode : public engine::Node {
public:
    // Hands the new node's first reference to the autorelease pool. A caller that wants to keep
    // the node past the next drain must add it to a parent or retain it.
    static ObserverNode* create(std::vector<std::string>* journal, const std::string& name)
    {
        auto* node = new ObserverNode(journal, name);
        node->autorelease();
        return node;
    }
    ~ObserverNode() override
    {
        // The registered callbacks capture this, so they have to be gone before the members they
        // read are destroyed.
        NotificationCenter::getInstance()->removeAllObservers(this);
        _journal->push_back(_name + " destroyed");
    }
    // Registers this node under one name. The extra step runs between the "got" and "still" lines,
    // so whatever it causes, such as a nested post or another node's destruction, shows up between
    // those two lines in the journal.
    void observe(const std::string& notification, std::function<void(ObserverNode*, Ref*)> extra = nullptr)
    {
        NotificationCenter::getInstance()->addObserver(
            this,
            [this, notification, extra](Ref* payload) {
                _journal->push_back(_name + " got " + notification);
                if (extra) extra(this, payload);
                // If the extra step removes this node from the scene, this line works only because
                // the center keeps the node alive until the callback returns.
                _journal->push_back(_name + " still " + _name); // reads a member after the extra step
            },
            notification);
    }

private:
    ObserverNode(std::vector<std::string>* journal, const std::string& name) : _journal(journal), _name(name) {}
    // Borrowed from the fixture and written to by the destructor too, so it must outlive the node.
    std::vector<std::string>* _journal;
    std::string _name;
};

class NotificationCenterTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        center = NotificationCenter::getInstance();
    }

    // An observer node in the scene whose only owner, once the pool is drained, is the scene.
    ObserverNode* observer(const std::string& name)
    {
        ObserverNode* node = ObserverNode::create(&journal, name);
        scene->addChild(node);
        return node;
    }

    engine::Scene* scene = nullptr;
    NotificationCenter* center = nullptr;
    std::vector<std::string> journal;
};

TEST_F(NotificationCenterTest, PostIsSynchronousInRegistrationOrderAndOnlyForItsName)
{
    std::vector<std::string> order;
    Ref* payloadSeen = nullptr;
    engine::Node* payload = engine::Node::create();
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    // Node b registers before a although a was created first, so the expected "b", "a" can only
    // come from the order of registration.
    center->addObserver(
        b,
        [&](Ref* p) {
            order.push_back("b");
            payloadSeen = p;
        },
        "update_ui");
    center->addObserver(
        a, [&](Ref*) { order.push_back("a"); }, "update_ui");
    center->addObserver(
        a, [&](Ref*) { order.push_back("a gold"); }, "update_gamelayer_gold");
    center->postNotification("update_ui", payload);
    // Appended right after the post; if delivery were put off to a later frame, this entry would
    // come before the observers' entries.
    order.push_back("after post");
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "after post"}));
    EXPECT_EQ(payloadSeen, payload);
    // A name without observers is a valid post and simply calls nobody.
    center->postNotification("nobody_listens");
}

TEST_F(NotificationCenterTest, DuplicateObserverIsRefusedAndRemovalWorksByNameOrTarget)
{
    engine::LogCapture log;
    int calls = 0;
    engine::Node* target = engine::Node::create();
    EXPECT_TRUE(center->addObserver(
        target, [&](Ref*) { ++calls; }, "x"));
    // The pair of target and name identifies an observer. The second callback adds 100, so if it
    // had replaced or joined the first, the count after the post would not be 1.
    EXPECT_FALSE(center->addObserver(
        target, [&](Ref*) { calls += 100; }, "x"));
    EXPECT_TRUE(log.contains("observer already registered for 'x'"));
    // The same target may observe a second name, because only the pair has to be unique.
    EXPECT_TRUE(center->addObserver(
        target, [&](Ref*) { ++calls; }, "y"));
    center->postNotification("x");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(center->removeObserver(target, "x"));
    EXPECT_FALSE(center->removeObserver(target, "x"));
    center->postNotification("x");
    EXPECT_EQ(calls, 1);
    // The observer for "x" is already gone, so the returned number of removed observers is 1, for
    // "y".
    EXPECT_EQ(center->removeAllObservers(target), 1u);
    center->postNotification("y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center->getObserverCount("y"), 0u);
}

// Removing an observer in the middle of its own callback does not cut that callback short: "first
// still first" is written. The second observer is neither skipped nor called twice in that post,
// and the second post reaches it alone.
TEST_F(NotificationCenterTest, ObserverThatRemovesItselfDuringAPostIsCleanAndTheOthersStillGetIt)
{
    ObserverNode* first = observer("first");
    ObserverNode* second = observer("second");
    first->observe("update_ui",
                   [](ObserverNode* self, Ref*) { NotificationCenter::getInstance()->removeAllObservers(self); });
    second->observe("update_ui");
    center->postNotification("update_ui");
    center->postNotification("update_ui");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first got update_ui", "first still first", "second got update_ui",
                                        "second still second", "second got update_ui", "second still second"}));
}

TEST_F(NotificationCenterTest, ObserverWhoseNodeIsRemovedDuringAPostIsSkippedAndItsOwnRemovalWaitsForTheCall)
{
    ObserverNode* killer = observer("killer");
    ObserverNode* victim = observer("victim");
    ObserverNode* selfRemover = observer("self");
    // The victim is destroyed inside this call, before its turn comes, so the center must check
    // that an observer is still registered before calling it. Its "destroyed" line therefore falls
    // between the killer's two lines.
    killer->observe("close_home", [victim](ObserverNode*, Ref*) { victim->removeFromParent(); });
    victim->observe("close_home");
    // Here the node drops its own last owner while its callback is running. "self still self"
    // comes before "self destroyed", which shows that destruction waits until the callback has
    // returned.
    selfRemover->observe("close_home", [](ObserverNode* self, Ref*) { self->removeFromParent(); });
    engine::AutoreleasePool::getInstance()->drain(); // the scene holds the last references
    center->postNotification("close_home");
    EXPECT_EQ(journal, (std::vector<std::string>{"killer got close_home", "victim destroyed", "killer still killer",
                                                 "self got close_home", "self still self", "self destroyed"}));
    // Only the killer is left, since both destroyed nodes removed their observers in the
    // destructor.
    EXPECT_EQ(center->getObserverCount("close_home"), 1u);
}

TEST_F(NotificationCenterTest, ReentrantPostIsDeliveredAndObserversAddedDuringAPostWaitForTheNextOne)
{
    ObserverNode* cell = observer("cell");
    ObserverNode* screen = observer("screen");
    ObserverNode* late = observer("late");
    cell->observe("update_role_layer", [late](ObserverNode*, Ref*) {
        // The nested post runs to its end inside the cell's callback, so both lines of the screen
        // come before "cell still cell".
        NotificationCenter::getInstance()->postNotification("update_role_layer_animation");
        // Adds an observer to the very name being posted. It is not called in the current pass, so
        // a callback that registers others cannot make that pass longer.
        late->observe("update_role_layer");
    });
    screen->observe("update_role_layer_animation");
    center->postNotification("update_role_layer");
    EXPECT_EQ(journal, (std::vector<std::string>{"cell got update_role_layer", "screen got update_role_layer_animation",
                                                 "screen still screen", "cell still cell"}));
    journal.clear();
    // Without this the cell's callback would run again and repeat its nested post and
    // registration, which would blur the check that late now hears the name.
    center->removeAllObservers(cell);
    center->postNotification("update_role_layer");
    EXPECT_EQ(journal, (std::vector<std::string>{"late got update_role_layer", "late still late"}));
}

TEST_F(NotificationCenterTest, DataPostCarriesAnIntInTheEventsUserData)
{
    int roomId = 3;
    int seen = -1;
    std::string name;
    engine::Node* room = engine::Node::create();
    center->addObserver(
        room,
        [&](Ref* payload) {
            // The payload arrives as a Ref*, and data posts wrap their pointer in an EventCustom.
            // The dynamic cast yields null for other payloads, so the callback returns before it
            // reads any user data.
            auto* event = dynamic_cast<engine::EventCustom*>(payload);
            if (!event || !event->getUserData()) return;
            seen = *static_cast<int*>(event->getUserData());
            name = event->getEventName();
        },
        "open_additional_room");
    center->postNotificationWithData("open_additional_room", &roomId);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(name, "open_additional_room");
}

TEST_F(NotificationCenterTest, EveryPostIsReportedWithItsIntPayloadOrNull)
{
    std::vector<std::string> reported;
    // The sink sees other events as well and drops them. A notification has two fields: its name,
    // then the int payload or null.
    engine::EventTap::getInstance()->setSink([&reported](const std::string& event, const engine::EventFields& fields) {
        if (event != "notification") return;
        ASSERT_EQ(fields.size(), 2u);
        reported.push_back(fields[0].second.asString() + "=" +
                           (fields[1].second.isNull() ? "null" : std::to_string(fields[1].second.asInt())));
    });
    int seen = -1;
    engine::Node* hub = engine::Node::create();
    center->addObserver(
        hub,
        [&](Ref* payload) {
            auto* event = dynamic_cast<engine::EventCustom*>(payload);
            // The && binds tighter than the ?:, so -1 is stored both when the payload is no
            // EventCustom and when its user data is null.
            seen = event && event->getUserData() ? *static_cast<int*>(event->getUserData()) : -1;
        },
        "change_click");
    center->postNotificationWithInt("change_click", 5);
    EXPECT_EQ(seen, 5) << "the user data points to the int";
    // Posts are reported even when nobody observes the name, and an int of 0 is reported as 0,
    // distinct from the null of a post without an int.
    center->postNotificationWithInt("nobody_listens", 0);
    center->postNotification("update_ui");
    center->postNotification("achieve_tips", engine::Node::create());
    int room = 2;
    // A raw pointer carries no type the center could report, so this post shows as null although
    // the pointer does lead to an int.
    center->postNotificationWithData("raw_data", &room);
    // The sink refers to the local vector, so it must be taken out before the test returns.
    engine::EventTap::getInstance()->setSink(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"change_click=5", "nobody_listens=0", "update_ui=null",
                                                  "achieve_tips=null", "raw_data=null"}));
}

TEST_F(NotificationCenterTest, NodeThatDiesWithoutRemovingItsObserversIsForgotten)
{
    int calls = 0;
    engine::Node* forgetful = engine::Node::create();
    forgetful->retain();
    center->addObserver(
        forgetful, [&](Ref*) { ++calls; }, "update_ui");
    // After the drain the test's own reference is the last one, so the release below destroys the
    // node at once. A plain Node does not remove its observers itself, yet the count for the name
    // must drop to 0.
    engine::AutoreleasePool::getInstance()->drain();
    forgetful->release();
    center->postNotification("update_ui");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center->getObserverCount("update_ui"), 0u);
}

} // namespace
