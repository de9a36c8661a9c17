/*
 * Tests the timed scroller by moving the engine clock by hand and asking it for its position. A
 * test starts a scroll or a fling, advances the clock and calls computeScrollOffset, which updates
 * the current position and returns true up to and including the step that lands; after that it
 * returns false. Timed scrolls follow an easing curve and jump to their end 300 ms before the
 * nominal duration, while flings slow down at a constant rate within given bounds.
 */
#include "GameUI/Base/CCScroller.h"

#include "engine/base/Clock.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class ScrollerTest : public testsupport::EngineTest {
protected:
    // Moves the clock by whole milliseconds (through the epoch, so no fraction of a second is lost).
    void advanceMillis(int ms)
    {
        now += ms;
        engine::Clock::getInstance()->setEpochMillis(now);
    }
    // Epoch time last given to the clock. Most tests start their scroll before touching the clock,
    // so they rely on it standing at 0 at that moment.
    int64_t now = 0;
    CCScroller scroller;
};

TEST_F(ScrollerTest, ScrollEasesAndJumpsToTheEnd300MsEarly)
{
    scroller.startScroll(10.0f, 20.0f, 100.0f, -50.0f, 1000);
    EXPECT_FALSE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.viscousFluid(1.0f), 1.0f);
    advanceMillis(100);
    ASSERT_TRUE(scroller.computeScrollOffset());
    // At a tenth of the time the curve is already past a tenth of the way, short of half.
    EXPECT_GT(scroller.getCurrX(), 20.0f);
    EXPECT_LT(scroller.getCurrX(), 60.0f);
    EXPECT_EQ(scroller.getCurrX(), static_cast<float>(static_cast<int>(scroller.getCurrX())));
    // At 699 ms the scroll has reached 109 and is still running; one more millisecond reaches the
    // jump at 1000 - 300.
    advanceMillis(599);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_LT(scroller.getCurrX(), 110.0f);
    EXPECT_FALSE(scroller.isFinished());
    advanceMillis(1);
    // The landing step still returns true, so a caller that loops on the result gets to apply the
    // final position.
    EXPECT_TRUE(scroller.computeScrollOffset());
    EXPECT_TRUE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 110.0f);
    EXPECT_FLOAT_EQ(scroller.getCurrY(), -30.0f);
    EXPECT_FALSE(scroller.computeScrollOffset());
}

TEST_F(ScrollerTest, CurveRisesMonotonicallyToOne)
{
    scroller.startScroll(0, 0, 1, 1, 1000);
    float previous = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        const float value = scroller.viscousFluid(i / 20.0f);
        EXPECT_GT(value, previous) << i;
        previous = value;
    }
    EXPECT_FLOAT_EQ(previous, 1.0f);
}

TEST_F(ScrollerTest, ZeroDurationFinishesOnTheFirstStep)
{
    scroller.startScroll(0.0f, 0.0f, 40.0f, 0.0f, 0);
    EXPECT_TRUE(scroller.computeScrollOffset());
    EXPECT_TRUE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 40.0f);
}

TEST_F(ScrollerTest, ShortFormLasts250Ms)
{
    scroller.startScroll(0.0f, 0.0f, 40.0f, 0.0f);
    EXPECT_EQ(scroller.getDuration(), 250);
}

TEST_F(ScrollerTest, ElapsedTimeCountsAcrossThe32BitWrap)
{
    // Starts 200 ms below the largest 32-bit value. The 400 ms step carries the low 32 bits round
    // to 199, and the elapsed time must still come out as 400, not as a huge or negative number.
    now = int64_t{0xFFFFFFFF} - 200;
    engine::Clock::getInstance()->setEpochMillis(now);
    scroller.startScroll(0.0f, 0.0f, 100.0f, 0.0f, 1000);
    advanceMillis(400);
    EXPECT_EQ(scroller.timePassed(), 400);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_GT(scroller.getCurrX(), 0.0f);
    EXPECT_LT(scroller.getCurrX(), 100.0f);
    EXPECT_FALSE(scroller.isFinished());
}

TEST_F(ScrollerTest, FlingDeceleratesInsideItsBounds)
{
    scroller.fling(0.0f, 0.0f, 600.0f, 0.0f, -1000.0f, 1000.0f, -1000.0f, 1000.0f);
    // 600 / 926.6107 s; the whole run is 600² / (2 × 926.6107) = 194 units.
    EXPECT_EQ(scroller.getDuration(), 647);
    EXPECT_FLOAT_EQ(scroller.getFinalX(), 194.0f);
    EXPECT_FLOAT_EQ(scroller.getFinalY(), 0.0f);
    advanceMillis(100);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 55.0f); // 600 × 0.1 − 926.6107 × 0.01 / 2 = 55.37
    // Unbounded, this fling would travel 3000² / (2 × 926.6107), about 4857 units, so its end is
    // cut to the lower y bound.
    scroller.fling(0.0f, 0.0f, 0.0f, -3000.0f, -1000.0f, 1000.0f, -100.0f, 100.0f);
    EXPECT_FLOAT_EQ(scroller.getFinalY(), -100.0f);
    // Two seconds is less than the fling's natural 3.2, so this shows that positions along the way
    // are bounded too, not just the final one.
    advanceMillis(2000);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_FLOAT_EQ(scroller.getCurrY(), -100.0f);
}

// With no speed there is no direction to derive by division. The fling must end where it began, at
// (5, 6), without producing invalid numbers.
TEST_F(ScrollerTest, StillFlingUsesUnitCoefficientsAndEndsAtOnce)
{
    scroller.fling(5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 10.0f);
    EXPECT_EQ(scroller.getDuration(), 0);
    EXPECT_TRUE(scroller.computeScrollOffset());
    EXPECT_TRUE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 5.0f);
    EXPECT_FLOAT_EQ(scroller.getCurrY(), 6.0f);
}

TEST_F(ScrollerTest, AbortExtendAndNewFinals)
{
    scroller.startScroll(0.0f, 0.0f, 100.0f, 0.0f, 1000);
    // Aborting does not freeze the scroll where it is: it jumps to the end value.
    scroller.abortAnimation();
    EXPECT_TRUE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 100.0f);
    advanceMillis(800);
    // The new duration is the time already passed plus the extension, 800 + 500, and the finished
    // scroll is live again.
    scroller.extendDuration(500);
    EXPECT_FALSE(scroller.isFinished());
    EXPECT_EQ(scroller.getDuration(), 1300);
    scroller.setFinalX(50.0f);
    advanceMillis(100);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_FALSE(scroller.isFinished());
    // At 900 of 1300 ms the rounded position can already equal the target, hence "at most". The
    // scroll finishes at 1000 ms, again 300 early.
    EXPECT_LE(scroller.getCurrX(), 50.0f);
    advanceMillis(100);
    ASSERT_TRUE(scroller.computeScrollOffset());
    EXPECT_TRUE(scroller.isFinished());
    EXPECT_FLOAT_EQ(scroller.getCurrX(), 50.0f);
}

} // namespace
