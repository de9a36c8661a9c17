/*
 * Checks how the event dispatcher routes key events and named custom events to listeners. Key
 * tests build nodes with keyNode, send keys through the injector and compare the journal, whose
 * line order is the delivery order. Custom event tests call the dispatcher directly and collect
 * results in a local vector. Both kinds go to the node with the higher local z first when they are
 * bound to the scene graph, and stopPropagation ends the walk for that one event.
 */
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EventKeyboard;
using engine::Node;

class KeyAndCustomDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        input = engine::Director::getInstance()->getInputInjector();
    }

    // A node at local z with a keyboard listener that records releases and stops them when asked.
    Node* keyNode(int localZ, const std::string& name, bool stops)
    {
        Node* node = Node::create();
        scene->addChild(node, localZ);
        // Both callbacks capture name by value, since the caller's string may be a temporary that
        // is gone when a key arrives.
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](EventKeyboard::KeyCode key, engine::Event*) {
            journal.push_back(name + " pressed " + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name, stops](EventKeyboard::KeyCode key, engine::Event* event) {
            journal.push_back(name + " released " + std::to_string(static_cast<int>(key)));
            // Only releases can be stopped; a press passes on whatever the value of stops.
            if (stops) event->stopPropagation();
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    engine::Scene* scene = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
    engine::InputInjector* input = nullptr;
    std::vector<std::string> journal;
};

TEST_F(KeyAndCustomDispatchTest, BackKeyIsCodeSixAndReachesOnlyTheFirstListenerThatStopsIt)
{
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    keyNode(0, "bottom", true);
    keyNode(1, "middle", true);
    keyNode(2, "top", false);
    // The walk goes from z 2 down: top records and passes on, middle records and stops, so bottom
    // stays silent although it would stop the key too.
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(journal, (std::vector<std::string>{"top released 6", "middle released 6"}));
}

TEST_F(KeyAndCustomDispatchTest, PressesGoToEveryListenerThatDoesNotStopThem)
{
    keyNode(0, "a", true); // stops releases only
    keyNode(1, "b", false);
    // A click is a press followed by a release, and the press reaches both nodes before the
    // release starts. Node a stops the release, but b has the higher z and has already heard it.
    input->keyClick(EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(journal, (std::vector<std::string>{"b pressed 15", "a pressed 15", "b released 15", "a released 15"}));
}

TEST_F(KeyAndCustomDispatchTest, KeyListenerOfANodeOutsideTheSceneGetsNothing)
{
    Node* shown = keyNode(0, "shown", false);
    // The extra reference keeps the node alive after its parent lets go, so the empty journal
    // shows the effect of being outside the scene and not of being destroyed.
    shown->retain();
    shown->removeFromParentAndCleanup(false);
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(journal.empty());
    shown->release();
}

// Listeners added by name run in the order they were added. The first pushes 42, the second pushes
// 42 + 1 and stops the event, so the third never pushes -1; the gem listener has another name and
// is not called.
TEST_F(KeyAndCustomDispatchTest, CustomEventsReachTheListenersOfTheirNameWithTheUserData)
{
    int payload = 42;
    std::vector<int> seen;
    dispatcher->addCustomEventListener(
        "coin", [&seen](engine::EventCustom* event) { seen.push_back(*static_cast<int*>(event->getUserData())); });
    dispatcher->addCustomEventListener("coin", [&seen](engine::EventCustom* event) {
        seen.push_back(*static_cast<int*>(event->getUserData()) + 1);
        event->stopPropagation();
    });
    dispatcher->addCustomEventListener("coin", [&seen](engine::EventCustom*) { seen.push_back(-1); });
    dispatcher->addCustomEventListener("gem", [&seen](engine::EventCustom*) { seen.push_back(-2); });
    // The listeners get the address of payload and cast it back to int*, so the sender and its
    // listeners must agree on the type.
    dispatcher->dispatchCustomEvent("coin", &payload);
    EXPECT_EQ(seen, (std::vector<int>{42, 43}));

    dispatcher->removeCustomEventListeners("coin");
    seen.clear();
    dispatcher->dispatchCustomEvent("coin", &payload);
    // Removal by name leaves other names alone: coin now finds nobody, while gem still pushes -2.
    // Its listener ignores the user data, so none is passed.
    dispatcher->dispatchCustomEvent("gem");
    EXPECT_EQ(seen, std::vector<int>{-2});
}

TEST_F(KeyAndCustomDispatchTest, CustomListenerWithSceneGraphPriorityFollowsItsNode)
{
    std::vector<std::string> seen;
    Node* low = Node::create();
    Node* high = Node::create();
    scene->addChild(low, 0);
    scene->addChild(high, 1);
    // The low node's listener is registered first, so the expected order of high before low can
    // only come from the local z and not from registration.
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("tick", [&seen](engine::EventCustom*) { seen.push_back("low"); }), low);
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("tick", [&seen](engine::EventCustom*) { seen.push_back("high"); }), high);
    dispatcher->dispatchCustomEvent("tick");
    EXPECT_EQ(seen, (std::vector<std::string>{"high", "low"}));
}

TEST_F(KeyAndCustomDispatchTest, DisabledDispatcherDeliversNothing)
{
    keyNode(0, "a", false);
    dispatcher->setEnabled(false);
    input->keyClick(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(journal.empty());
    // Events sent while the dispatcher is disabled are dropped, not queued: after enabling it
    // again the journal holds just the new release. The listener itself stays registered
    // throughout.
    dispatcher->setEnabled(true);
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(journal, std::vector<std::string>{"a released 6"});
}

TEST_F(KeyAndCustomDispatchTest, RemovingListenersByType)
{
    keyNode(0, "a", false);
    dispatcher->addCustomEventListener("x", [](engine::EventCustom*) {});
    // Two listeners are registered at this point, one for keys and one custom, so removing the
    // keyboard type must leave a count of 1.
    dispatcher->removeEventListenersForType(engine::EventListener::Type::KEYBOARD);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(journal.empty());
}

} // namespace
