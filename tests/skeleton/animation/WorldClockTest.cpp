/*
 * Checks which armatures a WorldClock advances, by how much, and how long it keeps them alive.
 * build() supplies armatures that already play an endless one-second loop, so the playhead of
 * "loop" shows how much time reached each one. Later tests change the clock from inside a START
 * handler, while the clock is still walking its list, and use the count of live Ref objects to see
 * when something is freed. For that count to mean anything, the autorelease pool is drained first,
 * which leaves the clock's own references.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/factory/Factory.h"

namespace skeletontest {
namespace {

using skeleton::Factory;
using skeleton::WorldClock;

class WorldClockTest : public SkeletonTest {
protected:
    // Parses the data on the first call only, since a test builds several armatures from it. Play
    // starts here, but START is raised in the first advance, so a recorder attached after build()
    // still hears it.
    skeleton::Armature* build()
    {
        if (!Factory::getInstance()->getSkeletonData("probe")) {
            Factory::getInstance()->parseSkeletonData(probeSkeleton(10, R"({"name": "loop", "duration": 10, "playTimes": 0})"),
                                                      "probe");
        }
        skeleton::Armature* armature = Factory::getInstance()->buildArmature("probe");
        EXPECT_NE(armature, nullptr);
        armature->getAnimation()->play("loop");
        return armature;
    }
};

TEST_F(WorldClockTest, AddRemoveContainsAndClear)
{
    WorldClock clock;
    skeleton::Armature* a = build();
    skeleton::Armature* b = build();
    clock.add(a);
    // A second add of the same armature must not list it twice, or it would advance twice per
    // step. With the ignored null, the four adds leave two entries.
    clock.add(a);
    clock.add(b);
    clock.add(nullptr);
    EXPECT_EQ(clock.size(), 2u);
    EXPECT_TRUE(clock.contains(a));
    EXPECT_EQ(a->getClock(), &clock);
    clock.remove(a);
    clock.remove(a); // not there any more: nothing
    EXPECT_FALSE(clock.contains(a));
    EXPECT_EQ(a->getClock(), nullptr);
    clock.clear();
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_EQ(b->getClock(), nullptr);
}

TEST_F(WorldClockTest, AnArmatureIsOnOneClockAtATime)
{
    WorldClock hero;
    WorldClock effects;
    skeleton::Armature* a = build();
    hero.add(a);
    // Adding to a second clock moves the armature. If it stayed on both, each frame would advance
    // it twice.
    effects.add(a);
    EXPECT_FALSE(hero.contains(a));
    EXPECT_TRUE(effects.contains(a));
    effects.clear();
}

TEST_F(WorldClockTest, TimeScaleAppliesToItsArmaturesOnly)
{
    WorldClock slow;
    WorldClock normal;
    skeleton::Armature* a = build();
    skeleton::Armature* b = build();
    slow.add(a);
    normal.add(b);
    slow.setTimeScale(0.25f);
    slow.advanceTime(0.4f);
    normal.advanceTime(0.4f);
    EXPECT_NEAR(a->getAnimation()->getState("loop")->getCurrentTime(), 0.1f, 1e-5);
    EXPECT_NEAR(b->getAnimation()->getState("loop")->getCurrentTime(), 0.4f, 1e-5);
    // The clock's own time is scaled as well: 0.4 s at 0.25 is 0.1 s.
    EXPECT_NEAR(slow.getTime(), 0.1, 1e-6);
    // A negative step must not turn the playhead back; it stays at 0.1 s.
    slow.advanceTime(-1.0f);
    EXPECT_NEAR(a->getAnimation()->getState("loop")->getCurrentTime(), 0.1f, 1e-5);
    slow.clear();
    normal.clear();
}

TEST_F(WorldClockTest, TheClockKeepsItsArmaturesAliveAndDisposingTakesThemOff)
{
    WorldClock clock;
    skeleton::Armature* a = build();
    // Taken while the armature and its state exist, so the drop of 2 expected at the end stands
    // for exactly these two objects.
    const long withOne = engine::Ref::getLiveObjectCount();
    clock.add(a);
    // Draining drops the builder's autoreleased reference, so the count of 1 below is the clock's.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    clock.advanceTime(0.1f);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), withOne);
    a->dispose();
    EXPECT_EQ(clock.size(), 0u);
    // A disposed armature's state goes to the pool and still counts as a live object until the
    // pools are cleared. By now the pointer a is no longer valid.
    Factory::getInstance()->clearObjectPools();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), withOne - 2) << "the armature and its state are gone";
    // A disposed armature is refused.
    skeleton::Armature* b = build();
    b->dispose();
    clock.add(b);
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(WorldClockTest, ArmatureAddedDuringAnAdvanceWaitsForTheNextOne)
{
    WorldClock clock;
    skeleton::Armature* a = build();
    skeleton::Armature* late = build();
    clock.add(a);
    EventRecorder recorder(a);
    recorder.onEvent = [&](const skeleton::EventObject& event) {
        if (event.getType() == skeleton::EventObject::START) clock.add(late);
    };
    clock.advanceTime(0.1f);
    EXPECT_TRUE(clock.contains(late));
    // The late armature is listed at once but not yet advanced. Otherwise its first step would
    // depend on where in the list it was added.
    EXPECT_EQ(late->getAnimation()->getState("loop")->getCurrentTime(), 0.0f);
    clock.advanceTime(0.1f);
    EXPECT_NEAR(late->getAnimation()->getState("loop")->getCurrentTime(), 0.1f, 1e-5);
    clock.clear();
}

TEST_F(WorldClockTest, ArmaturesLeavingDuringAnAdvanceAreSkippedAndGoWhenItEnds)
{
    // b and c are held by the clock alone; a's handler disposes b, then empties the clock.
    for (const bool clearing : {false, true}) {
        WorldClock clock;
        skeleton::Armature* a = build();
        skeleton::Armature* b = build();
        skeleton::Armature* c = build();
        // Keeps a alive when its own handler clears the clock, because the recorder and the checks
        // still need it; the release at the end of the loop matches it.
        a->retain();
        clock.add(a);
        clock.add(b);
        clock.add(c);
        // Leaves b and c with the clock's reference alone, so leaving the clock is what ends them.
        engine::AutoreleasePool::getInstance()->drain();
        const long before = engine::Ref::getLiveObjectCount();
        long during = 0;
        EventRecorder recorder(a);
        recorder.onEvent = [&](const skeleton::EventObject& event) {
            if (event.getType() != skeleton::EventObject::START) return;
            if (clearing) {
                clock.clear();
            } else {
                b->dispose();
            }
            // Counted inside the handler, right after the removal, while the clock is still
            // walking its list.
            during = engine::Ref::getLiveObjectCount();
        };
        clock.advanceTime(0.1f);
        EXPECT_EQ(during, before) << "nothing is freed while the advance runs";
        Factory::getInstance()->clearObjectPools();
        // b's state and b are gone; cleared, c went too and was not advanced.
        EXPECT_LT(engine::Ref::getLiveObjectCount(), before);
        EXPECT_EQ(clock.size(), clearing ? 0u : 2u);
        // After a clear, c has been freed and must not be read, so its playhead is checked in the
        // dispose case only.
        if (!clearing) {
            EXPECT_NEAR(c->getAnimation()->getState("loop")->getCurrentTime(), 0.1f, 1e-5);
        }
        clock.clear();
        a->release();
    }
}

// A clock of many armatures reads ahead of its walk; armatures ahead that a handler disposes, or
// whose states it drops, are still skipped or advanced as they stand when their turn comes.
TEST_F(WorldClockTest, ArmaturesAheadOfTheWalkChangedByAHandlerAreTakenAsTheyStand)
{
    constexpr int kCount = 40;
    WorldClock clock;
    std::vector<skeleton::Armature*> armatures;
    for (int i = 0; i < kCount; ++i) {
        armatures.push_back(build());
        clock.add(armatures.back());
    }
    engine::AutoreleasePool::getInstance()->drain();
    EventRecorder recorder(armatures[0]);
    recorder.onEvent = [&](const skeleton::EventObject& event) {
        if (event.getType() != skeleton::EventObject::START) return;
        // Disposes 2, 5, 8 and 11, and the next loop resets 3, 6, 9 and 12, so changed armatures
        // sit next to untouched ones ahead of the walk.
        for (int i = 2; i < 12; i += 3) armatures[static_cast<size_t>(i)]->dispose();
        for (int i = 3; i < 13; i += 3) armatures[static_cast<size_t>(i)]->getAnimation()->reset();
        // Frees the states pooled so far in the middle of the walk, so anything the clock
        // remembered about them can no longer be used.
        Factory::getInstance()->clearObjectPools();
    };
    clock.advanceTime(0.1f);
    // The four disposed armatures leave the clock; the four that were reset stay on it without a
    // state.
    EXPECT_EQ(clock.size(), static_cast<size_t>(kCount - 4));
    for (int i = 1; i < kCount; ++i) {
        skeleton::Armature* armature = armatures[static_cast<size_t>(i)];
        // These pointers are dangling by now, so the index decides and the armature is not
        // touched.
        if (i < 12 && i % 3 == 2) continue; // disposed and gone
        const skeleton::AnimationState* state = armature->getAnimation()->getState("loop");
        if (i < 13 && i % 3 == 0) {
            EXPECT_EQ(state, nullptr) << i;
        } else {
            ASSERT_NE(state, nullptr) << i;
            EXPECT_NEAR(state->getCurrentTime(), 0.1f, 1e-5) << i;
        }
    }
    clock.clear();
}

} // namespace
} // namespace skeletontest
