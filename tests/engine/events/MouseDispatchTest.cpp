/*
 * Checks that mouse wheel events reach the listeners of running nodes from the top of the scene
 * downwards. wheelNode binds a recording listener to a new node, the injector sends one scroll,
 * and the journal then shows who heard it and in which order. A listener can end the walk by
 * stopping the event.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MouseDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    // A node at local z with a wheel listener that records each scroll and stops it when asked.
    engine::Node* wheelNode(engine::Node* parent, int localZ, const std::string& name, bool stops)
    {
        engine::Node* node = engine::Node::create();
        parent->addChild(node, localZ);
        auto* listener = engine::EventListenerMouse::create();
        listener->onMouseScroll = [this, name, stops](engine::EventMouse* event) {
            // The casts cut off fractions to keep the text short, so tests should scroll by whole
            // amounts; a scroll of -2 at (30, 40) gives "top -2 at 30". The y coordinate is not
            // recorded.
            journal.push_back(name + " " + std::to_string(static_cast<int>(event->getScrollY())) + " at " +
                              std::to_string(static_cast<int>(event->getLocation().x)));
            if (stops) event->stopPropagation();
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(MouseDispatchTest, TheWheelReachesListenersTopFirstUntilOneStopsIt)
{
    wheelNode(scene, 0, "bottom", false);
    wheelNode(scene, 1, "middle", true);
    wheelNode(scene, 2, "top", false);
    engine::Director::getInstance()->getInputInjector()->mouseScroll(0.0f, -2.0f, engine::Vec2(30, 40));
    EXPECT_EQ(journal, (std::vector<std::string>{"top -2 at 30", "middle -2 at 30"}));
}

TEST_F(MouseDispatchTest, ListenersOfNodesNotRunningHearNothing)
{
    engine::Node* offStage = engine::Node::create();
    // This node has no parent to own it, so the test holds a reference until the end.
    offStage->retain();
    wheelNode(offStage, 0, "off", false);
    wheelNode(scene, 0, "on", false);
    engine::Director::getInstance()->getInputInjector()->mouseScroll(0.0f, 1.0f);
    // No location was passed to this scroll, and the listener reads an x of 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"on 1 at 0"}));
    // The listener sits on the child and not on offStage itself, so the removal has to include
    // children, which the true argument asks for.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(offStage, true);
    offStage->release();
}

} // namespace
