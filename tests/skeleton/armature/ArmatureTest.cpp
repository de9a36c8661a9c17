/*
 * Checks how an armature turns setup pose, animation, offsets and directly written rotations into
 * global bone transforms, and how slots, visibility, data removal and disposal behave around that.
 * Most tests build the hero, change a bone, run an advance, often of zero length, and read global
 * values. The zero advance matters: offsets take effect when the bones are next posed, not when
 * they are set. Rotations are in radians, so angles written in degrees go through kDegree.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/factory/Factory.h"

#include <cmath>

namespace skeletontest {
namespace {

using skeleton::Factory;

constexpr float kDegree = static_cast<float>(M_PI / 180.0);

class ArmatureTest : public SkeletonTest {
protected:
    skeleton::Armature* buildHero()
    {
        loadHero();
        Factory::getInstance()->setAutoSearch(true);
        skeleton::Armature* armature = Factory::getInstance()->buildArmature("hero_101");
        EXPECT_NE(armature, nullptr);
        return armature;
    }
};

// The positions are read straight after the build, with no advance, so building alone must leave
// the bones posed. The muzzle lies 40 to the right of the gun, the arm length that the rotation
// test below relies on.
TEST_F(ArmatureTest, SetupPoseGivesGlobalPositionsInTheYUpSpace)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    const engine::Vec2 gun = hero->getBone("gun")->getGlobalPosition();
    EXPECT_FLOAT_EQ(gun.x, 10.0f);
    EXPECT_FLOAT_EQ(gun.y, 80.0f);
    const engine::Vec2 muzzle = hero->getBone("attPointBone")->getGlobalPosition();
    EXPECT_FLOAT_EQ(muzzle.x, 50.0f);
    EXPECT_FLOAT_EQ(muzzle.y, 80.0f);
    EXPECT_FLOAT_EQ(hero->getBone("mzxBone")->getGlobalPosition().x, 210.0f);
    EXPECT_EQ(hero->getBone("missing"), nullptr);
    EXPECT_EQ(hero->getBone("attPointBone")->getParent(), hero->getBone("gun"));
}

// The gun turning up by 30 degrees is a rotation of -30 degrees: rotations grow clockwise in the
// y-up space, so the muzzle under it rises.
TEST_F(ArmatureTest, MuzzleFollowsTheClockwiseRotationOfTheGun)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    struct Case {
        float degrees;
    };
    // -90 has to stay last, because the checks after the loop read the pose it leaves behind.
    for (const Case c : {Case{-30.0f}, Case{-60.0f}, Case{20.0f}, Case{-90.0f}}) {
        hero->getBone("gun")->setOffsetRotation(c.degrees * kDegree);
        hero->advanceTime(0.0f);
        const float r = c.degrees * kDegree;
        EXPECT_NEAR(hero->getBone("gun")->getGlobalRotation(), r, 1e-6) << c.degrees;
        const engine::Vec2 muzzle = hero->getBone("attPointBone")->getGlobalPosition();
        // For -30 degrees the cosine is 0.866 and the sine -0.5, so the muzzle is at x = 10 +
        // 34.64 = 44.64 and y = 80 + 20 = 100. The minus sign in the y line is what makes a
        // negative rotation lift it.
        EXPECT_NEAR(muzzle.x, 10.0f + 40.0f * std::cos(r), 1e-4) << c.degrees;
        EXPECT_NEAR(muzzle.y, 80.0f - 40.0f * std::sin(r), 1e-4) << c.degrees;
        EXPECT_NEAR(hero->getBone("attPointBone")->getGlobalRotation(), r, 1e-6) << c.degrees;
    }
    // At -90 degrees the muzzle points straight up.
    EXPECT_NEAR(hero->getBone("attPointBone")->getGlobalPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(hero->getBone("attPointBone")->getGlobalPosition().y, 120.0f, 1e-4);
}

TEST_F(ArmatureTest, OffsetsAddToTheAnimatedPose)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("waitAtt_1_1");
    skeleton::Bone* gun = hero->getBone("gun");
    advance(hero, 0.25f);
    // 0.25 s is 6 frames of 24 into the 0 to -60 degree swing.
    EXPECT_NEAR(gun->getGlobalRotation(), -15.0f * kDegree, 1e-5);
    // The animation pose is the part that comes from the timelines. It equals the global rotation
    // here because no offset is set yet and nothing above the gun is turned.
    EXPECT_NEAR(gun->getAnimationPose().rotation, -15.0f * kDegree, 1e-5);

    gun->setOffsetRotation(-0.1f);
    gun->setOffsetX(5.0f);
    // Poses again at the same playhead, so the change below comes from the offsets alone: -0.262 -
    // 0.1 radians for the rotation and 10 + 5 for x.
    hero->advanceTime(0.0f);
    EXPECT_NEAR(gun->getGlobalRotation(), -15.0f * kDegree - 0.1f, 1e-5);
    EXPECT_NEAR(gun->getGlobalPosition().x, 15.0f, 1e-5);

    // An offset scale stretches what hangs under the bone.
    hero->getBone("attLine")->setOffsetScaleX(1.2f);
    hero->advanceTime(0.0f);
    // The bone hangs 200 from x = 10, and the scale makes that 1.2 * 200 = 240. The gun's offset
    // of 5 does not show up here, since this bone does not hang under the gun.
    EXPECT_NEAR(hero->getBone("mzxBone")->getGlobalPosition().x, 10.0f + 240.0f, 1e-4);
}

TEST_F(ArmatureTest, WrittenGlobalRotationHoldsUntilTheNextUpdate)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("waitAtt_1_1");
    advance(hero, 0.5f);
    skeleton::Bone* gun = hero->getBone("gun");
    EXPECT_NEAR(gun->getGlobalRotation(), -30.0f * kDegree, 1e-5);
    gun->setGlobalRotation(0.0f);
    // Setting an offset after the write must not undo the written rotation. Both calls come before
    // the next update, and the matrix has to agree with the rotation: its a is cos(0) = 1.
    gun->setOffsetRotation(0.0f);
    EXPECT_EQ(gun->getGlobalRotation(), 0.0f);
    EXPECT_FLOAT_EQ(gun->getGlobalMatrix().a, 1.0f);
    // Even an advance of zero poses the gun from the animation again. At 0.5 s, 12 of 24 frames,
    // that is half of -60 degrees.
    hero->advanceTime(0.0f);
    EXPECT_NEAR(gun->getGlobalRotation(), -30.0f * kDegree, 1e-5);
}

// An animation without bone timelines leaves the pose where it is, and the armature does not pose
// its bones again until something moves them: an offset, a written global rotation, a state that
// moves them, or the end of one.
TEST_F(ArmatureTest, APoseAtRestChangesOnlyWhenSomethingMovesTheBones)
{
    // "still" has no bone timeline, so nothing in it asks for a new pose. "wave" holds 40 degrees
    // on both keys, so the expected rotation does not depend on the exact playhead.
    Factory::getInstance()->parseSkeletonData(
        probeSkeleton(10, R"({"name": "still", "duration": 4, "playTimes": 0},
            {"name": "wave", "duration": 4, "playTimes": 0,
             "bone": [{"name": "arm", "rotateFrame": [{"duration": 4, "rotate": 40}, {"duration": 0, "rotate": 40}]}]})"),
        "probe");
    skeleton::Armature* probe = Factory::getInstance()->buildArmature("probe");
    ASSERT_NE(probe, nullptr);
    skeleton::Bone* arm = probe->getBone("arm");
    skeleton::Bone* hand = probe->getBone("hand");
    probe->getAnimation()->play("still");
    advance(probe, 0.5f);
    EXPECT_FLOAT_EQ(hand->getGlobalPosition().x, 30.0f);

    arm->setOffsetX(5.0f);
    // The offset has to wake the resting pose. The arm moves from 10 to 15, and the hand, 20
    // further out, from 30 to 35.
    probe->advanceTime(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(arm->getGlobalPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(hand->getGlobalPosition().x, 35.0f) << "the child follows its parent's offset";

    hand->setGlobalRotation(1.0f);
    advance(probe, 0.1f);
    EXPECT_FLOAT_EQ(hand->getGlobalRotation(), 0.0f) << "a written global rotation holds until the next advance";

    probe->getAnimation()->play("wave");
    advance(probe, 0.1f);
    EXPECT_NEAR(arm->getGlobalRotation(), 40.0f * kDegree, 1e-5);
    // Going back to an animation without bone timelines still needs one new pose; without it the
    // arm would keep the 40 degrees of "wave".
    probe->getAnimation()->play("still");
    advance(probe, 0.1f);
    EXPECT_FLOAT_EQ(arm->getGlobalRotation(), 0.0f) << "the pose of a state that ended is gone";
    // The offset of 5 belongs to the bone and outlives both animations, so the hand returns to 35
    // and not to 30.
    EXPECT_FLOAT_EQ(hand->getGlobalPosition().x, 35.0f);
}

TEST_F(ArmatureTest, SlotBoundingBoxesScaleTheContentAndSitAtTheSlot)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getBoundingBox("slot_body"), engine::Rect(-30.0f, 0.0f, 60.0f, 120.0f));
    EXPECT_EQ(hero->getBoundingBox("slot_boundingBox"), engine::Rect(-40.0f, 0.0f, 80.0f, 160.0f));
    // An image takes its size from the texture: the head is 40 x 40 at (0, 100).
    EXPECT_EQ(hero->getBoundingBox("tou01"), engine::Rect(-20.0f, 80.0f, 40.0f, 40.0f));
    EXPECT_EQ(hero->getBoundingBox("missing"), engine::Rect());

    hero->getBone("body")->setOffsetScaleX(2.0f);
    hero->getBone("body")->setOffsetScaleY(0.5f);
    hero->advanceTime(0.0f);
    // The box grows about its centre at (0, 60): the width goes from 60 to 120, so x starts at
    // -60, and the height from 120 to 60, so y runs from 30 to 90.
    EXPECT_EQ(hero->getBoundingBox("slot_body"), engine::Rect(-60.0f, 30.0f, 120.0f, 60.0f));

    skeleton::Slot* body = hero->getSlot("slot_body");
    // Index -1 selects no display, which leaves the slot hidden and its box empty.
    body->setDisplayIndex(-1);
    EXPECT_EQ(body->getDisplay(), nullptr);
    EXPECT_EQ(hero->getBoundingBox("slot_body"), engine::Rect());
    EXPECT_FALSE(body->isShown());
}

TEST_F(ArmatureTest, HiddenBoneHidesItsSlots)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    skeleton::Slot* head = hero->getSlot("tou01");
    EXPECT_TRUE(head->isShown());
    // No advance follows: hiding the bone has to show in the slot at once.
    hero->getBone("tou")->setVisible(false);
    EXPECT_FALSE(head->isShown());
}

TEST_F(ArmatureTest, RemovingTheDataLeavesLiveArmaturesWorking)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    // Holds the armature for the whole test whatever the factory lets go of; the release at the
    // end matches it.
    hero->retain();
    hero->getAnimation()->play("waitAtt_1_1");
    Factory::getInstance()->clear();
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    advance(hero, 0.5f);
    EXPECT_NEAR(hero->getBone("gun")->getGlobalRotation(), -30.0f * kDegree, 1e-5);
    // The armature must keep its own hold on the data, since the factory can no longer find it by
    // name.
    EXPECT_EQ(hero->getArmatureData()->getName(), "hero_101");
    hero->release();
}

TEST_F(ArmatureTest, DisposeDropsBonesSlotsAndStatesAndCallsItsListenersOnce)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("waitAtt_1_1");
    int disposed = 0;
    hero->addDisposeListener([&disposed](skeleton::Armature*) { ++disposed; });
    // Adds 100 instead of 1, so the final count tells the failures apart: 101 means the removed
    // listener was still called, 2 means the second dispose called the first one again.
    const int removed = hero->addDisposeListener([&disposed](skeleton::Armature*) { disposed += 100; });
    hero->removeDisposeListener(removed);
    hero->dispose();
    hero->dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(hero->isDisposed());
    EXPECT_EQ(hero->getBone("gun"), nullptr);
    EXPECT_EQ(hero->getSlot("slot_body"), nullptr);
    EXPECT_TRUE(hero->getAnimation()->getStates().empty());
    // A disposed armature still answers calls: lookups and play() give null. The last advance has
    // no check of its own and passes by returning.
    EXPECT_EQ(hero->getAnimation()->play("waitAtt_1_1"), nullptr);
    hero->advanceTime(0.1f);
}

TEST_F(ArmatureTest, UnknownArmatureBuildsNothingWithALogLine)
{
    loadHero();
    // Starts after the hero is loaded, so the single line counted is the one for the unknown name.
    engine::LogCapture capture;
    EXPECT_EQ(Factory::getInstance()->buildArmature("nobody"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
} // namespace skeletontest
