/*
 * Checks how a playing animation turns elapsed time into a playhead, play counts, ordered events
 * and bone rotations. A test feeds JSON to the shared Factory through build(), starts an
 * animation, advances the armature by known amounts, directly or through a WorldClock, and then
 * reads the state, the bone "arm" or the recorded events. The one-second "turn" keeps the expected
 * values simple: after t seconds the arm stands at t times 90 degrees. An EventRecorder has to be
 * attached before the advance whose events it should hold.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/factory/Factory.h"

#include <cmath>

namespace skeletontest {
namespace {

using skeleton::AnimationState;
using skeleton::Factory;

// A 30-frame animation at 30 fps that turns "arm" by 90 degrees, one 24-fps animation with a frame
// event at frame 10 and a sound at frame 18, and a zero-length pose.
const char* const kAnimations = R"(
    {"name": "turn", "duration": 30, "playTimes": 1,
     "bone": [{"name": "arm", "rotateFrame": [{"duration": 30, "rotate": 0}, {"duration": 0, "rotate": 90}]}]},
    {"name": "pose", "duration": 0, "playTimes": 1, "frame": [{"duration": 0, "events": [{"name": "posed"}]}]}
)";

// A frame starts where the durations before it end: 10 puts "fire" at frame 10, 10 + 8 puts the
// sound at frame 18, and 10 + 8 + 6 fills the 24 frames, one second at 24 fps. With playTimes 0
// the animation loops without end unless a test passes its own count.
const char* const kEventAnimations = R"(
    {"name": "shoot", "duration": 24, "playTimes": 0,
     "frame": [{"duration": 10}, {"duration": 8, "events": [{"name": "fire"}]}, {"duration": 6, "sound": "sound_bang"}]}
)";

class AnimationStateTest : public SkeletonTest {
protected:
    // Registers the JSON under "probe" in the Factory singleton and builds from that name. A
    // helper that returns a value cannot use ASSERT_NE, which returns from the function without
    // one, so it only records the failure and the callers repeat the check before they use the
    // pointer.
    skeleton::Armature* build(int frameRate, const std::string& animations)
    {
        Factory::getInstance()->parseSkeletonData(probeSkeleton(frameRate, animations), "probe");
        skeleton::Armature* armature = Factory::getInstance()->buildArmature("probe");
        EXPECT_NE(armature, nullptr);
        return armature;
    }
};

TEST_F(AnimationStateTest, ClockScaleStretchesTheTimeToCompletion)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    skeleton::WorldClock clock;
    clock.setTimeScale(0.5f);
    clock.add(armature);
    AnimationState* state = armature->getAnimation()->play("turn");
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 90; ++i) clock.advanceTime(1.0f / 60.0f); // 1.5 s of clock time
    EXPECT_FALSE(state->isCompleted());
    EXPECT_EQ(recorder.count("complete"), 0);
    EXPECT_NEAR(state->getCurrentTime(), 0.75f, 1e-4);
    // With the 90 steps before, 126 steps make 2.1 s of clock time and 1.05 s of animation time at
    // scale 0.5. That is just past the one-second length, so rounding in the sum cannot decide
    // whether the play ends.
    for (int i = 0; i < 36; ++i) clock.advanceTime(1.0f / 60.0f); // 2.1 s
    EXPECT_TRUE(state->isCompleted());
    EXPECT_EQ(recorder.count("complete"), 1);
    EXPECT_EQ(recorder.count("loopComplete"), 1);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation(), M_PI / 2, 1e-5) << "a completed state holds its last pose";
    // The clock is a local, so the armature is taken off before the clock is destroyed.
    clock.remove(armature);
}

TEST_F(AnimationStateTest, FrameEventFiresInTheAdvanceThatCrossesItsTimeOncePerLoop)
{
    skeleton::Armature* armature = build(24, kEventAnimations);
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    armature->getAnimation()->play("shoot");
    // Steps of 1/50 s never land exactly on the event times, so each crossing is one clear step.
    const float step = 1.0f / 50.0f;
    std::vector<int> fireSteps;
    std::vector<int> soundSteps;
    for (int i = 1; i <= 150; ++i) { // three loops of one second
        // Emptying the recorder before each step ties what it holds afterwards to that step alone,
        // so i tells when the event was raised.
        recorder.clear();
        armature->advanceTime(step);
        if (recorder.count("frameEvent:fire") > 0) fireSteps.push_back(i);
        if (recorder.count("soundEvent:sound_bang") > 0) soundSteps.push_back(i);
    }
    // 10/24 s = 0.41667 s: the 21st step goes from 0.40 to 0.42 s; then once per one-second loop.
    ASSERT_EQ(fireSteps.size(), 3u);
    EXPECT_EQ(fireSteps[0], 21);
    // One loop lasts one second, which is 50 steps of 1/50 s, so the crossings after step 21 come
    // at 21 + 50 = 71 and 71 + 50 = 121.
    EXPECT_EQ(fireSteps[1], 71);
    EXPECT_EQ(fireSteps[2], 121);
    // Frame 18 = 0.75 s: the 38th step goes from 0.74 to 0.76 s.
    ASSERT_EQ(soundSteps.size(), 3u);
    EXPECT_EQ(soundSteps[0], 38);
}

// Five seconds against two plays of one second: the advance has to walk through both loops in
// order, then stop. The exact list also proves that the remaining three seconds raise nothing, and
// that the last play reports "loopComplete" before "complete".
TEST_F(AnimationStateTest, OneLargeAdvanceRaisesEveryCrossedEventInOrder)
{
    skeleton::Armature* armature = build(24, kEventAnimations);
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    armature->getAnimation()->play("shoot", 2);
    armature->advanceTime(5.0f);
    const std::vector<std::string> expected = {"start",        "frameEvent:fire", "soundEvent:sound_bang", "loopComplete",
                                               "frameEvent:fire", "soundEvent:sound_bang", "loopComplete", "complete"};
    EXPECT_EQ(recorder.events(), expected);
}

TEST_F(AnimationStateTest, ZeroLengthAnimationPosesAndCompletesOnItsFirstAdvance)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    AnimationState* state = armature->getAnimation()->play("pose");
    armature->advanceTime(0.01f);
    // The second advance must add nothing. The exact comparison below would show a repeated
    // "posed" or "complete" if the finished pose were processed again.
    armature->advanceTime(0.01f);
    EXPECT_TRUE(state->isCompleted());
    const std::vector<std::string> expected = {"start", "frameEvent:posed", "loopComplete", "complete"};
    EXPECT_EQ(recorder.events(), expected);
}

TEST_F(AnimationStateTest, StopKeepsTheTimeAndResumeContinuesFromIt)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    AnimationState* state = armature->getAnimation()->play("turn");
    advance(armature, 0.4f);
    armature->getAnimation()->stop("turn");
    EXPECT_FALSE(state->isPlaying());
    advance(armature, 0.3f);
    EXPECT_NEAR(state->getCurrentTime(), 0.4f, 1e-4);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation(), 0.4 * M_PI / 2, 1e-4) << "a stopped state keeps its pose";
    EXPECT_EQ(armature->getAnimation()->getState("turn"), state);
    state->play();
    advance(armature, 0.2f);
    EXPECT_NEAR(state->getCurrentTime(), 0.6f, 1e-4);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation(), 0.6 * M_PI / 2, 1e-4);
}

TEST_F(AnimationStateTest, StateAndArmatureTimeScalesMultiply)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    AnimationState* state = armature->getAnimation()->play("turn");
    state->setTimeScale(0.5f);
    armature->getAnimation()->setTimeScale(3.0f);
    skeleton::WorldClock clock;
    clock.setTimeScale(0.5f);
    clock.add(armature);
    for (int i = 0; i < 30; ++i) clock.advanceTime(1.0f / 60.0f);
    // 30 steps of 1/60 s are 0.5 s; times 0.5 for the clock, 3 for the animation and 0.5 for the
    // state gives 0.375 s. This is well inside the one-second play, so the end of the animation
    // does not cap the result.
    EXPECT_NEAR(state->getCurrentTime(), 0.5f * 0.5f * 3.0f * 0.5f, 1e-4);
    clock.clear();
}

TEST_F(AnimationStateTest, CompletedFiniteStateStaysQueryableUntilReplaced)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    AnimationState* state = armature->getAnimation()->play("turn");
    advance(armature, 1.5f);
    EXPECT_EQ(armature->getAnimation()->getState("turn"), state);
    EXPECT_TRUE(state->isCompleted());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(armature->getAnimation()->isCompleted());
    EXPECT_EQ(state->getCurrentPlayTimes(), 1);
    // The playhead rests on the full length: 1.5 s of advance is neither kept as 1.5 nor wrapped
    // to 0.5.
    EXPECT_FLOAT_EQ(state->getCurrentTime(), 1.0f);
    AnimationState* again = armature->getAnimation()->play("turn");
    EXPECT_FALSE(again->isCompleted());
    // The finished state must give way to the new one. If it stayed beside it, each replay would
    // lengthen the list.
    EXPECT_EQ(armature->getAnimation()->getStates().size(), 1u);
}

TEST_F(AnimationStateTest, PlayTimesMinusOneUsesTheDataAndAnExplicitCountOverridesIt)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getAnimation()->play("turn", -1)->getPlayTimes(), 1);
    AnimationState* twice = armature->getAnimation()->play("turn", 2);
    EXPECT_EQ(twice->getPlayTimes(), 2);
    // 1.5 s is halfway through the second play, so one play is counted and the state is still
    // running. The next 0.6 s bring the total to 2.1 s, past the end of both plays.
    advance(armature, 1.5f);
    EXPECT_FALSE(twice->isCompleted());
    EXPECT_EQ(twice->getCurrentPlayTimes(), 1);
    advance(armature, 0.6f);
    EXPECT_TRUE(twice->isCompleted());
    // An explicit 0 must reach the state as 0, the endless loop, and not be taken for "use the
    // data" as -1 is.
    EXPECT_EQ(armature->getAnimation()->play("turn", 0)->getPlayTimes(), 0);
}

TEST_F(AnimationStateTest, GotoAndPlayByTimeStartsThereAndGotoAndStopHolds)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    AnimationState* state = armature->getAnimation()->gotoAndPlayByTime("turn", 0.5f, 1);
    // A zero advance poses the bones at the current playhead without moving it, so the starting
    // point can be checked exactly: 0.5 s is 45 degrees, or pi / 4.
    armature->advanceTime(0.0f);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation(), M_PI / 4, 1e-5);
    advance(armature, 0.25f);
    EXPECT_NEAR(state->getCurrentTime(), 0.75f, 1e-4);
    AnimationState* held = armature->getAnimation()->gotoAndStopByTime("turn", 0.2f);
    // The held state must ignore this half second: it stays at 0.2 s, which is 18 degrees. Had it
    // run on, it would stand at 0.7 s.
    advance(armature, 0.5f);
    EXPECT_NEAR(held->getCurrentTime(), 0.2f, 1e-5);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation(), 0.2 * M_PI / 2, 1e-5);
}

TEST_F(AnimationStateTest, ResetRemovesEveryStateAndTheBonesReturnToTheSetupPose)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("turn");
    advance(armature, 0.5f);
    // Shows that the arm really had turned, to about 0.79 radians, so the zero after the reset
    // cannot pass by accident.
    EXPECT_GT(armature->getBone("arm")->getGlobalRotation(), 0.1f);
    armature->getAnimation()->reset();
    EXPECT_TRUE(armature->getAnimation()->getStates().empty());
    EXPECT_EQ(armature->getAnimation()->getState("turn"), nullptr);
    // The bones are posed in an advance, so one of zero length is run before the rotation is read.
    armature->advanceTime(0.0f);
    EXPECT_EQ(armature->getBone("arm")->getGlobalRotation(), 0.0f);
}

TEST_F(AnimationStateTest, UnknownAnimationGivesNoStateAndALogLine)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    // The capture starts after the build, so the count below covers the failed lookup alone and
    // not what loading may log.
    engine::LogCapture capture;
    EXPECT_EQ(armature->getAnimation()->fadeIn("nothing"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(armature->getAnimation()->getStates().empty());
}

// Follows one state object around: a replaced state reaches the pool in the next advance, not in
// play() itself, and a later play() takes it out again. The counts are absolute, so the pool has
// to be empty when the test starts.
TEST_F(AnimationStateTest, StatesAreReusedFromThePoolAndThePoolEmpties)
{
    skeleton::Armature* armature = build(30, kAnimations);
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("turn");
    armature->getAnimation()->play("turn"); // the first state is cut and goes back after the advance
    armature->advanceTime(0.0f);
    EXPECT_EQ(Factory::getInstance()->getPooledObjectCount(), 1u);
    AnimationState* third = armature->getAnimation()->play("turn"); // takes it again
    EXPECT_EQ(Factory::getInstance()->getPooledObjectCount(), 0u);
    EXPECT_EQ(third->getName(), "turn");
    // The third play() cut the second state, and this advance hands that one back, so the pool
    // again holds one.
    armature->advanceTime(0.0f);
    EXPECT_EQ(Factory::getInstance()->getPooledObjectCount(), 1u);
    Factory::getInstance()->clearObjectPools();
    EXPECT_EQ(Factory::getInstance()->getPooledObjectCount(), 0u);
}

} // namespace
} // namespace skeletontest

namespace skeletontest {
namespace {

// A long time against a one-frame loop counts far more plays than an int holds: the count stays
// bounded and positive, and one advance raises no more than its bounded number of loop events.
TEST_F(AnimationStateTest, AHugeTimeOnATinyLoopKeepsItsCountsInRange)
{
    const char* const blink = R"(
        {"name": "blink", "duration": 1, "playTimes": 0, "frame": [{"duration": 1, "events": [{"name": "tick"}]}]}
    )";
    skeleton::Armature* armature = build(60, blink);
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    AnimationState* state = armature->getAnimation()->play("blink");
    ASSERT_NE(state, nullptr);
    // One loop lasts 1/60 s, so this time holds about 6e26 plays, while a 32-bit int ends near
    // 2.1e9.
    armature->advanceTime(1.0e25f);
    EXPECT_GT(state->getCurrentPlayTimes(), 0);
    EXPECT_LE(recorder.count("loopComplete"), 1001);
    // An ordinary step on top of the bounded count checks that adding one more play does not push
    // it past the range of an int and turn it negative.
    armature->advanceTime(1.0f / 60.0f);
    EXPECT_GT(state->getCurrentPlayTimes(), 0);
}

} // namespace
} // namespace skeletontest
