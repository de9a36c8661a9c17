/*
 * Checks the geometry a progress timer derives from its percentage, without drawing it. A bar's
 * rectangle depends on the sprite's size, the percentage, the midpoint it grows from and the
 * change rate that says which axis follows the percentage. A radial timer turns the same
 * percentage into a signed angle. Colour and opacity are handed on to the sprite, which the timer
 * keeps alive by its own reference.
 */
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "WidgetTestSupport.h"

using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {
class ProgressTimerTest : public widgettest::WidgetTest {
protected:
    // The bar is 200 × 20, so one percent is 2 units of width in the expectations below.
    ProgressTimer* makeBar()
    {
        Sprite* sprite = Sprite::create("bar.png", Rect(0, 0, 200, 20));
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::BAR);
        return timer;
    }
};
} // namespace

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroToHundred)
{
    ProgressTimer* timer = makeBar();
    struct Case {
        float set;
        float read;
    };
    // The failing input is named by the streamed value, since the cases share one timer and one
    // line of code.
    for (const Case& c : {Case{130, 100}, Case{100, 100}, Case{42.5f, 42.5f}, Case{0, 0}, Case{-5, 0}}) {
        timer->setPercentage(c.set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.read) << c.set;
    }
}

TEST_F(ProgressTimerTest, BarFromTheLeftShowsThePercentageOfTheWidth)
{
    ProgressTimer* timer = makeBar();
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    timer->setMidpoint(Vec2(0, 0));
    // The rate (1, 0) lets the width follow the percentage and keeps the full height of 20.
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(25);
    EXPECT_EQ(timer->getBarRect(), Rect(0, 0, 50, 20));
    timer->setPercentage(130);
    EXPECT_EQ(timer->getBarRect(), Rect(0, 0, 200, 20));
}

TEST_F(ProgressTimerTest, BarFromTheMiddleGrowsBothWaysAndFromTheRightEndBackwards)
{
    ProgressTimer* timer = makeBar();
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setPercentage(50);
    // Half of 200 is 100, and the free 100 is shared out by the midpoint: the left edge is 100 ×
    // 0.5 = 50.
    EXPECT_EQ(timer->getBarRect(), Rect(50, 0, 100, 20));
    timer->setMidpoint(Vec2(1, 0));
    // With midpoint 1 the free width lies wholly to the left, so the edge is 100 × 1 = 100. The
    // rectangle follows the new midpoint without the percentage being set again.
    EXPECT_EQ(timer->getBarRect(), Rect(100, 0, 100, 20));
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseUnlessReversed)
{
    ProgressTimer* timer = makeBar();
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    // A quarter of 360 degrees is 90. The sign carries the direction, positive for clockwise.
    EXPECT_FLOAT_EQ(timer->getRadialSweepDegrees(), 90.0f);
    timer->setReverseDirection(true);
    EXPECT_FLOAT_EQ(timer->getRadialSweepDegrees(), -90.0f);
}

TEST_F(ProgressTimerTest, ColourAndOpacityReachTheSpriteAndTheSpriteIsKeptAlive)
{
    Sprite* sprite = Sprite::create("bar.png");
    ProgressTimer* timer = ProgressTimer::create(sprite);
    // Needed before the drain, which would otherwise destroy the timer together with its sprite.
    timer->retain();
    engine::AutoreleasePool::getInstance()->drain(); // the sprite is left with the timer's reference
    timer->setColor(engine::Color3B(80, 80, 80));
    timer->setOpacity(100);
    // Read from the sprite and not from the timer, to prove that the values were handed on.
    EXPECT_EQ(timer->getSprite()->getColor(), engine::Color3B(80, 80, 80));
    EXPECT_EQ(timer->getSprite()->getOpacity(), 100);
    timer->release();

    engine::LogCapture capture;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}
