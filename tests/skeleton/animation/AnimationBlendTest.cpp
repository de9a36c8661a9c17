/*
 * Tests how animation states that play on one armature at the same time share its bones. fadeIn
 * adds a state with a layer and a group, and its fade-out mode picks which older states leave;
 * advancing the armature then moves time, blends the states and removes those that have faded out.
 * The tests compare bone angles and positions at chosen moments with known values, covering
 * cross-fades, bone masks, layers and one animation playing in two groups.
 */
#include "skeleton/SkeletonFixture.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/factory/Factory.h"

#include <cmath>

namespace skeletontest {
namespace {

using skeleton::AnimationState;
using skeleton::Factory;
using skeleton::FadeOutMode;

constexpr float kDegree = static_cast<float>(M_PI / 180.0);

class AnimationBlendTest : public SkeletonTest {
protected:
    skeleton::Armature* buildHero()
    {
        loadHero();
        skeleton::Armature* armature = Factory::getInstance()->buildArmature("hero_101");
        EXPECT_NE(armature, nullptr);
        return armature;
    }

    static float gunDegrees(skeleton::Armature* hero) { return hero->getBone("gun")->getGlobalRotation() / kDegree; }
};

// One fade-out mode, and for each of the three older states whether the new one makes it fade out.
struct FadeOutCase {
    FadeOutMode mode;
    bool normalLayer0;
    bool attackLayer0;
    bool normalLayer1;
};

TEST_F(AnimationBlendTest, FadeOutModesPickTheirLayerAndGroup)
{
    // The new state joins layer 0, group normal. SameGroup looks at the group alone, so it takes
    // normal on layers 0 and 1 and leaves attack; SameLayer looks at the layer alone, so it takes
    // normal and attack on layer 0 and leaves layer 1.
    const FadeOutCase cases[] = {
        {FadeOutMode::SameLayerAndGroup, true, false, false},
        {FadeOutMode::SameGroup, true, false, true},
        {FadeOutMode::SameLayer, true, true, false},
        {FadeOutMode::All, true, true, true},
        {FadeOutMode::None, false, false, false},
    };
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    skeleton::Animation* animation = hero->getAnimation();
    for (const FadeOutCase& c : cases) {
        const int code = static_cast<int>(c.mode);
        animation->reset();
        // These three use None so that they do not fade each other out before the mode under test
        // is applied.
        AnimationState* a = animation->fadeIn("move_1_1", 0.0f, -1, 0, "normal", FadeOutMode::None);
        AnimationState* b = animation->fadeIn("wait_1_1", 0.0f, -1, 0, "attack", FadeOutMode::None);
        AnimationState* c1 = animation->fadeIn("wait_ui_1", 0.0f, -1, 1, "normal", FadeOutMode::None);
        AnimationState* d = animation->fadeIn("dead_1_1", 0.2f, -1, 0, "normal", c.mode);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(a->isFadeOut(), c.normalLayer0) << code;
        EXPECT_EQ(b->isFadeOut(), c.attackLayer0) << code;
        EXPECT_EQ(c1->isFadeOut(), c.normalLayer1) << code;
        EXPECT_TRUE(d->isFadeIn()) << code;
        // 0.25 s outlasts the 0.2 s fade, so states fading out are removed by now. They are looked
        // up by name, since a, b and c1 may point to removed states.
        advance(hero, 0.25f);
        EXPECT_EQ(animation->getState("move_1_1") != nullptr, !c.normalLayer0) << code;
        EXPECT_EQ(animation->getState("wait_1_1") != nullptr, !c.attackLayer0) << code;
        EXPECT_EQ(animation->getState("wait_ui_1") != nullptr, !c.normalLayer1) << code;
        EXPECT_FALSE(d->isFadeIn()) << code;
    }
}

TEST_F(AnimationBlendTest, FadeInCrossFadesWithTheStateItFadesOut)
{
    Factory::getInstance()->parseSkeletonData(probeSkeleton(10, R"(
        {"name": "low", "duration": 10, "playTimes": 0, "bone": [{"name": "arm", "rotateFrame": [{"duration": 10, "rotate": 40}]}]},
        {"name": "high", "duration": 10, "playTimes": 0, "bone": [{"name": "arm", "rotateFrame": [{"duration": 10, "rotate": 80}]}]}
    )"),
                                              "probe");
    skeleton::Armature* armature = Factory::getInstance()->buildArmature("probe");
    ASSERT_NE(armature, nullptr);
    EventRecorder recorder(armature);
    armature->getAnimation()->fadeIn("low", 0.0f);
    armature->advanceTime(0.05f);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation() / kDegree, 40.0f, 1e-4);
    armature->getAnimation()->fadeIn("high", 0.2f);
    // 0.1 s is half of the 0.2 s fade, so both states weigh a half: 40 * 0.5 + 80 * 0.5 = 60
    // degrees. Each animation holds one angle, so playing time does not affect the result.
    armature->advanceTime(0.1f);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation() / kDegree, 60.0f, 1e-3);
    recorder.clear();
    // Brings the fade to 0.25 s, past its end. The events were cleared just before, so the counts
    // cover only its completion.
    armature->advanceTime(0.15f);
    EXPECT_NEAR(armature->getBone("arm")->getGlobalRotation() / kDegree, 80.0f, 1e-4);
    EXPECT_EQ(recorder.count("fadeInComplete"), 1);
    EXPECT_EQ(recorder.count("fadeOutComplete"), 1);
    EXPECT_EQ(armature->getAnimation()->getState("low"), nullptr);
}

