/*
 * Pins down the scheduler's timing by running frames of a known length and noting the frames in
 * which callbacks fire. It covers delays, intervals and repeats, time scale, pausing, and the
 * order of per-frame updates and timers. The later tests change the schedule from inside callbacks
 * or let a callback decide the life of its target. Service is the usual target: the fixture owns
 * one reference to it, and its destructor calls back into the scheduler, so a target's death is
 * itself a change to the schedule.
 */
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Scheduler;
using testsupport::runFrames;

// Length of one test frame in seconds: a delay of 0.5 s is 30 of them.
constexpr float kFrame = 1.0f / 60.0f;

// A plain reference-counted service; like every scheduler target it unschedules itself when it dies.
class Service : public engine::Ref {
public:
    // The flag is optional and belongs to the test, so it can still be read after the object is
    // gone.
    explicit Service(bool* destroyed = nullptr) : _destroyed(destroyed) {}
    ~Service() override
    {
        // Entries refer to this object, so they have to go before it does.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
        if (_destroyed) *_destroyed = true;
    }
    // Called by the scheduleUpdate overload that takes no callback; each dt received is kept for
    // comparison.
    void update(float dt) { updates.push_back(dt); }
    std::vector<float> updates;

private:
    bool* _destroyed;
};

class SchedulerTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scheduler = engine::Director::getInstance()->getScheduler();
        service = new Service();
    }
    void TearDown() override
    {
        // Comes before the base teardown because the destructor still needs the Director's
        // scheduler.
        engine::safeRelease(service);
        EngineTest::TearDown();
    }
    // Frame numbers (1-based) at which `calls` grew while running `frames` frames.
    std::vector<int> framesOfCalls(const int& calls, int frames, float dt = kFrame)
    {
        std::vector<int> seen;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = calls;
            runFrames(1, dt);
            // A frame is listed once per call, so two calls in frame 5 would give {5, 5}. The
            // count is taken by reference to see what the callbacks add to it.
            for (int i = before; i < calls; ++i) seen.push_back(frame);
        }
        return seen;
    }

    Scheduler* scheduler = nullptr;
    Service* service = nullptr;
};

struct OneShotCase {
    float delay;
    // The 1-based frame in which the single call is expected; a delay of 0 still waits for the
    // first frame.
    int frame;
};

TEST_F(SchedulerTest, OneShotFiresOnTheFrameItsDelayHasPassedAndNeverAgain)
{
    // 0.21 s: 12/60 = 0.2 is short of it, 13/60 = 0.2167 is past it. Whole-frame delays land on their
    // frame even though summed frame times round slightly either way.
    const OneShotCase cases[] = {{0.21f, 13}, {0.0f, 1}, {0.5f, 30}, {0.7f, 42}, {1.0f, 60}, {0.1f, 6}};
    for (const OneShotCase& c : cases) {
        testsupport::resetEngine();
        int calls = 0;
        scheduler->scheduleOnce([&calls](float) { ++calls; }, service, c.delay, "once");
        // Running 200 frames, well past the longest delay of 60, would reveal a second call.
        EXPECT_EQ(framesOfCalls(calls, 200), std::vector<int>{c.frame}) << "delay " << c.delay;
        EXPECT_FALSE(scheduler->isScheduled("once", service));
    }
}

TEST_F(SchedulerTest, IntervalWithDelayAndRepeatRunsRepeatPlusOneTimes)
{
    int calls = 0;
    std::vector<float> received;
    scheduler->schedule(
        [&](float dt) {
            ++calls;
            received.push_back(dt);
        },
        service, 0.5f, 2, 0.25f, false, "tick");
    // The delay of 0.25 s ends at frame 15, and the interval of 0.5 s adds 30 frames twice. A
    // repeat of 2 means two calls after the first, so three in all.
    EXPECT_EQ(framesOfCalls(calls, 300), (std::vector<int>{15, 45, 75}));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_NEAR(received[0], 0.25f, 1e-4f); // time since scheduling
    EXPECT_NEAR(received[1], 0.5f, 1e-4f);  // time since the previous call
    EXPECT_FALSE(scheduler->isScheduled("tick", service));
}

TEST_F(SchedulerTest, ForeverIntervalKeepsItsPhaseAndFiresOncePerLongFrame)
{
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, service, 1.0f, false, "second");
    EXPECT_EQ(framesOfCalls(calls, 180), (std::vector<int>{60, 120, 180}));
    calls = 0;
    runFrames(1, 3.5f); // one long frame: one call, the phase is kept (0.5 s into the next second)
    EXPECT_EQ(calls, 1);
    // The long frame left half a second over, so the next call needs 30 frames and not 60.
    EXPECT_EQ(framesOfCalls(calls, 30), std::vector<int>{30});
}

