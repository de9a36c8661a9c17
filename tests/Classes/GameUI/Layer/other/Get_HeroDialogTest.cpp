/*
 * Checks the pop-up that grants a hero and offers to use it at once. A grant stores the hero,
 * builds its armature, plays the sound and sends the analytics event; the buttons then close the
 * dialog, and only the use button changes the battle's hero. A separate flag decides whether
 * closing also rebuilds the battle. The last test covers the network loading pop-up, which is
 * reached through the UI service.
 */
#include "PopupFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/LoadingDialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"

namespace {

using Get_HeroDialogTest = testsupport::PopupFixture;

const int kShopHero = 10206; // row 3, not owned in the sample
const int kShopHeroRow = 3;

// Callers use the result without a null check, so the hero passed must have a row.
UserRole* storedRow(int heroId)
{
    return RoleDao::getInstance()->getUserRoleByRoleId(heroId);
}

// Counts by type, because the button test adds the dialog under the name "GetDialog".
int heroDialogsShown(engine::Scene* scene)
{
    int count = 0;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<Get_HeroDialog*>(child)) ++count;
    }
    return count;
}

// The game level during the grant and the hero level it must store.
struct LevelCase {
    int gameLevel;
    int heroLevel;
};

class HeroLevelTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(HeroLevelTest, EarlyGameLevelsGrantAStrongerHero)
{
    // Set before the grant, which picks the hero's level from it.
    BattleService::getInstance()->setGameLevel(GetParam().gameLevel);
    Get_HeroDialog* dialog = Get_HeroDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    dialog->getRole(kShopHero);
    EXPECT_EQ(dialog->getRoleId(), kShopHero);
    ASSERT_NE(dialog->getHeroArmature(), nullptr);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(dialog->getHeroArmature()),
              DragonBoneManager::CLOCK_ROLE);
    EXPECT_EQ(storedRow(kShopHero)->getStatus(), 1);
    EXPECT_EQ(storedRow(kShopHero)->getLevel(), GetParam().heroLevel);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_reward_2"});
    EXPECT_EQ(analytics("onEventNew", 15000), 1);
}

// Game levels 8 and 9 lie on either side of the limit: up to 8 the hero starts at level 10, from 9
// on at level 1.
INSTANTIATE_TEST_SUITE_P(Levels, HeroLevelTest,
                         ::testing::Values(LevelCase{1, 10}, LevelCase{8, 10}, LevelCase{9, 1}, LevelCase{40, 1}));

TEST_F(Get_HeroDialogTest, GlowSwitchesToItsSecondAnimationAfterOneSecond)
{
    Get_HeroDialog* dialog = Get_HeroDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    // At this game level getRole would store hero level 10, so the level 1 below shows that the
    // holiday grant ignores it.
    BattleService::getInstance()->setGameLevel(3);
    dialog->getHolidayRole(kShopHero);
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tlGet_Hero_Halloween");
    EXPECT_EQ(storedRow(kShopHero)->getLevel(), 1) << "the holiday hero starts at level 1 whatever the game level";
    skeleton::Armature* glow = dialog->getGlowArmature();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getName(), "huode_3");
    SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 10001);
    // One second is 60 frames, counted from when the dialog joins the scene: after 59 the first
    // animation is still the last one started, and the next frame switches it.
    runFrames(59);
    EXPECT_EQ(glow->getAnimation()->getLastAnimationName(), "wait_1");
    runFrames(1);
    EXPECT_EQ(glow->getAnimation()->getLastAnimationName(), "wait_2");
}

TEST_F(Get_HeroDialogTest, LoadingClearsTheUseFrameInsetsAndTheFlags)
{
    Get_HeroDialog* dialog = Get_HeroDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getUseSprite(), nullptr);
    EXPECT_TRUE(dialog->getUseSprite()->getCapInsets().equals(engine::Rect(0, 0, 0, 0)));
    // Loading alone builds no hero; the armature comes with a grant.
    EXPECT_EQ(dialog->getHeroArmature(), nullptr);
    EXPECT_FALSE(dialog->getCloseWithNextCross());
}