TEST_F(AnimationBlendTest, MaskedStateMovesOnlyItsBones)
{
    struct Case {
        bool masked;
        float bodyY; // body global y after 0.5 s
    };
    // move_1_1 lifts the body by 4 at 0.5 s; waitAtt_1_1 would lift it by 1 and turns the gun by -30.
    for (const Case c : {Case{true, 64.0f}, Case{false, 61.0f}}) {
        skeleton::Factory::getInstance()->resetForTest();
        skeleton::Armature* hero = buildHero();
        ASSERT_NE(hero, nullptr);
        hero->getAnimation()->fadeIn("move_1_1", -1.0f, -1, 0, "normal");
        // Nothing else is in group aim, so SameGroup fades nothing out and move_1_1 plays on.
        // Masked, this state leaves the body to move_1_1, 60 + 4 = 64; unmasked, it takes the body
        // over, 60 + 1 = 61.
        AnimationState* aim = hero->getAnimation()->fadeIn("waitAtt_1_1", -1.0f, -1, 0, "aim", FadeOutMode::SameGroup);
        ASSERT_NE(aim, nullptr);
        if (c.masked) {
            for (const char* bone : {"gun", "kedu", "bone01"}) aim->addBoneMask(bone);
            EXPECT_TRUE(aim->containsBoneMask("attPointBone")) << "a recursive mask takes the children";
        }
        advance(hero, 0.5f);
        EXPECT_NEAR(hero->getBone("body")->getGlobalPosition().y, c.bodyY, 1e-4) << c.masked;
        EXPECT_NEAR(hero->getBone("gun")->getAnimationPose().rotation / kDegree, -30.0f, 1e-3) << c.masked;
        EXPECT_TRUE(hero->getAnimation()->getState("move_1_1")->isPlaying()) << c.masked;
    }
}

TEST_F(AnimationBlendTest, RemovingTheMaskGivesTheStateEveryBoneAgain)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    AnimationState* aim = hero->getAnimation()->play("waitAtt_1_1");
    // Passing false keeps the mask to kedu alone, which leaves the gun outside it and at 0.
    aim->addBoneMask("kedu", false);
    advance(hero, 0.5f);
    EXPECT_NEAR(gunDegrees(hero), 0.0f, 1e-4);
    aim->removeBoneMask("kedu");
    EXPECT_TRUE(aim->getBoneMask().empty());
    // Advancing by zero poses the bones again without moving time: the gun takes its angle for 0.5
    // s, -30, at once.
    hero->advanceTime(0.0f);
    EXPECT_NEAR(gunDegrees(hero), -30.0f, 1e-3);
}

