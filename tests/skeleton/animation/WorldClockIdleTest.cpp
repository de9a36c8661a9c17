#include "skeleton/SkeletonFixture.h"

#include "engine/events/EventListenerCustom.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/factory/Factory.h"

#include <functional>
#include <string>
#include <vector>

namespace skeletontest {
namespace {

using skeleton::Armature;
using skeleton::ArmatureDisplay;
using skeleton::EventObject;
using skeleton::Factory;
using skeleton::WorldClock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClockScale = 0.9f;
constexpr int kFrames = 120;

// "loop" (10 frames at 24 fps, forever) raises "hit" at its fifth frame; "twice" plays a 6-frame
// loop two times; "swing" turns the arm.
const char* const kAnimations = R"({"name": "loop", "duration": 10, "playTimes": 0,
        "frame": [{"duration": 4}, {"duration": 6, "events": [{"name": "hit"}]}]},
    {"name": "twice", "duration": 6, "playTimes": 2},
    {"name": "swing", "duration": 12, "playTimes": 0,
        "bone": [{"name": "arm", "rotateFrame": [{"duration": 12, "rotate": 0}, {"duration": 0, "rotate": 40}]}]})";

// One display of the probe skeleton and what its listeners heard, as "frame:type:name".
struct Side {
    ArmatureDisplay* display = nullptr;
    std::vector<std::string> heard;
    int frame = 0;

    Armature* armature() const { return display->getArmature(); }
    skeleton::AnimationState* state() const { return armature()->getAnimation()->getLastAnimationState(); }
    void listen(const char* type)
    {
        display->addEventListener(type, [this](const EventObject& event) {
            heard.push_back(std::to_string(frame) + ":" + event.getType() + ":" + event.getName());
        });
    }
};

struct IdleCase {
    const char* name;
    // Runs on both sides before the first frame (after "loop" started playing).
    std::function<void(Side&)> setUp;
    // Runs on both sides before the given frame's advance.
    std::function<void(Side&, int frame)> poke;
    // The clock must stand in for the armature at least this many frames.
    int minIdleFrames;
};

// The same armature twice: one on a clock that may stand in for its advances, one advanced in
// full by hand with the same dt. Whatever happens to them, they must look the same every frame.
class WorldClockIdleTest : public SkeletonTest {
protected:
    void SetUp() override
    {
        SkeletonTest::SetUp();
        Factory::getInstance()->parseSkeletonData(probeSkeleton(24, kAnimations), "probe");
    }

    static void build(Side& side)
    {
        side.display = Factory::getInstance()->buildArmatureDisplay("probe");
        side.display->retain();
        side.armature()->getAnimation()->setTimeScale(1.3f);
        side.armature()->getAnimation()->play("loop")->setTimeScale(0.7f);
    }

    static void expectSame(const Side& onClock, const Side& byHand, int frame)
    {
        const auto& statesA = onClock.armature()->getAnimation()->getStates();
        const auto& statesB = byHand.armature()->getAnimation()->getStates();
        ASSERT_EQ(statesA.size(), statesB.size()) << "frame " << frame;
        for (size_t i = 0; i < statesA.size(); ++i) {
            const skeleton::AnimationState* a = statesA[i];
            const skeleton::AnimationState* b = statesB[i];
            EXPECT_EQ(a->getName(), b->getName()) << "frame " << frame;
            EXPECT_EQ(a->getCurrentTime(), b->getCurrentTime()) << "frame " << frame << " " << a->getName();
            EXPECT_EQ(a->getCurrentPlayTimes(), b->getCurrentPlayTimes()) << "frame " << frame;
            EXPECT_EQ(a->isCompleted(), b->isCompleted()) << "frame " << frame;
        }
        const skeleton::Bone* handA = onClock.armature()->getBone("hand");
        const skeleton::Bone* handB = byHand.armature()->getBone("hand");
        EXPECT_EQ(handA->getGlobalPosition().x, handB->getGlobalPosition().x) << "frame " << frame;
        EXPECT_EQ(handA->getGlobalPosition().y, handB->getGlobalPosition().y) << "frame " << frame;
        EXPECT_EQ(handA->getGlobalRotation(), handB->getGlobalRotation()) << "frame " << frame;
        EXPECT_EQ(onClock.heard, byHand.heard) << "frame " << frame;
    }
};