TEST_F(SchedulerTest, StepRunsActionsThenUpdatesThenTimersEachInArrivalOrder)
{
    std::vector<std::string> order;
    auto* other = new Service();
    scheduler->schedule([&](float) { order.push_back("timer A"); }, service, 0.0f, false, "a");
    scheduler->scheduleUpdate(other, [&](float) { order.push_back("update other"); }, false);
    scheduler->schedule([&](float) { order.push_back("timer B"); }, other, 0.0f, false, "b");
    scheduler->scheduleUpdate(service, [&](float) { order.push_back("update service"); }, false);
    runFrames(1);
    // Updates precede timers even though "timer A" was scheduled first. Within each group the
    // order of scheduling decides, whatever the target.
    EXPECT_EQ(order, (std::vector<std::string>{"update other", "update service", "timer A", "timer B"}));
    other->release();
}

TEST_F(SchedulerTest, PerFrameUpdateOfAPlainServiceGetsEveryScaledDt)
{
    scheduler->scheduleUpdate(service, false);
    EXPECT_TRUE(scheduler->isUpdateScheduled(service));
    scheduler->scheduleUpdate(service, false); // a second one is ignored
    runFrames(2);
    scheduler->setTimeScale(0.5f);
    runFrames(1);
    // Two frames at full speed and one at half; had the repeated scheduling counted, there would
    // be more.
    ASSERT_EQ(service->updates.size(), 3u);
    EXPECT_FLOAT_EQ(service->updates[0], kFrame);
    EXPECT_FLOAT_EQ(service->updates[2], kFrame * 0.5f);
    scheduler->unscheduleUpdate(service);
    runFrames(1);
    EXPECT_EQ(service->updates.size(), 3u);
}

TEST_F(SchedulerTest, TimeScaleStretchesTimers)
{
    int calls = 0;
    scheduler->setTimeScale(2.0f);
    scheduler->scheduleOnce([&](float) { ++calls; }, service, 1.0f, "fast");
    // At double speed one scheduled second passes in half a second of frames, which is 30.
    EXPECT_EQ(framesOfCalls(calls, 100), std::vector<int>{30});
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorAccumulatesTime)
{
    int calls = 0;
    int updates = 0;
    // The final argument schedules the entry already paused.
    scheduler->scheduleOnce([&](float) { ++calls; }, service, 0.1f, "later", true);
    scheduler->scheduleUpdate(service, [&](float) { ++updates; }, true);
    EXPECT_TRUE(scheduler->isTargetPaused(service));
    runFrames(30);
    EXPECT_EQ(calls + updates, 0);
    scheduler->resumeTarget(service);
    // The 30 paused frames would have covered the 0.1 s five times over, yet the full delay of 6
    // frames runs from the resume.
    EXPECT_EQ(framesOfCalls(calls, 10), std::vector<int>{6});
    EXPECT_EQ(updates, 10);
    scheduler->pauseTarget(service);
    runFrames(5);
    EXPECT_EQ(updates, 10);
}