// The shot cycle: the aim swings in group "normal"; a shot stops everything and plays the attack
// in group "attack"; at its completion the aim resumes and "waitAtt_1_1" is played once more in
// group "attack". The second state starts in step with the resumed one, so the gun swings on from
// where it stopped, through the fade and after it.
TEST_F(AnimationBlendTest, AimPlayedInTwoGroupsSwingsOnFromWhereItStopped)
{
    for (const float swingFade : {0.0f, 0.2f}) {
        skeleton::Factory::getInstance()->resetForTest();
        skeleton::Armature* hero = buildHero();
        ASSERT_NE(hero, nullptr);
        skeleton::Animation* animation = hero->getAnimation();
        EventRecorder recorder(hero);
        animation->fadeIn("waitAtt_1_1", -1.0f, -1, 0, "normal", FadeOutMode::SameLayerAndGroup);
        advance(hero, 0.5f);
        const float heldAngle = gunDegrees(hero);
        EXPECT_NEAR(heldAngle, -30.0f, 1e-3);
        EXPECT_NEAR(-heldAngle, 30.0f, 1e-3) << "the shot angle facing right";

        animation->stop();
        // The attack fades out only its own group, so the stopped aim stays in the animation and
        // can be resumed by the handler below.
        ASSERT_NE(animation->fadeIn("attack_1_1", -1.0f, -1, 0, "attack", FadeOutMode::SameGroup), nullptr);
        bool swung = false;
        // The handler runs inside advanceTime, so it adds a state while the armature is advancing.
        recorder.onEvent = [&](const skeleton::EventObject& event) {
            if (event.getType() != skeleton::EventObject::COMPLETE || event.getAnimationName() != "attack_1_1") return;
            if (AnimationState* resting = animation->getState("waitAtt_1_1")) resting->play();
            animation->fadeIn("waitAtt_1_1", swingFade, -1, 0, "attack", FadeOutMode::SameGroup);
            swung = true;
        };
        advance(hero, 0.5f);
        EXPECT_NEAR(gunDegrees(hero), -30.0f, 1e-3) << "the gun holds still during the shot";
        EXPECT_EQ(recorder.count("frameEvent:gunBullet"), 1);
        // Up to the frame whose advance completes the attack (its handler swings the aim on).
        for (int i = 0; i < 60 && !swung; ++i) hero->advanceTime(1.0f / 60.0f);
        ASSERT_TRUE(swung);

        AnimationState* newest = animation->getState("waitAtt_1_1");
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(newest->getGroup(), "attack") << "a lookup by name gives the newest state";
        int aimStates = 0;
        for (AnimationState* state : animation->getStates()) aimStates += state->getName() == "waitAtt_1_1" ? 1 : 0;
        EXPECT_EQ(aimStates, 2);

        // From -30 the aim turns 60 degrees a second: 0.1 s later it is at -36, and after 0.15 s
        // more at -45. With the 0.2 s fade the first check falls inside the fade, where states out
        // of step would blend to another angle, and the second after it.
        advance(hero, 0.1f);
        EXPECT_NEAR(gunDegrees(hero), -36.0f, 1e-2) << swingFade;
        advance(hero, 0.15f);
        EXPECT_NEAR(gunDegrees(hero), -45.0f, 1e-2) << swingFade;
        EXPECT_NEAR(-gunDegrees(hero), 45.0f, 1e-2) << "the next shot's angle";
        // The handler refers to swung, which goes out of scope before recorder does.
        recorder.onEvent = nullptr;
    }
}

TEST_F(AnimationBlendTest, HigherLayerOverridesLowerOnSharedBones)
{
    skeleton::Armature* hero = buildHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->fadeIn("waitAtt_1_1", 0.0f, -1, 1, "top");
    // Faded in later but on a lower layer: it gets no weight on the gun.
    hero->getAnimation()->fadeIn("waitReset_1_1", 0.0f, -1, 0, "base");
    advance(hero, 0.5f);
    // -30 is what waitAtt_1_1 gives on its own at 0.5 s, so the lower layer adds nothing here.
    EXPECT_NEAR(gunDegrees(hero), -30.0f, 1e-3);
    EXPECT_EQ(hero->getAnimation()->getStates().front()->getLayer(), 1);
}

} // namespace
} // namespace skeletontest
