/*
 * Runs the cool-down button, the enemy health bar and the masked progress bar in a running scene,
 * stepping frames by hand so that times and percentages can be worked out exactly. Most tests
 * create a widget, add it to the scene, trigger a change, run frames and read back its timers,
 * labels and colours. The health bar changes its state on a later frame, so its hits show only
 * after frames have run.
 */
#include "GameUI/Base/CDLayer.h"
#include "GameUI/Base/CustomProgressTimer.h"
#include "GameUI/Base/EnemyHpBar.h"
#include "RunningSceneTest.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/SpriteFrame.h"
#include "engine/widgets/SpriteFrameCache.h"

namespace {

class BarWidgetsTest : public RunningSceneTest {
protected:
    void SetUp() override
    {
        RunningSceneTest::SetUp();
        // The button looks up its picture by this frame name, and creation returns null without
        // it. The frame is 80 by 80, so a tap at (40, 40) falls inside.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("skills.png", engine::Rect(0, 0, 80, 80)), "skill");
    }

    // May return null, in which case nothing is added to the scene. Each end of the cool-down
    // raises `ready` by one.
    CDLayer* addCoolDown(int coolDownMs, bool clockFormat)
    {
        CDLayer* button = CDLayer::create("skill", coolDownMs, [this] { ++ready; }, false, clockFormat);
        if (button) scene->addChild(button);
        return button;
    }
    int ready = 0;
};

TEST_F(BarWidgetsTest, CoolDownRunsTimerAndCountThenCallsBack)
{
    CDLayer* button = addCoolDown(2000, false);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSprite()->getColor(), engine::Color3B(80, 80, 80));
    EXPECT_FLOAT_EQ(button->getLabel()->getFontSize(), 40.0f);
    EXPECT_FALSE(button->getLabel()->isVisible());
    // 1000 of 2000 ms remain, so the timer starts at 50 percent.
    button->setRestTime(1000);
    EXPECT_TRUE(button->getLabel()->isVisible());
    testsupport::runFrames(2, 0.25f);
    EXPECT_NEAR(button->getTimer()->getPercentage(), 25.0f, 0.01f); // from 50 to 0 over 1 s
    EXPECT_EQ(button->getLabel()->getString(), "0.5");
    EXPECT_EQ(ready, 0);
    // Three more frames bring the total to 1.25 s, past the end. The callback must still come only
    // once.
    testsupport::runFrames(3, 0.25f);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(button->getLabel()->isVisible());
    EXPECT_FALSE(button->isCoolingDown());
}

TEST_F(BarWidgetsTest, CoolDownPausesAndShowsAClock)
{
    CDLayer* button = addCoolDown(90000, true);
    button->useSkill();
    testsupport::runFrames(4, 0.25f);
    // Four frames are 1 s, and 89 of the 90 s remain.
    EXPECT_EQ(button->getLabel()->getString(), "01:29");
    button->pause();
    // 100 s would be more than the whole cool-down, so `ready` staying 0 proves that the pause
    // holds.
    testsupport::runFrames(400, 0.25f);
    EXPECT_EQ(ready, 0);
    button->resume();
    // 90 s covers the 89 s that were left at the pause.
    testsupport::runFrames(360, 0.25f);
    EXPECT_EQ(ready, 1);
    button->setOpacity(50);
    EXPECT_EQ(button->getTimer()->getOpacity(), 50);
}

TEST_F(BarWidgetsTest, ZeroCoolDownIsReadyAtOnceAndAnUnknownFrameMakesNothing)
{
    CDLayer* button = addCoolDown(0, false);
    button->useSkill();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(button->getLabel()->isVisible());
    // The capture has to exist before the failing call to receive its message.
    engine::LogCapture log;
    EXPECT_EQ(CDLayer::create("missing", 100, nullptr, true, false), nullptr);
    EXPECT_TRUE(log.contains("CDLayer::create has no frame \"missing\""));
}

TEST_F(BarWidgetsTest, TouchableCoolDownSwallowsTouchesOnItself)
{
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touches that get past the button.
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    CDLayer* plain = addCoolDown(1000, false);
    input()->tap(engine::Vec2(40, 40));
    EXPECT_EQ(below, 1);
    // Removed so that only the touchable button covers the spot in the second half.
    plain->removeFromParent();
    CDLayer* touchable = CDLayer::create("skill", 1000, nullptr, true, false);
    scene->addChild(touchable);
    // The button takes this touch, so the count stays 1. The tap at (200, 200) misses it and gets
    // through.
    input()->tap(engine::Vec2(40, 40));
    EXPECT_EQ(below, 1);
    input()->tap(engine::Vec2(200, 200));
    EXPECT_EQ(below, 2);
}

struct SplitCase {
    int hp, count;
    std::vector<int> bars;
};

class EnemyHpBarSplit : public BarWidgetsTest, public ::testing::WithParamInterface<SplitCase> {};

