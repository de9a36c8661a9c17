// The launch connects the hero rules, the battle and the UI-side state service to the
// achievements, the production rooms and the seven-day event: the entries they call reach the
// player's rows.

#include "Classes/Service/Game/BattleServiceFixture.h"

#include "AppDelegate.h"
#include "Dao/AchievementDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Model/UserClub.h"
#include "Model/UserMarvel.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/UiService.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// Runs the launch's own connection step on top of the battle fixture, so these tests use the real
// entries where the hero tests put in recorders.
class ServiceHooksTest : public testsupport::BattleServiceFixture {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        AppLifecycleServices::gameDefaults().connectServices();
    }

    // Takes the first achievement row of the type. A missing row gives -1, which keeps it apart
    // from a row with progress 0.
    static int progressOfType(int type)
    {
        ModelList* rows = AchievementDao::getInstance()->getUserAchievementByType(type);
        return rows && !rows->empty() ? static_cast<UserAchievement*>(rows->at(0))->getProgress() : -1;
    }
};

TEST_F(ServiceHooksTest, ALaunchFillsEveryEntry)
{
    const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    // This only shows that each entry holds something to call. Where the calls lead is checked in
    // the tests below.
    EXPECT_TRUE(hooks.checkAchievement);
    EXPECT_TRUE(hooks.checkGoogleAchievement);
    EXPECT_TRUE(hooks.checkTask);
    EXPECT_TRUE(hooks.openUserMarvel);
    EXPECT_TRUE(UiService::getInstance()->links().openClubDao);
    EXPECT_TRUE(UiService::getInstance()->links().checkClubPush);
}

TEST_F(ServiceHooksTest, AddingAHeroMovesTheOwnedHeroesAchievementToTheOwnedCount)
{
    // The sample already owns one hero, so progress starts at 1. It then follows the number of
    // owned heroes, 2 and 3, although the hook itself is given only a type and a flag.
    EXPECT_EQ(progressOfType(EM_ACHIEVEMENT_OWNED_HEROES), 1);
    RoleDao::getInstance()->addRole(10002, 1);
    EXPECT_EQ(progressOfType(EM_ACHIEVEMENT_OWNED_HEROES), 2);
    RoleDao::getInstance()->addRole(10206, 1);
    EXPECT_EQ(progressOfType(EM_ACHIEVEMENT_OWNED_HEROES), 3);
}

TEST_F(ServiceHooksTest, AStageTearDownWithOnlyHeadShotsAdvancesItsAchievement)
{
    initBattle(GAME_MODE_STAGE, 2);
    // The test plays nothing between start and tear-down, so the advance comes from the tear-down
    // itself.
    BattleService::getInstance()->destroy(false);
    EXPECT_EQ(progressOfType(EM_ACHIEVEMENT_ALL_HEAD_SHOT_LEVEL), 1);
    // The tear-down commits what was queued.
    EXPECT_EQ(storedInt("SELECT \"progress\" FROM \"UserAchievement\" WHERE \"achievement_id\" = 91"), 1);
}

TEST_F(ServiceHooksTest, TheRebuildAboveLevelThirtyReachesThePlatformAchievement)
{
    // Calls the entry directly with 30, which is enough to unlock once on the host.
    RoleDao::achievementHooks().checkGoogleAchievement(3, 30);
    ASSERT_EQ(host.callsTo("unlockAchievement").size(), 1u);
    // One owned hero is below the threshold of 10, so the number of unlock calls has to stay at 1.
    RoleDao::getInstance()->checkGoogleRole(); // one hero owned, threshold 10
    EXPECT_EQ(host.callsTo("unlockAchievement").size(), 1u);
}

TEST_F(ServiceHooksTest, TaskReportsReachTheOpenEventDays)
{
    const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    // A report for a closed day is lost, not kept for later: after opening, one more report gives
    // 1 and not 2.
    hooks.checkTask(1);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(1)->getTask1Progress(), 0);
    hooks.openUserMarvel(1);
    hooks.checkTask(1);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(1)->getTask1Progress(), 1);
}

TEST_F(ServiceHooksTest, TheFirstScreenOpensTheFirstEventDayWithTheBattle)
{
    registerDoubles();
    copySampleFolder("res/ui_CH");
    engine::Scene* first = engine::Scene::create();
    first->addChild(LoadingLayer::createInstance());
    engine::Director::getInstance()->runWithScene(first);
    // Stops one frame before the change: the day is still closed after 299 frames and open after
    // the 300th. Only day 1 is opened, and day 2 stays closed.
    runFrames(299);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(1)->getMarvelRewardOpen(), 0);
    runFrames(1);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(1)->getMarvelRewardOpen(), 1);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(2)->getMarvelRewardOpen(), 0);
}

TEST_F(ServiceHooksTest, TheUiServiceStartMakesTheRooms)
{
    // Looking for rooms does not create them; the five rows appear only once init has run.
    EXPECT_EQ(service()->findAll(UserClub::CLAZZ)->size(), 0u);
    UiService::getInstance()->init();
    EXPECT_EQ(service()->findAll(UserClub::CLAZZ)->size(), 5u);
}

} // namespace
