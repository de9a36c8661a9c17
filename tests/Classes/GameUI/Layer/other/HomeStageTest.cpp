/*
 * Checks the hub's hero stage: the hero's numbers, its armature, the preview of a locked hero, and
 * the particles, shells, sounds and backgrounds around it. Tests drive it from two sides, with
 * notifications that pick a hero or background and with skeleton events fired on the armature's
 * display as an animation would raise them. Changes to the sample tables come before openHome,
 * since the hub reads them while opening. The helpers look through the hub's current armature, so
 * they need an opened hub and follow a replaced armature.
 */
#include "HomeFixture.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Util/NotificationPayload.h"
#include "Sprite/ElementShellUISprite.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

namespace {

using skeleton::EventObject;

class HomeStageTest : public testsupport::HomeFixture {
protected:
    // Looked up anew on each call, because a preview or a hero change replaces the armature and a
    // kept pointer would go stale.
    skeleton::ArmatureDisplay* display() const
    {
        return DragonBoneManager::getInstance()->getDisplay(home->getRoleArmature());
    }
    // Counts direct children of the display only; the tags are how the tests tell one particle
    // from another.
    int childrenTagged(int tag) const
    {
        int count = 0;
        for (engine::Node* child : display()->getChildren()) count += child->getTag() == tag ? 1 : 0;
        return count;
    }
    std::string labelText(const std::string& member)
    {
        return dynamic_cast<engine::Label*>(find("HomeDialog/" + member))->getString();
    }
    // Sound records of another kind are skipped, so the list holds effect names alone, in the
    // order played.
    std::vector<std::string> effectsPlayed() const
    {
        std::vector<std::string> names;
        for (const engine::EventFields& fields : eventsNamed("sound")) {
            if (field(fields, "kind").asString() == "effect") names.push_back(field(fields, "name").asString());
        }
        return names;
    }
};

TEST_F(HomeStageTest, TheNumbersOfTheHeroInUse)
{
    // The label's 80 is 50 + 10 * 3: the attack plus the hero level times the ratio. The bars then
    // stand at 20 percent, as 80 is of 400, and at 50 percent, as 4 is of 8.
    changeInfo("UPDATE \"RoleInfo\" SET \"att\" = 50, \"roleAttRatio\" = 3, \"attackCount\" = 4 WHERE \"id\" = 10001;");
    changePlayer("UPDATE \"UserRole\" SET \"heroLevel\" = 10 WHERE \"id\" = 1;");
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(labelText("damageLabel"), "80");
    EXPECT_EQ(labelText("bulletsLabel"), "4");
    ASSERT_NE(home->getDamageBar(), nullptr);
    EXPECT_FLOAT_EQ(home->getDamageBar()->getPercentage(), 20.0f);
    EXPECT_FLOAT_EQ(home->getShotsBar()->getPercentage(), 50.0f);
}

TEST_F(HomeStageTest, TheSameHeroKeepsItsArmatureUntilAPreview)
{
    ASSERT_NE(openHome(), nullptr);
    skeleton::Armature* first = home->getRoleArmature();
    ASSERT_NE(first, nullptr);
    // Asking for the hero already on stage must not rebuild it, so the pointer stays the same.
    NotificationPayload::post("update_role_layer_animation", 1);
    EXPECT_EQ(home->getRoleArmature(), first) << "the hero already shown";
    // A preview changes what is on stage but not getRoleId, which stays on the owned hero. That is
    // why the next request for row 1 must rebuild the armature although the id has not changed.
    NotificationPayload::post("click_lock_role", 2);
    EXPECT_TRUE(home->isLockRoleShown());
    EXPECT_EQ(home->getRoleId(), 10001) << "the last owned hero shown";
    EXPECT_TRUE(find("HomeDialog/lockNode")->isVisible());
    skeleton::Armature* preview = home->getRoleArmature();
    NotificationPayload::post("update_role_layer_animation", 1);
    EXPECT_NE(home->getRoleArmature(), preview) << "rebuilt after the preview";
    EXPECT_FALSE(home->isLockRoleShown());
    EXPECT_FALSE(find("HomeDialog/lockNode")->isVisible());
    EXPECT_EQ(find("HomeDialog/roleNode")->getChildrenCount(), 1u) << "replaced, never duplicated";
}

struct TipCase {
    const char* name;
    int row;
    std::string tip;  // filled from the info texts in the test
    // Measured from getTipX() and not from where the label stands, so the shifts of cases run one
    // after another in the same hub do not add up.
    float shift;      // from the laid-out x
};

TEST_F(HomeStageTest, ThePreviewTipFollowsTheHerosChannel)
{
    changeInfo("UPDATE \"RoleInfo\" SET \"quality\" = 3 WHERE \"id\" = 10002;");
    // Row 80 is the sample's first festival hero; row 79 a festival hero below the festival rows.
    changePlayer("INSERT INTO \"UserRole\" (\"id\", \"userRoleInfo_id\", \"status\") VALUES (79, 11104, 0);");
    ASSERT_NE(openHome(), nullptr);
    DictionaryDao* texts = DictionaryDao::getInstance();
    const std::vector<TipCase> cases = {
        {"channel 1, quality 3", 2, "1000" + texts->findInfoStringValue("roleTip1"), 0.0f},
        {"channel 6, row 79", 79, texts->findInfoStringValue("comingSoon"), 0.0f},
        {"channel 6, row 80", 80, texts->findInfoStringValue("roleTip6_3"), 0.0f},
        {"channel 2", 3, texts->findInfoStringValue("roleTip2_1"), -30.0f},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationPayload::post("click_lock_role", c.row);
        EXPECT_EQ(labelText("explainLabel"), c.tip);
        EXPECT_FLOAT_EQ(find("HomeDialog/explainLabel")->getPositionX(), home->getTipX() + c.shift);
    }
    // Labels and expected tips come from the same lookup, so a missing text could match as empty
    // on both sides; this rules that out for roleTip1.
    EXPECT_NE(texts->findInfoStringValue("roleTip1"), "") << "the sample holds the texts";
}

TEST_F(HomeStageTest, FrameEventsAddOneParticlePairAndShellsAtTheBone)
{
    ASSERT_NE(openHome(), nullptr);
    ASSERT_NE(display(), nullptr);
    // Fired twice on purpose: the second event must not add another pair, so tags 11 and 12 count
    // one child each.
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "playParticle1035");
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "playParticle1035");
    EXPECT_EQ(childrenTagged(11), 1);
    EXPECT_EQ(childrenTagged(12), 1);
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "removeParticle1035");
    EXPECT_EQ(childrenTagged(11) + childrenTagged(12), 0);

    skeleton::Bone* bone = home->getRoleArmature()->getBone("addBulletBone");
    ASSERT_NE(bone, nullptr) << "the sample skin has the shell bone";
    // The shell's place is the bone's global position doubled, so a bone at (10, 20) would put it
    // at (20, 40) in roleNode. It is worked out before the event, from the pose the handler will
    // read.
    const engine::Vec2 expected = bone->getGlobalPosition() * 2.0f;
    const std::size_t before = BattleService::getInstance()->getElementMoveSprites()->size();
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "addBullet");
    ASSERT_EQ(BattleService::getInstance()->getElementMoveSprites()->size(), before + 1);
    auto* shell = dynamic_cast<ElementShellUISprite*>(BattleService::getInstance()->getElementMoveSprites()->back());
    ASSERT_NE(shell, nullptr);
    EXPECT_FLOAT_EQ(shell->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(shell->getPositionY(), expected.y);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->getParent(), find("HomeDialog/roleNode"));
    // openHome adds the hub at z-order 9999, which puts the shell at 10000.
    EXPECT_EQ(shell->getLocalZOrder(), home->getLocalZOrder() + 1);
}

