/*
 * Checks a reward pop-up whose grant calls store the reward and prepare the display in one step. A
 * test creates the dialog, calls a grant, then compares the label, timeline, sound, posts and
 * stored values. Storing does not depend on showing: the dialog is added to the scene only where
 * the glow or the removal at the timeline's end is examined. Restarting the process before a read
 * proves that a value was saved and not just held in memory. Grants that behave alike share one
 * parameterized body.
 */
#include "PopupFixture.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/UserRole.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/SpriteFrame.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "platform/AndroidLog.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

using GetDialogTest = testsupport::PopupFixture;

const int kPiecesHero = 10602; // channel 5, owned at 5 pieces
const int kShopHero = 10206;   // channel 2, row 3

// Reads the stored amount, not a label, so it shows what was credited whatever the pop-up
// displays.
int money()
{
    return DictionaryDao::getInstance()->findIntValue("moneyNum");
}

// The armature whose display is the only child of `node`, or null.
skeleton::Armature* onlyArmature(engine::Node* node)
{
    // Having several children gives null just as having none does, so an armature added twice also
    // fails the caller's check.
    if (!node || node->getChildrenCount() != 1) return nullptr;
    auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(node->getChildren().at(0));
    return display ? display->getArmature() : nullptr;
}

// The member pointer lets one test body run both gold grants; notifications is the number of
// "update_ui" posts expected from the grant.
struct GoldCase {
    const char* name;
    void (GetDialog::*grant)(int);
    int notifications;
};

class GetGoldTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GetGoldTest, ShowsTheAmountAndCreditsAtOnce)
{
    // The starting gold comes from the sample data, so the checks compare with this value and not
    // with a fixed sum.
    const int before = money();
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    (dialog->*GetParam().grant)(100);
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "+100");
    EXPECT_EQ(money(), before + 100) << "credited before the pop-up is shown";
    // One write is expected, and it holds the new total, not the 100 that was added.
    EXPECT_EQ(immediateWrites("moneyNum"), std::vector<std::string>{std::to_string(before + 100)});
    EXPECT_EQ(posted("update_ui"), GetParam().notifications);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_reward_1"});
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tlGet_gold");

    // The credit, label and sound were checked before this call; the glow is looked up once the
    // dialog is on the scene.
    SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    skeleton::Armature* glow = onlyArmature(dialog->getFlashNode());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getName(), "huode_1");
    EXPECT_EQ(dialog->getFlashNode()->getChildren().at(0)->getLocalZOrder(), 99);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(glow), DragonBoneManager::CLOCK_UI);
    // The 1.5 s timeline takes 90 frames at 60 a second: after 89 the dialog must still be there,
    // and the next frame removes it.
    runFrames(89);
    EXPECT_EQ(dialog->getParent(), scene());
    runFrames(1);
    // Only the scene is asked now, because the removed dialog may already be destroyed.
    EXPECT_EQ(scene()->getChildrenCount(), 0u) << "removed when its timeline ended";
}

// Both grants credit the same amount, but getGoldBling posts no "update_ui", so observers of that
// post do not learn of the gold from it.
INSTANTIATE_TEST_SUITE_P(Grants, GetGoldTest,
                         ::testing::Values(GoldCase{"getGold", &GetDialog::getGold, 1},
                                           GoldCase{"getGoldBling", &GetDialog::getGoldBling, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// Pieces granted, pieces found in the row afterwards, and the ownership status that results.
struct PiecesCase {
    int pieces;
    int stored;
    int status;
};

class GetRoleDebrisTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<PiecesCase> {};

TEST_P(GetRoleDebrisTest, AddsThePiecesOneAtATime)
{
    // Registers a frame under the name built from the hero's id, so the sprite has something to
    // find; the picture itself does not matter.
    auto* frame = engine::SpriteFrame::create("armature/movebg.png", engine::Rect(0, 0, 16, 16));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "game_suipian_10602.png");
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    dialog->getRoleDebris(kPiecesHero, GetParam().pieces);
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "+" + std::to_string(GetParam().pieces));
    EXPECT_EQ(dialog->getGoldSprite()->getSpriteFrameName(), "game_suipian_10602.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_reward_1"});
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tlGet_gold");
    // Makes the row below come from saved data. The dialog is not touched after this point.
    restartProcess();
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(kPiecesHero);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getVideoNum(), GetParam().stored);
    EXPECT_EQ(row->getStatus(), GetParam().status);
}

// Three pieces stay below the hero's price of 5 and leave it unowned, while 5 reach it and set the
// status to 1. Zero and negative counts store nothing.
INSTANTIATE_TEST_SUITE_P(Pieces, GetRoleDebrisTest,
                         ::testing::Values(PiecesCase{3, 3, 0}, PiecesCase{0, 0, 0}, PiecesCase{-2, 0, 0},
                                           PiecesCase{5, 5, 1}));

// This currency lives in the "yuanbaoNum" setting and has its own timeline, but it shares the
// label and the sound with the gold grants.
TEST_F(GetDialogTest, ZongziRaisesTheFestivalCurrency)
{
    const int before = DictionaryDao::getInstance()->findIntValue("yuanbaoNum");
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    dialog->getZongzi(7);
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "+7");
    EXPECT_EQ(immediateWrites("yuanbaoNum"), std::vector<std::string>{std::to_string(before + 7)});
    EXPECT_EQ(posted("update_ui"), 1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_reward_1"});
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tlGet_zongzi");
}