TEST_F(WorldClockIdleTest, AnArmatureTheClockStandsInForLooksLikeOneAdvancedInFull)
{
    const auto at = [](int frame, std::function<void(Side&)> change) {
        return [frame, change](Side& side, int now) {
            if (now == frame) change(side);
        };
    };
    const auto nothing = [](Side&) {};
    const auto quiet = [](Side&, int) {};
    const std::vector<IdleCase> cases = {
        {"nobody listens", nothing, quiet, kFrames - 2},
        {"loops and frame events are heard",
         [](Side& side) {
             side.listen(EventObject::LOOP_COMPLETE);
             side.listen(EventObject::FRAME_EVENT);
         },
         quiet, kFrames / 2},
        {"a finite play completes",
         [](Side& side) {
             side.listen(EventObject::COMPLETE);
             side.armature()->getAnimation()->play("twice");
         },
         quiet, kFrames / 2},
        {"a listener comes while idle", nothing, at(20, [](Side& side) { side.listen(EventObject::LOOP_COMPLETE); }),
         kFrames / 2},
        {"the dispatcher is enabled while idle",
         [](Side& side) {
             side.listen(EventObject::FRAME_EVENT);
             side.display->getArmatureEventDispatcher()->setEnabled(false);
         },
         at(30, [](Side& side) { side.display->getArmatureEventDispatcher()->setEnabled(true); }), kFrames / 2},
        {"a bone offset is written while idle", nothing,
         at(25, [](Side& side) { side.armature()->getBone("arm")->setOffsetX(5.0f); }), kFrames / 2},
        {"time scales change while idle", nothing,
         [](Side& side, int now) {
             if (now == 20) side.state()->setTimeScale(2.0f);
             if (now == 40) side.armature()->getAnimation()->setTimeScale(0.5f);
         },
         kFrames / 2},
        {"two loops play in two groups", // two playheads move: the armature advances itself
         [](Side& side) { side.armature()->getAnimation()->fadeIn("twice", 0.0f, 0, 1, "upper", skeleton::FadeOutMode::None); },
         quiet, 0},
        {"a finished play rests beside a loop",
         [](Side& side) { side.armature()->getAnimation()->fadeIn("twice", 0.0f, 1, 1, "upper", skeleton::FadeOutMode::None); },
         quiet, kFrames / 2},
        {"a moving animation fades in", nothing,
         at(20, [](Side& side) { side.armature()->getAnimation()->fadeIn("swing", 0.2f); }), 10},
        {"stopped, moved and played again", nothing,
         [](Side& side, int now) {
             if (now == 15) side.state()->stop();
             if (now == 30) side.state()->setCurrentTime(0.1f);
             if (now == 45) side.state()->play();
         },
         kFrames / 2},
        {"advanced by hand once while idle", nothing, at(20, [](Side& side) { side.armature()->advanceTime(0.05f); }),
         kFrames / 2},
    };
    for (const IdleCase& test : cases) {
        SCOPED_TRACE(test.name);
        WorldClock clock;
        clock.setTimeScale(kClockScale);
        Side onClock;
        Side byHand;
        build(onClock);
        build(byHand);
        test.setUp(onClock);
        test.setUp(byHand);
        clock.add(onClock.armature());
        int idleFrames = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            onClock.frame = byHand.frame = frame;
            test.poke(onClock, frame);
            test.poke(byHand, frame);
            clock.advanceTime(kFrame);
            byHand.armature()->advanceTime(kFrame * kClockScale);
            idleFrames += onClock.armature()->isIdleOnClock() ? 1 : 0;
            expectSame(onClock, byHand, frame);
        }
        EXPECT_GE(idleFrames, test.minIdleFrames);
        // Leaving the clock keeps the playhead where the clock had moved it.
        clock.remove(onClock.armature());
        EXPECT_FALSE(onClock.armature()->isIdleOnClock());
        expectSame(onClock, byHand, kFrames);
        onClock.display->release();
        byHand.display->release();
    }
}

// Idle lanes behind and ahead of an armature whose handler takes others off, brings new ones and
// moves one to another clock: the rest keep their playheads, added ones wait for the next advance.
TEST_F(WorldClockIdleTest, IdleLanesKeepTheirPlayheadsWhileAHandlerChangesTheClock)
{
    constexpr int kCount = 30;
    WorldClock clock;
    WorldClock other;
    std::vector<ArmatureDisplay*> displays;
    for (int i = 0; i < kCount; ++i) {
        Side side;
        build(side);
        displays.push_back(side.display);
        clock.add(side.armature());
    }
    const auto elapsed = [](const Armature* armature) {
        const skeleton::AnimationState* state = armature->getAnimation()->getState("loop");
        return static_cast<float>(state->getCurrentPlayTimes()) * state->getTotalTime() + state->getCurrentTime();
    };
    for (int frame = 0; frame < 5; ++frame) clock.advanceTime(kFrame);
    EXPECT_EQ(clock.getIdleCount(), static_cast<size_t>(kCount));
    const float before = elapsed(displays[0]->getArmature());

    Side late;
    build(late);
    ArmatureDisplay* trigger = displays[10];
    trigger->addEventListener(EventObject::FRAME_EVENT, [&](const EventObject&) {
        for (int i = 11; i < 20; i += 2) displays[static_cast<size_t>(i)]->getArmature()->dispose();
        other.add(displays[3]->getArmature());
        clock.add(late.armature());
    });
    // Until "hit" (frame 4 at 24 fps, slowed to 0.91) the trigger is idle too; then it advances in full.
    for (int frame = 0; frame < 30; ++frame) clock.advanceTime(kFrame);
    EXPECT_EQ(clock.size(), static_cast<size_t>(kCount - 5 - 1 + 1));
    EXPECT_TRUE(other.contains(displays[3]->getArmature()));
    EXPECT_FALSE(clock.contains(displays[3]->getArmature()));
    // Every armature still on the clock moved as much as the first one; the late one less.
    const float now = elapsed(displays[0]->getArmature());
    EXPECT_GT(now, before);
    for (int i = 1; i < kCount; ++i) {
        Armature* armature = displays[static_cast<size_t>(i)]->getArmature();
        if (armature->isDisposed() || i == 3) continue; // gone, or moved to the other clock
        EXPECT_EQ(elapsed(armature), now) << i;
    }
    EXPECT_GT(elapsed(late.armature()), 0.0f);
    EXPECT_LT(elapsed(late.armature()), now);
    clock.clear();
    other.clear();
    for (ArmatureDisplay* display : displays) display->release();
    late.display->release();
}

} // namespace
} // namespace skeletontest
