/*
 * Feeds made-up finger input into a running scene and checks what a touch listener receives. SetUp
 * starts a scene and registers one listener that copies each delivered phase into seen, so a test
 * calls the injector and then reads seen from front to back. Delivery is finished when the
 * injector call returns, so no frame is stepped in between. The injector's own count of fingers
 * that are down is checked beside the deliveries.
 */
#include "engine/events/InputInjector.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Touch;
using engine::Vec2;

// Holds copies of the touch's values, so a later phase of the same finger cannot alter an entry
// already recorded.
struct Seen {
    std::string phase;
    int id;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

class InputInjectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        input = engine::Director::getInstance()->getInputInjector();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto record = [this](const char* phase) {
            return [this, phase](Touch* t, engine::Event*) {
                seen.push_back({phase, t->getID(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
            };
        };
        // Began needs its own wrapper because it must return a bool; true claims the touch, and
        // without that claim the later phases would not be delivered here.
        listener->onTouchBegan = [this, record](Touch* t, engine::Event* e) {
            record("began")(t, e);
            return true;
        };
        listener->onTouchMoved = record("moved");
        listener->onTouchEnded = record("ended");
        listener->onTouchCancelled = record("cancelled");
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    engine::InputInjector* input = nullptr;
    std::vector<Seen> seen;
};

TEST_F(InputInjectorTest, AFingerKeepsItsStartAndPreviousPointsAcrossPhases)
{
    ASSERT_TRUE(input->touchBegan(4, Vec2(10, 20)));
    ASSERT_TRUE(input->touchMoved(4, Vec2(15, 22)));
    ASSERT_TRUE(input->touchEnded(4, Vec2(30, 40)));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].id, 4);
    EXPECT_EQ(seen[1].previous, Vec2(10, 20));
    EXPECT_EQ(seen[2].location, Vec2(30, 40));
    // The previous point is that of the last phase, (15, 22) from the move, while start stays at
    // (10, 20) from the began.
    EXPECT_EQ(seen[2].previous, Vec2(15, 22));
    EXPECT_EQ(seen[2].start, Vec2(10, 20));
    EXPECT_EQ(input->getActiveTouchCount(), 0u);
}

TEST_F(InputInjectorTest, PhasesForFingersThatAreNotDownAreRefusedWithALogLine)
{
    engine::LogCapture log;
    EXPECT_FALSE(input->touchMoved(1, Vec2(0, 0)));
    EXPECT_FALSE(input->touchEnded(1, Vec2(0, 0)));
    EXPECT_FALSE(input->touchCancelled(1));
    EXPECT_TRUE(input->touchBegan(1, Vec2(0, 0)));
    EXPECT_FALSE(input->touchBegan(1, Vec2(5, 5)));
    // Finger 2 appears twice in one batch, so the whole batch is refused: neither entry is
    // delivered or counted, which leaves one began and one active finger, both from touch 1.
    EXPECT_FALSE(input->touchesBegan({{2, Vec2(0, 0)}, {2, Vec2(1, 1)}}));
    EXPECT_TRUE(log.contains("touch 1 is not down"));
    EXPECT_TRUE(log.contains("touch 1 is already down"));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(input->getActiveTouchCount(), 1u);
}

TEST_F(InputInjectorTest, TapIsBeganAndEndedAtOnePointAndCancelAllLiftsEveryFinger)
{
    EXPECT_TRUE(input->tap(Vec2(7, 8), 2));
    input->touchesBegan({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
    input->cancelAllTouches();
    std::vector<std::string> phases;
    // Joins phase and id, as in "began2", so one comparison checks both the order and the finger.
    for (const Seen& s : seen)
        phases.push_back(s.phase + std::to_string(s.id));
    EXPECT_EQ(phases, (std::vector<std::string>{"began2", "ended2", "began0", "began1", "cancelled0", "cancelled1"}));
    EXPECT_EQ(input->getActiveTouchCount(), 0u);
}

} // namespace