TEST_F(GetDialogTest, CreditStandsWithoutThePopUpBeingShown)
{
    const int before = money();
    // The dialog is neither added to the scene nor retained, so draining the pool lets it go. The
    // 40 gold must already be stored by then.
    GetDialog::createInstance()->getGold(40);
    drainPool();
    restartProcess();
    EXPECT_EQ(money(), before + 40);
}

// Level is the value expected in the hero's row after the grant; the shown hero and the ownership
// are the same for both.
struct HeroGrantCase {
    const char* name;
    void (GetDialog::*grant)(int);
    int level;
};

class GetRoleTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<HeroGrantCase> {};

TEST_P(GetRoleTest, ShowsTheHeroAndOwnsIt)
{
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    (dialog->*GetParam().grant)(kShopHero);
    // The hero is built by the grant itself, so it can be checked before the dialog is on the
    // scene.
    skeleton::Armature* hero = onlyArmature(dialog->getRoleNode());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getName(), "hero_101");
    EXPECT_FLOAT_EQ(dialog->getRoleNode()->getChildren().at(0)->getScale(), 1.5f);
    EXPECT_EQ(dialog->getRoleNode()->getChildren().at(0)->getLocalZOrder(), 100);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(hero), DragonBoneManager::CLOCK_ROLE);
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tlGet_role");
    EXPECT_EQ(posted("update_ui"), 1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_reward_2"});
    // The grant picks the glow here, and it appears below as "huode_2" at order 100, where the
    // gold grants use "huode_1" at 99.
    EXPECT_EQ(dialog->getGlowKind(), GetDialog::kGlowHero);

    SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    skeleton::Armature* glow = onlyArmature(dialog->getFlashNode());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getName(), "huode_2");
    EXPECT_EQ(dialog->getFlashNode()->getChildren().at(0)->getLocalZOrder(), 100);

    // Ownership and level are read from saved data, so a grant that changed only the loaded row
    // would fail.
    restartProcess();
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(kShopHero);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getStatus(), 1);
    EXPECT_EQ(row->getLevel(), GetParam().level);
}

// Both make the hero owned, but getGuideRole leaves the level at 0 where getRole stores 1.
INSTANTIATE_TEST_SUITE_P(Grants, GetRoleTest,
                         ::testing::Values(HeroGrantCase{"getRole", &GetDialog::getRole, 1},
                                           HeroGrantCase{"getGuideRole", &GetDialog::getGuideRole, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GetDialogTest, HeroWithoutTableRowIsLoggedOnceAndNothingIsGranted)
{
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    // Creating the dialog may itself write settings, so the check compares counts instead of
    // expecting none.
    const size_t settingsBefore = eventsNamed("setting").size();
    // Starts capturing after the dialog is built, which limits the single expected line to the
    // grant.
    engine::LogCapture log;
    dialog->getRole(99999);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no hero 99999 in RoleInfo, nothing is granted")) << log.lines()[0];
    EXPECT_EQ(dialog->getRoleNode()->getChildrenCount(), 0u);
    EXPECT_EQ(posted("update_ui"), 0);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(eventsNamed("setting").size(), settingsBefore);
}

// One layout member of the wrong type must not stop the rest. The layout also has no goldSprite,
// so the pieces grant runs with neither label nor sprite.
TEST_F(GetDialogTest, WrongKindMemberIsReportedAndItsStepSkipped)
{
    // The amount is laid out as a sprite: the label cannot be bound.
    writeLayout("GetDialog", R"({
  "rootClass": "GetDialog",
  "timelines": [{"name": "tlGet_gold", "duration": 1.5}],
  "root": {"type": "layer", "children": [
    {"type": "node", "member": "flashNode"},
    {"type": "sprite", "member": "goldLabel"}
  ]}
})");
    platform::AndroidLogCapture android;
    const int before = money();
    GetDialog* dialog = GetDialog::createInstance();
    ASSERT_NE(dialog, nullptr) << "the load goes on";
    ASSERT_EQ(android.lines().size(), 1u);
    // Finding the text at position 0 means the line starts with it. The prefix stops before the
    // source line number, so edits to the dialog do not break the test.
    EXPECT_EQ(android.lines()[0].text.rfind("jni/../../Classes/GameUI/Layer/other/GetDialog.cpp function:"
                                            "onAssignCCBMemberVariable line:",
                                            0),
              0u)
        << android.lines()[0].text;
    EXPECT_EQ(dialog->getGoldLabel(), nullptr);
    dialog->getGold(25);
    dialog->getRoleDebris(kPiecesHero, 1);
    EXPECT_EQ(money(), before + 25) << "the other steps ran";
    SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    EXPECT_EQ(dialog->getFlashNode()->getChildrenCount(), 1u);
    // The written layout gives the timeline 1.5 s, which is 90 frames, so the dialog still removes
    // itself without its label.
    runFrames(90);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

} // namespace
