/*
 * Checks reference counting with the autorelease pool, the trace log format, the engine clock and
 * the queue that carries work between threads. The pool and the queue both act at an explicit
 * drain(), so the tests look at the state before and after it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

// Reports its own deletion through the caller's flag, which must therefore outlive the object.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

TEST(RefTest, AutoreleasedObjectDiesAtDrainAndRetainedOneSurvives)
{
    bool pooledDead = false;
    bool keptDead = false;
    auto* pooled = new Probe(&pooledDead);
    pooled->autorelease();
    auto* kept = new Probe(&keptDead);
    kept->autorelease();
    // The count goes from 1 to 2 here and back to 1 when the pool drains, which leaves one release
    // for the test to make.
    kept->retain();

    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_TRUE(pooledDead);
    EXPECT_FALSE(keptDead);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_TRUE(keptDead);
}

TEST(RefTest, LiveObjectCountFollowsCreationAndDeletion)
{
    // Other objects may already be alive, so the count is compared with this starting value and
    // not with 0.
    const long before = engine::Ref::getLiveObjectCount();
    bool dead = false;
    auto* probe = new Probe(&dead);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 1);
    probe->release();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST(LogTest, TraceUsesTheTraceFormatAndReachesTheCapture)
{
    engine::LogCapture capture;
    engine::logTrace("a/b.cpp", "doIt", 12, "lost %d", 3);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "A:lost 3 ==>\nVelto2d: B:Note:(in a/b.cpp doIt 12)\n");
}

TEST(ClockTest, AdvancesByTheSumOfDt)
{
    engine::Clock* clock = engine::Clock::getInstance();
    clock->resetForTest();
    clock->setEpochMillis(1'600'000'000'000LL);
    // The clock must keep the fractions: cutting each step of 16.67 ms to 16 would give 960 ms
    // instead of 1000.
    for (int i = 0; i < 60; ++i) clock->advance(1.0 / 60.0);
    EXPECT_EQ(clock->nowMillis(), 1'600'000'001'000LL);
    clock->resetForTest();
}

} // namespace

#include "engine/base/EngineThreadQueue.h"

#include <thread>

TEST(EngineThreadQueueTest, WorkPostedFromAnotherThreadRunsAtTheNextDrainInOrder)
{
    auto* queue = engine::EngineThreadQueue::getInstance();
    queue->resetForTest();
    std::vector<int> seen;
    std::thread poster([&] {
        queue->post([&] { seen.push_back(1); });
        // Work posted while the queue is draining waits for the next drain, so a task that reposts
        // itself cannot keep one drain going for ever.
        queue->post([&] { seen.push_back(2); queue->post([&] { seen.push_back(3); }); });
    });
    // Joining first guarantees that both tasks are queued before the drain; none of them has run
    // on the posting thread.
    poster.join();
    EXPECT_TRUE(seen.empty());
    queue->drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    queue->drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