TEST_F(Get_HeroDialogTest, HeroWithoutTableRowIsLoggedOnceAndNothingIsGranted)
{
    Get_HeroDialog* dialog = Get_HeroDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    // Both grants use the same dialog, and each pass has its own capture, so one line is expected
    // from each call.
    for (void (Get_HeroDialog::*grant)(int) : {&Get_HeroDialog::getRole, &Get_HeroDialog::getHolidayRole}) {
        engine::LogCapture log;
        (dialog->*grant)(99999);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("no hero 99999 in RoleInfo, nothing is granted"));
    }
    // The id stays 0, as the failed grants stop before recording the hero.
    EXPECT_EQ(dialog->getRoleId(), 0);
    EXPECT_EQ(dialog->getRoleNode()->getChildrenCount(), 0u);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(analytics("onEventNew", 15000), 0);
}

// The last two fields are independent: the button alone decides whether the hero changes, and the
// flag alone whether the battle is rebuilt.
struct CloseCase {
    const char* name;
    void (Get_HeroDialog::*button)(engine::Ref*, engine::Control::EventType);
    bool closeWithNextCross;
    bool heroChanges;
};

class HeroButtonTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HeroButtonTest, ClosesAndRebuildsOnlyWhenAskedTo)
{
    RoleBaseSprite* oldHero = startHeroBattle();
    ASSERT_NE(oldHero, nullptr);
    // Starting the battle has already recorded a build, so the later check uses the difference.
    const size_t builtBefore = eventsNamed("battle_init").size();
    Get_HeroDialog* dialog = Get_HeroDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    dialog->getRole(kShopHero);
    dialog->setCloseWithNextCross(GetParam().closeWithNextCross);
    SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    runFrames(1);

    ASSERT_EQ(heroDialogsShown(scene()), 1);
    (dialog->*GetParam().button)(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // Checked without running a frame, so the dialog must leave the scene inside the button's
    // handler.
    EXPECT_EQ(heroDialogsShown(scene()), 0);
    EXPECT_EQ(eventsNamed("battle_init").size() - builtBefore, GetParam().closeWithNextCross ? 1u : 0u);
    // Asked from the service again, since changing the hero or rebuilding the battle can replace
    // the one fetched at the start.
    RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    ASSERT_NE(hero, nullptr);
    const int expected = GetParam().heroChanges ? kShopHero : 10001;
    EXPECT_EQ(hero->getRoleInfo()->getId(), expected);
    EXPECT_EQ(RoleDao::getInstance()->getUsedRoleId(), expected);
    EXPECT_EQ(hero->getParent() != nullptr, true) << "the hero stands on the map";
    using Payload = std::pair<std::string, int>;
    // Both posts carry the hero's row number, 3, and not its id, 10206, and the animation post
    // must come first. Refusing the hero posts nothing.
    const std::vector<Payload> expectedPosts =
        GetParam().heroChanges
            ? std::vector<Payload>{{"update_role_layer_animation", kShopHeroRow}, {"update_role_layer", kShopHeroRow}}
            : std::vector<Payload>{};
    EXPECT_EQ(payloads(), expectedPosts);
    // Gives anything still scheduled a chance to run after the dialog has gone.
    runFrames(2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HeroButtonTest,
                         ::testing::Values(CloseCase{"UseWithNextCross", &Get_HeroDialog::onUse, true, true},
                                           CloseCase{"Use", &Get_HeroDialog::onUse, false, true},
                                           CloseCase{"NothanksWithNextCross", &Get_HeroDialog::onNothanks, true, false},
                                           CloseCase{"Nothanks", &Get_HeroDialog::onNothanks, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Get_HeroDialogTest, NetworkWaitShowsTheLoadingPopUpAtItsTag)
{
    // Installed before the call so that the service can show this pop-up.
    LoadingDialog::installUiServiceLink();
    UiService::getInstance()->showNetLoadingDialog();
    engine::Node* shown = scene()->getChildByTag(10086);
    ASSERT_NE(dynamic_cast<LoadingDialog*>(shown), nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 30000);
    // Hiding must remove the pop-up at once; no frame runs before the next check.
    UiService::getInstance()->hideNetLoadingDialog();
    EXPECT_EQ(scene()->getChildByTag(10086), nullptr);
}

} // namespace