TEST_F(SchedulerTest, RescheduleOfAKnownKeyOnlyChangesTheInterval)
{
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, service, 1.0f, false, "k");
    // Half a second has built up, still short of the 1 s interval.
    runFrames(30);
    // This callback would add 100, so a count of 1 below proves that the first one was kept. The
    // elapsed time is kept as well.
    scheduler->schedule([&](float) { calls += 100; }, service, 0.25f, false, "k");
    EXPECT_EQ(scheduler->getTimerCount(), 1u);
    runFrames(1); // 31 frames accumulated > 0.25 s: the first callback, with the new interval
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleByKeyTargetAndAll)
{
    auto* other = new Service();
    int a = 0, b = 0, c = 0;
    scheduler->schedule([&](float) { ++a; }, service, 0.0f, false, "a");
    scheduler->schedule([&](float) { ++b; }, service, 0.0f, false, "b");
    // Keys are scoped to their target: this "a" is independent of the one above, and unscheduling
    // that one leaves it running.
    scheduler->schedule([&](float) { ++c; }, other, 0.0f, false, "a");
    EXPECT_TRUE(scheduler->isScheduled("a", other));
    EXPECT_FALSE(scheduler->isScheduled("b", other));
    scheduler->unschedule("a", service);
    runFrames(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    scheduler->unscheduleAllForTarget(service);
    runFrames(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    scheduler->unscheduleAll();
    runFrames(1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(scheduler->getTimerCount(), 0u);
    other->release();
}

TEST_F(SchedulerTest, EmptyKeyIsRefused)
{
    int calls = 0;
    // Refusal means that no timer is stored, not that one is stored without a key.
    scheduler->schedule([&](float) { ++calls; }, service, 0.0f, false, "");
    runFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scheduler->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfRunsOnce)
{
    int calls = 0;
    scheduler->schedule(
        [&](float) {
            ++calls;
            scheduler->unschedule("self", service);
            // The entry counts as gone while its callback is still running.
            EXPECT_FALSE(scheduler->isScheduled("self", service));
        },
        service, 0.0f, false, "self");
    runFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, EntryRemovedByAnEarlierCallbackIsSkippedInTheSameStep)
{
    int later = 0;
    int updates = 0;
    auto* other = new Service();
    // Runs first in the step, so the update of the other target is removed just before its turn.
    scheduler->scheduleUpdate(service, [&](float) { scheduler->unscheduleUpdate(other); }, false);
    scheduler->scheduleUpdate(other, [&](float) { ++updates; }, false);
    scheduler->schedule([&](float) { scheduler->unscheduleAll(); }, service, 0.0f, false, "first");
    scheduler->schedule([&](float) { ++later; }, other, 0.0f, false, "second");
    runFrames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(later, 0);
    other->release();
}

TEST_F(SchedulerTest, EntryAddedDuringAStepFirstRunsInTheNextStep)
{
    std::vector<int> frames;
    int frame = 0;
    scheduler->schedule(
        [&](float) {
            // The inner callback keeps running every frame from 2 on, so the adder must act once
            // only.
            if (frame == 1)
                scheduler->schedule([&](float) { frames.push_back(frame); }, service, 0.0f, false, "added");
        },
        service, 0.0f, false, "adder");
    // The loop uses the outer variable because the callbacks read the frame number through their
    // reference to it.
    for (frame = 1; frame <= 3; ++frame) runFrames(1);
    EXPECT_EQ(frames, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgainFromItsCallback)
{
    int calls = 0;
    std::function<void(float)> chain = [&](float) {
        ++calls;
        // The finished one-shot must not block its own key here. Each link waits another 3 frames,
        // and the third call ends the chain.
        if (calls < 3) scheduler->scheduleOnce(chain, service, 0.05f, "chain");
    };
    scheduler->scheduleOnce(chain, service, 0.05f, "chain");
    EXPECT_EQ(framesOfCalls(calls, 20), (std::vector<int>{3, 6, 9}));
}

TEST_F(SchedulerTest, NextFrameCallRunsOnceInTheFollowingStep)
{
    std::vector<int> runs;
    int frame = 0;
    scheduler->runNextFrame([&] { runs.push_back(frame); });
    scheduler->schedule(
        [&](float) {
            // The frame number is read when the call runs, not when it is posted: 30 proves frame
            // 3, where running in the same step would have given 20.
            if (frame == 2) scheduler->runNextFrame([&] { runs.push_back(frame * 10); });
        },
        service, 0.0f, false, "poster");
    for (frame = 1; frame <= 4; ++frame) runFrames(1);
    EXPECT_EQ(runs, (std::vector<int>{1, 30}));
}

TEST_F(SchedulerTest, TargetStaysAliveWhileItsCallbackDropsTheLastReference)
{
    bool destroyed = false;
    // The test holds the only reference of its own, and the callback gives it up.
    auto* owned = new Service(&destroyed);
    bool aliveAfterRelease = false;
    scheduler->schedule(
        [&](float) {
            // The scheduler has to hold a reference during the call, or the following lines would
            // touch a destroyed object.
            owned->release(); // the owner lets go inside the callback
            aliveAfterRelease = !destroyed;
            owned->updates.push_back(1.0f); // still usable until the callback returns
        },
        owned, 0.0f, false, "drop");
    runFrames(1);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_TRUE(destroyed);
    runFrames(2); // its entries went with it
    EXPECT_EQ(scheduler->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, DroppingACallbackThatOwnsItsTargetIsClean)
{
    // The callback holds the last reference to its target: dropping the callback destroys the target,
    // whose destructor calls back into the scheduler.
    for (bool fromItsOwnCallback : {false, true}) {
        bool destroyed = false;
        auto* owned = new Service(&destroyed);
        // The deleter releases the reference instead of deleting, so the shared pointer stands for
        // exactly one reference count.
        std::shared_ptr<Service> owner(owned, [](Service* s) { s->release(); });
        scheduler->schedule(
            [this, owner, fromItsOwnCallback](float) {
                if (fromItsOwnCallback) scheduler->unschedule("owning", owner.get());
            },
            owned, 0.0f, false, "owning");
        // The copy captured by the callback is now the last one, so the target lives as long as
        // the callback does.
        owner.reset();
        EXPECT_FALSE(destroyed);
        if (fromItsOwnCallback)
            runFrames(1);
        else
            scheduler->unschedule("owning", owned);
        EXPECT_TRUE(destroyed) << fromItsOwnCallback;
        runFrames(1);
        EXPECT_EQ(scheduler->getTimerCount(), 0u);
    }
}

TEST_F(SchedulerTest, NegativeDtCountsAsZero)
{
    int calls = 0;
    scheduler->scheduleOnce([&](float) { ++calls; }, service, 0.05f, "once");
    // Ten frames of minus one second neither fire the timer nor push it back: afterwards the 0.05
    // s still takes 3 frames.
    runFrames(10, -1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(framesOfCalls(calls, 5), std::vector<int>{3});
}

} // namespace
