/*
 * Loads the sample armature files through the shared Factory and checks that the bone, slot, skin,
 * animation and event names listed here can be found in them. The helper registers a skeleton and
 * its atlas, then hands back the armature data, which the tests search name by name. Lookups are
 * checked with EXPECT so that one run reports several missing names, while ASSERT guards pointers
 * that later lines dereference. The aim test instead samples a rotation timeline over its whole
 * length.
 */
#include "skeleton/SkeletonFixture.h"

#include "skeleton/armature/Slot.h"
#include "skeleton/data/AnimationData.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/factory/Factory.h"

#include <cmath>
#include <string>

namespace skeletontest {
namespace {

using skeleton::Factory;

// The sample skeletons are content other code looks names up in; these are the names it needs.
class SampleSkeletonFilesTest : public SkeletonTest {
protected:
    // Relies on the folder, the file prefix, the data set and the armature sharing one name:
    // "role" and "hero_101" give "armature/role/hero_101/hero_101_ske.json". A failed skeleton
    // load returns null, which callers must assert on. A failed atlas load records a test failure
    // but still returns the armature, since the name checks need no textures.
    const skeleton::ArmatureData* load(const std::string& folder, const std::string& name)
    {
        const std::string base = folder + "/" + name + "/" + name;
        skeleton::SkeletonData* data = Factory::getInstance()->loadSkeletonData("armature/" + base + "_ske.json", name);
        EXPECT_NE(Factory::getInstance()->loadTextureAtlasData("armature/" + base + "_tex.json", name), nullptr) << name;
        return data ? data->getArmature(name) : nullptr;
    }
};

// Each string is used twice in the lookup, as the slot's name and as the name of the display
// inside that slot, so both have to match.
const char* const kSkinSlots[] = {"tou01", "shenti01", "gun01", "gun011", "zui002",
                                  "zui001", "cz-tou",   "cz-body", "cz-gun", "yan"};

TEST_F(SampleSkeletonFilesTest, HeroAndItsSkinHaveTheBonesSlotsAndAnimationsTheHeroUses)
{
    for (const char* name : {"hero_101", "hero_101_up"}) {
        const skeleton::ArmatureData* hero = load("role", name);
        ASSERT_NE(hero, nullptr) << name;
        for (const char* bone : {"gun", "attPointBone", "attBone", "mzxBone", "attLine", "kedu", "bone01"}) {
            EXPECT_GE(hero->getBoneIndex(bone), 0) << name << " " << bone;
        }
        // The muzzle bone has to hang directly from the gun, otherwise turning the gun would not
        // carry the muzzle round with it.
        EXPECT_EQ(hero->getBones()[static_cast<size_t>(hero->getBoneIndex("attPointBone"))].parentName, "gun");
        EXPECT_GE(hero->getSlotIndex("slot_boundingBox"), 0);
        EXPECT_GE(hero->getSlotIndex("slot_body"), 0);
        for (const char* slot : kSkinSlots) {
            EXPECT_NE(hero->getSkin("")->getDisplay(slot, slot), nullptr) << name << " " << slot;
        }
        for (const char* animation : {"move_1_1", "wait_1_1", "waitReset_1_1", "waitAtt_1_1", "attack_1_1", "dead_1_1"}) {
            EXPECT_NE(hero->getAnimation(animation), nullptr) << name << " " << animation;
        }
        bool bullet = false;
        bool sound = false;
        // Both flags stay set once raised, so the order and number of events do not matter. The
        // rfind call starting at 0 is a prefix test: "sound_gun_1" passes, "my_sound_1" does not.
        for (const skeleton::EventFrameData& event : hero->getAnimation("attack_1_1")->getEvents()) {
            bullet = bullet || (event.kind == skeleton::EventFrameKind::Frame && event.name == "gunBullet");
            sound = sound || (event.kind == skeleton::EventFrameKind::Sound && event.name.rfind("sound_", 0) == 0);
        }
        EXPECT_TRUE(bullet && sound) << name;
    }
}

TEST_F(SampleSkeletonFilesTest, TheAimSwingsTheGunWithinAQuarterTurnUpwards)
{
    const skeleton::ArmatureData* hero = load("role", "hero_101");
    ASSERT_NE(hero, nullptr);
    const skeleton::AnimationData* aim = hero->getAnimation("waitAtt_1_1");
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->getPlayTimes(), 0);
    const skeleton::BoneTimelineData* gun = nullptr;
    // Keeps the last timeline that belongs to the gun, and stays null when there is none.
    for (const auto& timeline : aim->getBoneTimelines()) gun = timeline.boneName == "gun" ? &timeline : gun;
    ASSERT_NE(gun, nullptr);
    float lowest = 0.0f;
    // Takes 101 samples with both ends included; for a 2 s animation that is one every 0.02 s.
    for (int step = 0; step <= 100; ++step) {
        float rotation = 0.0f, unused = 0.0f;
        gun->rotate.sample(aim->getDuration() * static_cast<float>(step) / 100.0f, rotation, unused);
        EXPECT_LE(rotation, 0.0f);
        // Angles are in radians and negative ones raise the gun, so the allowed range runs from
        // level down to just short of -90 degrees.
        EXPECT_GT(rotation, static_cast<float>(-M_PI / 2));
        lowest = std::min(lowest, rotation);
    }
    // A timeline that stayed at zero would pass the range checks above, so the lowest sample must
    // also get below -0.5 radians, about -28.6 degrees.
    EXPECT_LT(lowest, -0.5f) << "the gun really swings";
}

TEST_F(SampleSkeletonFilesTest, EnemyAndEffectCarryTheirAnimationsAndEvents)
{
    const skeleton::ArmatureData* enemy = load("enemys", "monster_201");
    ASSERT_NE(enemy, nullptr);
    for (const char* bone : {"gun", "attBone", "attPointBone", "attPointBone2", "touBone", "bulletBone"}) {
        EXPECT_GE(enemy->getBoneIndex(bone), 0) << bone;
    }
    // An enemy plays each motion under its form's suffix: 1, or 2 for the armoured elites and
    // the upgraded bosses, which use this skeleton too.
    for (const char* form : {"_1", "_2"}) {
        for (const char* motion : {"wait_1", "waitReset_1", "waitAtt_1", "move_1", "move_2", "move_3", "enter_1",
                                   "attack_1", "unattack_1", "escape_1", "dead_1", "deadMove_1", "deadMove_2",
                                   "deadMove_3", "deadMove_5_1", "deadMove_5_2", "deadMove_5_3", "deadMove_5_4",
                                   "deadMove_16"}) {
            // The motion comes first and the form last, so "deadMove_5_1" in form 2 becomes
            // "deadMove_5_1_2".
            const std::string animation = std::string(motion) + form;
            EXPECT_NE(enemy->getAnimation(animation), nullptr) << animation;
        }
        const skeleton::AnimationData* attack = enemy->getAnimation(std::string("attack_1") + form);
        ASSERT_NE(attack, nullptr);
        // An empty event list has no front element, so this has to stop the test before the next
        // line reads it.
        ASSERT_FALSE(attack->getEvents().empty()) << form;
        EXPECT_EQ(attack->getEvents().front().name, "gunBullet") << form;
    }
    EXPECT_NE(enemy->getAnimation("unattack_2_2"), nullptr) << "an armoured enemy's hit with guards left";
    EXPECT_FLOAT_EQ(enemy->getAnimation("dead_1_1")->getDuration(), 1.0f);
    EXPECT_GE(enemy->getSlotIndex("slot_body"), 0);

    const skeleton::ArmatureData* effect = load("effect", "beiji");
    ASSERT_NE(effect, nullptr);
    for (const char* animation : {"wait_1", "wait_2", "wait_1_1"}) EXPECT_NE(effect->getAnimation(animation), nullptr);
    // These atlases lie directly in the public folder and have no skeleton beside them, so the
    // load helper's path scheme does not fit them.
    for (const char* atlas : {"public_role_TX_1", "public_gun_1"}) {
        EXPECT_NE(Factory::getInstance()->loadTextureAtlasData(std::string("armature/public/") + atlas + "_tex.json", atlas),
                  nullptr);
    }
}

} // namespace
} // namespace skeletontest
