/*
 * Drives the percentage and colour of a progress timer through actions and reads them back after a
 * counted number of frames. The fixture builds a bar around a sprite and adds it to a running
 * scene, since the actions advance only with the scene's frames. The last test runs a progress
 * action on a node that is no timer.
 */
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

namespace {

using engine::ProgressTimer;
using testsupport::runFrames;

class ProgressActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        bar = ProgressTimer::create(engine::Sprite::create("bar.png", engine::Rect(0, 0, 200, 20)));
        bar->setType(ProgressTimer::Type::BAR);
        scene->addChild(bar);
    }
    engine::Scene* scene = nullptr;
    ProgressTimer* bar = nullptr;
};

TEST_F(ProgressActionsTest, ProgressToRunsFromTheCurrentPercentage)
{
    bar->setPercentage(80);
    bar->runAction(engine::ProgressTo::create(0.3f, 50)); // the trailing bar of a hit: (80 - 50) / 100 s
    // 0.15 s is half of the duration, so 80 has gone half way to 50.
    runFrames(9);
    EXPECT_NEAR(bar->getPercentage(), 65.0f, 1e-3);
    runFrames(9);
    EXPECT_EQ(bar->getPercentage(), 50.0f);
}

TEST_F(ProgressActionsTest, ProgressFromToSetsItsStartAndItsReverseRunsBack)
{
    bar->setPercentage(10);
    // The start value of 100 replaces the 10 set above as soon as the action runs.
    auto* fill = engine::ProgressFromTo::create(1.0f, 100, 0);
    bar->runAction(engine::Sequence::create(fill, fill->reverse()));
    runFrames(1);
    // The first frame sets the start and also advances by 1/60 of the way, giving about 98.3.
    EXPECT_NEAR(bar->getPercentage(), 100.0f - 100.0f / 60.0f, 1e-3);
    runFrames(59);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    runFrames(60);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(ProgressActionsTest, PercentagesBeyondTheRangeAreClampedByTheTimer)
{
    // The action aims past the limit; the timer caps what it is given, so the result is exactly
    // 100.
    bar->runAction(engine::ProgressTo::create(1.0f, 130));
    runFrames(60);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(ProgressActionsTest, TintOfARingGoesToItsSprite)
{
    bar->runAction(engine::TintTo::create(1.0f, 218, 0, 0));
    runFrames(60);
    // The bar is the action's target, but the colour is read from the sprite it wraps.
    EXPECT_EQ(bar->getSprite()->getColor(), engine::Color3B(218, 0, 0));
}

TEST_F(ProgressActionsTest, OnAPlainNodeItLogsAndDoesNothing)
{
    engine::LogCapture log;
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(engine::ProgressTo::create(0.1f, 50));
    runFrames(10);
    EXPECT_TRUE(log.contains("ProgressTo runs only on a progress timer"));
    // On a wrong target the action must still end and leave the node, not stay behind as a running
    // action.
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