// Each bar gets the whole-number share and the last one the rest: 100 over 3 gives 33, 33 and 100
// - 66 = 34. A count of 0 or below gives one bar with everything.
TEST_P(EnemyHpBarSplit, LastBarTakesTheRemainder)
{
    EnemyHpBar* bar = EnemyHpBar::create("", engine::Vec2(0, 0.5f));
    bar->initBossHp(GetParam().hp, GetParam().count);
    std::vector<int> bars;
    for (int i = 0; i < bar->getBarCount(); ++i) bars.push_back(bar->getBarHp(i));
    EXPECT_EQ(bars, GetParam().bars);
    EXPECT_EQ(bar->getCurrentBar(), 0);
    EXPECT_FLOAT_EQ(bar->getFrontTimer()->getPercentage(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyHpBarSplit,
                         ::testing::Values(SplitCase{100, 3, {33, 33, 34}}, SplitCase{100, 0, {100}},
                                           SplitCase{100, -2, {100}}, SplitCase{7, 7, {1, 1, 1, 1, 1, 1, 1}}));

TEST_F(BarWidgetsTest, HitsMoveTheFrontBarAndSwitchBarsAndColours)
{
    EnemyHpBar* bar = EnemyHpBar::create("", engine::Vec2(0, 0.5f));
    scene->addChild(bar);
    bar->initBossHp(100, 3);
    EXPECT_EQ(bar->getFrontTimer()->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getFrontTimer()->getColor(), EnemyHpBar::kColours[0]);
    // Hits made before the next frame add up, here to -40.
    bar->addHp(-20);
    bar->addHp(-20);
    EXPECT_EQ(bar->getHp(), 100); // applied on the next frame
    testsupport::runFrames(30);
    EXPECT_EQ(bar->getHp(), 60);
    EXPECT_EQ(bar->getCurrentBar(), 1);
    // Bar 0 takes 33 of the 40 damage and bar 1 the other 7, which leaves 33 - 7 = 26.
    EXPECT_EQ(bar->getCurrentBarHp(), 26);
    EXPECT_NEAR(bar->getFrontTimer()->getPercentage(), 26.0f * 100 / 33, 0.01f);
    EXPECT_EQ(bar->getFrontTimer()->getColor(), EnemyHpBar::kColours[1]);
    EXPECT_EQ(bar->getBackTimer()->getColor(), EnemyHpBar::kColours[2]);
    // Damage beyond the remaining health stops at 0 and on the last bar, which has no further bar
    // to show behind it.
    bar->addHp(-1000);
    testsupport::runFrames(30);
    EXPECT_EQ(bar->getHp(), 0);
    EXPECT_EQ(bar->getCurrentBar(), 2);
    EXPECT_FALSE(bar->getBackTimer()->isVisible());
    EXPECT_NEAR(bar->getFrontTimer()->getPercentage(), 0.0f, 0.01f);
    bar->addHp(50);
    testsupport::runFrames(30);
    // Health fills from the last bar backwards: of 50, bar 2 holds 34 and bar 1 the other 16.
    EXPECT_EQ(bar->getCurrentBar(), 1);
    bar->reset();
    // A reset takes effect at once, without a frame in between.
    EXPECT_EQ(bar->getHp(), 100);
    EXPECT_EQ(bar->getCurrentBar(), 0);
}

TEST_F(BarWidgetsTest, ColoursCycleThroughTheFive)
{
    // The bar number wraps at five colours: 5 gives colour 0 and 7 gives colour 2.
    EXPECT_EQ(EnemyHpBar::colourOfBar(5), EnemyHpBar::kColours[0]);
    EXPECT_EQ(EnemyHpBar::colourOfBar(7), EnemyHpBar::kColours[2]);
}

TEST_F(BarWidgetsTest, MaskedBarSlidesBetweenItsFractions)
{
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setContentSize(engine::Size(200, 20));
    engine::Sprite* fill = engine::Sprite::create();
    fill->setContentSize(engine::Size(200, 20));
    CustomProgressTimer* timer = CustomProgressTimer::create(stencil, fill, 0.1f, 0.9f);
    scene->addChild(timer);
    EXPECT_TRUE(timer->getClippingNode()->isInverted());
    EXPECT_FLOAT_EQ(timer->getClippingNode()->getAlphaThreshold(), 0.1f);
    EXPECT_EQ(timer->getClippingNode()->getStencil(), stencil);
    timer->setPercentage(50.0f);
    // The percentage is mapped between the two fractions of the width: 0.1 + 0.5 * 0.8 = 0.5, and
    // half of 200 is 100. At 100 percent it is 0.9 * 200 = 180.
    EXPECT_FLOAT_EQ(timer->getBar()->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50.0f);
    timer->runAction(1.0f, 0.0f, 100.0f);
    // The start percentage is applied at once, before any frame runs.
    EXPECT_NEAR(timer->getPercentage(), 0.0f, 1e-3);
    testsupport::runFrames(2, 0.25f);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 1e-3);
    testsupport::runFrames(2, 0.25f);
    EXPECT_NEAR(timer->getPercentage(), 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(timer->getBar()->getPositionX(), 180.0f);
}

} // namespace