TEST_F(HomeStageTest, CompletionRemovesEveryParticleTagged100AndIdles)
{
    ASSERT_NE(openHome(), nullptr);
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "playParticle1028");
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "playParticle1023");
    fireSkeletonEvent(display(), EventObject::FRAME_EVENT, "playParticle1020");
    // The three events leave two children tagged 100 and one tagged 90. Removing a single child by
    // tag would leave one of the two behind, so completion has to go on until none is left.
    EXPECT_EQ(childrenTagged(100), 2);
    fireSkeletonEvent(display(), EventObject::COMPLETE);
    EXPECT_EQ(childrenTagged(100), 0) << "every child tagged 100";
    EXPECT_EQ(childrenTagged(90), 1) << "the 1020 particle stays";
    EXPECT_EQ(home->getRoleArmature()->getAnimation()->getLastAnimationName(), "wait_ui_2");
}

TEST_F(HomeStageTest, SoundEventsPlayTheEffectAfterTheirPrefix)
{
    ASSERT_NE(openHome(), nullptr);
    clearRecords();
    fireSkeletonEvent(display(), EventObject::SOUND_EVENT, "gun1");
    EXPECT_TRUE(effectsPlayed().empty()) << "no \"sound_\" in the name";
    // The part after "sound_" is the effect's name, so "sound_gun1" plays "gun1", while the plain
    // "gun1" above is ignored.
    fireSkeletonEvent(display(), EventObject::SOUND_EVENT, "sound_gun1");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"gun1"});
    EXPECT_NE(home->getEffectId(), -1);
}

TEST_F(HomeStageTest, BackgroundsFollowTheChannelWithoutTheFirstSwitch)
{
    ASSERT_NE(openHome(), nullptr);
    auto* upper = dynamic_cast<engine::Sprite*>(find("HomeDialog/bg_5Sprite"));
    auto* lower = dynamic_cast<engine::Sprite*>(find("HomeDialog/bg_2Sprite"));
    // The first change sets the upper sprite but runs no switch timeline, so the lower one still
    // shows channel 1 after 40 frames. From the second change on, the timeline's end brings the
    // lower sprite along.
    NotificationPayload::post("change_home_bg", 3);
    EXPECT_EQ(upper->getTextureName(), "ui_CH/role/role_juesebeijing_3_2.png");
    runFrames(40);
    EXPECT_EQ(lower->getTextureName(), "ui_CH/role/role_juesebeijing_1_2.png") << "no switch timeline the first time";
    NotificationPayload::post("change_home_bg", 4);
    runFrames(40);
    EXPECT_EQ(lower->getTextureName(), "ui_CH/role/role_juesebeijing_4_2.png") << "the switch's end";
    // This post begins the closing. A background change sent after it has no effect, and during
    // the following frames the upper sprite returns to channel 1, which belongs to the hero in
    // use.
    NotificationPayload::post("playAnimation");
    NotificationPayload::post("change_home_bg", 5);
    EXPECT_EQ(upper->getTextureName(), "ui_CH/role/role_juesebeijing_4_2.png") << "ignored while closing";
    runFrames(40);
    EXPECT_EQ(upper->getTextureName(), "ui_CH/role/role_juesebeijing_1_2.png") << "the hero in use's channel";
    EXPECT_FALSE(home->isClick());
}

} // namespace
