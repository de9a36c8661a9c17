/*
 * Checks what happens when event handlers change the playback that raised the event: they replay,
 * dispose armatures, take them off the clock or start fades. A small probe armature plays the
 * animations defined below, an EventRecorder counts what arrives and can run a handler, and time
 * is advanced by hand or through a WorldClock. Expected counts follow from the event times of 0.5
 * s and 0.8 s in a 1 s animation. Two tests also compare the number of live objects before and
 * after.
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

using skeleton::EventObject;
using skeleton::Factory;

// "shot" (10 frames at 10 fps, once) raises "fire" and the sound "sound_bang" at frame 5 and a
// "late" event at frame 8.
const char* const kAnimations = R"(
    {"name": "shot", "duration": 10, "playTimes": 1,
     "frame": [{"duration": 5}, {"duration": 3, "events": [{"name": "fire"}], "sound": "sound_bang"},
               {"duration": 2, "events": [{"name": "late"}]}],
     "bone": [{"name": "arm", "rotateFrame": [{"duration": 10, "rotate": 0}, {"duration": 0, "rotate": 30}]}]},
    {"name": "idle", "duration": 10, "playTimes": 0}
)";

class EventHandlingTest : public SkeletonTest {
protected:
    // Parses the probe data on first use, so that a test can build several armatures from it. The
    // result needs no release by the caller: the autorelease pool holds it until drained, and a
    // clock it was added to holds it after that.
    skeleton::Armature* build()
    {
        if (!Factory::getInstance()->getSkeletonData("probe")) {
            Factory::getInstance()->parseSkeletonData(probeSkeleton(10, kAnimations), "probe");
        }
        skeleton::Armature* armature = Factory::getInstance()->buildArmature("probe");
        EXPECT_NE(armature, nullptr);
        return armature;
    }
};

TEST_F(EventHandlingTest, CompletionHandlerThatReplaysStartsAFreshPlay)
{
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    skeleton::WorldClock clock;
    clock.add(armature);
    EventRecorder recorder(armature);
    int replays = 0;
    recorder.onEvent = [&](const EventObject& event) {
        // The limit of two replays keeps the handler from restarting the animation for ever; with
        // the first play that makes three completions.
        if (event.getType() != EventObject::COMPLETE || replays >= 2) return;
        ++replays;
        // The state that raised the event is dropped here; the event keeps it readable.
        armature->getAnimation()->reset();
        EXPECT_EQ(event.getAnimationState()->getName(), "shot");
        armature->getAnimation()->play("shot");
    };
    armature->getAnimation()->play("shot");
    // 240 steps are 4 s, enough for three plays of 1 s with time to spare for the restarts.
    for (int i = 0; i < 240; ++i) clock.advanceTime(1.0f / 60.0f);
    EXPECT_EQ(replays, 2);
    EXPECT_EQ(recorder.count("complete"), 3);
    EXPECT_EQ(recorder.count("frameEvent:fire"), 3);
    EXPECT_EQ(recorder.count("start"), 3);
    clock.clear();
}

TEST_F(EventHandlingTest, OneAnimationInTwoGroupsRaisesItsFrameEventsOnce)
{
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    skeleton::WorldClock clock;
    clock.add(armature);
    EventRecorder recorder(armature);
    armature->getAnimation()->fadeIn("shot", 0.0f, 1, 0, "normal");
    // Stops before "fire" at 0.5 s, so both groups are playing the animation when that frame is
    // reached and could each raise it.
    clock.advanceTime(0.2f);
    // The same animation resumed in a second group goes on from the first one's time.
    armature->getAnimation()->fadeIn("shot", 0.0f, 1, 1, "attack");
    // Another second goes past the 0.8 s that are left, so "late" is reached as well.
    for (int i = 0; i < 60; ++i) clock.advanceTime(1.0f / 60.0f);
    EXPECT_EQ(recorder.count("frameEvent:fire"), 1);
    EXPECT_EQ(recorder.count("soundEvent:sound_bang"), 1);
    EXPECT_EQ(recorder.count("frameEvent:late"), 1);
    clock.clear();
}

TEST_F(EventHandlingTest, ALongStepRaisesTheEventOfEachLoop)
{
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    armature->getAnimation()->play("shot", 3);
    // Three loops of 1 s in one advance: "fire" of each loop.
    armature->advanceTime(3.0f);
    EXPECT_EQ(recorder.count("frameEvent:fire"), 3);
}

TEST_F(EventHandlingTest, FrameHandlerThatDisposesStopsTheRestOfTheDispatch)
{
    // Parsed before the count is taken, so that the skeleton data, which stays loaded, does not
    // show up as extra objects at the end.
    Factory::getInstance()->parseSkeletonData(probeSkeleton(10, kAnimations), "probe");
    const long before = engine::Ref::getLiveObjectCount();
    skeleton::Armature* doomed = build();
    skeleton::Armature* other = build();
    ASSERT_TRUE(doomed && other);
    skeleton::WorldClock clock;
    clock.add(doomed);
    clock.add(other);
    {
        // The recorders end with this block, before the live objects are counted.
        EventRecorder doomedEvents(doomed);
        EventRecorder otherEvents(other);
        doomedEvents.onEvent = [&](const EventObject& event) {
            // "fire" and "sound_bang" belong to the same frame and the sound comes second, so a
            // missing sound shows that disposal stops the dispatch within a frame and not just
            // from the next one.
            if (event.getName() == "fire") event.getArmature()->dispose();
        };
        doomed->getAnimation()->play("shot");
        other->getAnimation()->play("shot");
        engine::AutoreleasePool::getInstance()->drain(); // only the clock holds them now
        // 70 steps are about 1.17 s, long enough for the other armature to complete its 1 s
        // animation.
        for (int i = 0; i < 70; ++i) clock.advanceTime(1.0f / 60.0f);

        EXPECT_TRUE(doomed->isDisposed());
        EXPECT_FALSE(clock.contains(doomed));
        EXPECT_TRUE(clock.contains(other));
        EXPECT_EQ(doomedEvents.count("frameEvent:fire"), 1);
        EXPECT_EQ(doomedEvents.count("soundEvent:sound_bang"), 0) << "nothing after the disposal";
        EXPECT_EQ(doomedEvents.count("frameEvent:late"), 0);
        EXPECT_EQ(otherEvents.count("complete"), 1) << "the other armature on the clock went on";
    }
    clock.clear();
    // Objects kept in the factory's pools would still be counted as alive, so the pools are
    // emptied before the comparison.
    Factory::getInstance()->clearObjectPools();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(EventHandlingTest, CompletionHandlerThatDisposesIsClean)
{
    Factory::getInstance()->parseSkeletonData(probeSkeleton(10, kAnimations), "probe");
    const long before = engine::Ref::getLiveObjectCount();
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    skeleton::WorldClock clock;
    clock.add(armature);
    {
        EventRecorder recorder(armature);
        recorder.onEvent = [&](const EventObject& event) {
            if (event.getType() != EventObject::COMPLETE) return;
            // Disposes the armature in the middle of its own completion event, when the animation
            // and the clock are still at work on it.
            armature->dispose();
            // A disposed armature refuses new work from the same handler.
            EXPECT_EQ(armature->getAnimation()->play("shot"), nullptr);
            EXPECT_EQ(armature->getBone("arm"), nullptr);
        };
        armature->getAnimation()->play("shot");
        for (int i = 0; i < 90; ++i) clock.advanceTime(1.0f / 60.0f);
        EXPECT_EQ(recorder.count("complete"), 1);
        EXPECT_EQ(clock.size(), 0u);
    }
    // The pool has held the armature since it was built, as nothing was drained earlier in this
    // test; it must let go before the count.
    engine::AutoreleasePool::getInstance()->drain();
    Factory::getInstance()->clearObjectPools();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(EventHandlingTest, HandlerRemovingAnotherArmatureFromTheClockSkipsIt)
{
    skeleton::Armature* first = build();
    skeleton::Armature* second = build();
    ASSERT_TRUE(first && second);
    skeleton::WorldClock clock;
    // The order matters: the first armature is advanced before the second, so its handler runs
    // while the second is still waiting for its turn.
    clock.add(first);
    clock.add(second);
    EventRecorder recorder(first);
    recorder.onEvent = [&](const EventObject& event) {
        if (event.getName() == "fire") clock.remove(second);
    };
    first->getAnimation()->play("shot");
    // This state is read after the second armature has left the clock. The armature is still alive
    // then because the autorelease pool is not drained in this test.
    skeleton::AnimationState* secondState = second->getAnimation()->play("shot");
    for (int i = 0; i < 30; ++i) clock.advanceTime(1.0f / 60.0f); // "fire" at 0.5 s, on the 30th step
    EXPECT_FALSE(clock.contains(second));
    // The second was removed before its turn in the step that raised "fire".
    EXPECT_NEAR(secondState->getCurrentTime(), 29.0f / 60.0f, 1e-4);
    clock.clear();
}

TEST_F(EventHandlingTest, FadeInsideAHandlerRaisesItsEventsInTheSameDispatch)
{
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    recorder.onEvent = [&](const EventObject& event) {
        // The None mode leaves "shot" running beside the new state; if it were faded out, its
        // "late" event would not be raised.
        if (event.getName() == "fire") armature->getAnimation()->fadeIn("idle", 0.2f, -1, 0, "", skeleton::FadeOutMode::None);
    };
    armature->getAnimation()->play("shot");
    armature->advanceTime(0.55f);
    // The new state starts on the next advance; the running one keeps raising its own events.
    EXPECT_EQ(recorder.count("start"), 1);
    // Brings "shot" to 0.9 s, past "late" at 0.8 s, and gives the new state its first advance and
    // with it its start event.
    armature->advanceTime(0.35f);
    EXPECT_EQ(recorder.count("start"), 2);
    EXPECT_EQ(recorder.count("frameEvent:late"), 1);
}

TEST_F(EventHandlingTest, FadingOutStateRaisesOnlyItsFadeOutCompletion)
{
    skeleton::Armature* armature = build();
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    armature->getAnimation()->play("shot");
    armature->advanceTime(0.1f);
    armature->getAnimation()->fadeIn("idle", 0.8f);
    // Forgets the events of the first 0.1 s, so the counts cover the fade alone.
    recorder.clear();
    // One step takes "shot" from 0.1 to 1.0 s, past "fire" and up to its end, and also past the
    // 0.8 s fade. A state that is fading out must keep silent about the first two and report just
    // the end of the fade.
    armature->advanceTime(0.9f);
    EXPECT_EQ(recorder.count("frameEvent:fire"), 0);
    EXPECT_EQ(recorder.count("complete"), 0);
    EXPECT_EQ(recorder.count("fadeOutComplete"), 1);
}

} // namespace
} // namespace skeletontest
