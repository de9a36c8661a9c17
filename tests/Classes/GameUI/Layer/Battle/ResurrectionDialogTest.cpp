/*
 * Plays the revival offer that follows a missed shot through its endings: the count runs out, a
 * video revives the hero, or the player declines. Time is driven by frames of half a second, so
 * the ten-second count can be placed exactly. The battle's answer is read from the recorded flow
 * calls, and the next screen is looked up by its name in the scene. Tests that need a video to
 * stay open call videosWait() before the tap and report its outcome later.
 */
#include "RunEndFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/ResurrectionDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "support/game/TestRoleDouble.h"

#include "engine/base/Log.h"
#include "platform/AndroidLog.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"

#include <algorithm>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

class ResurrectionDialogTest : public testsupport::RunEndFixture {
protected:
    // Opened as the hero's miss does; borrowed.
    ResurrectionDialog* openOffer()
    {
        offer = ResurrectionDialog::createInstance();
        EXPECT_NE(offer, nullptr);
        if (!offer) return nullptr;
        // shown() and the "ResurrectionDialog/..." paths find the dialog by this name, so it is
        // set before the node joins the scene.
        offer->setName("ResurrectionDialog");
        SceneManager::getInstance()->addNodeToScene("ResurrectionDialog", offer);
        return offer;
    }
    // Matches the whole text of a recorded call, brackets and argument included, so "relive" alone
    // would not find "relive(1)".
    bool flowHas(const std::string& call) const
    {
        const std::vector<std::string> calls = runFlow();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Calls the handler on the dialog itself, past the layout and anything lying over the button.
    // The dialog must still be alive.
    void tap(void (ResurrectionDialog::*handler)(engine::Ref*, engine::Control::EventType),
             engine::Control::EventType event = engine::Control::EventType::TOUCH_UP_INSIDE)
    {
        (offer->*handler)(nullptr, event);
    }

    // Neither retained nor cleared when the dialog closes, so the tests use it only while the
    // dialog is still in the scene.
    ResurrectionDialog* offer = nullptr;
};

TEST_F(ResurrectionDialogTest, CountsTenSecondsAndRunsOutOnTheFirstFramePast)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    // Score and hold start away from 0 so that the reset at the end of the run can be seen.
    battle()->setGameScore(320);
    battle()->setHoldVictory(2);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(ResurrectionDialog::ccbMembers().emptyMembers(offer).empty());
    EXPECT_TRUE(android.lines().empty());
    ASSERT_NE(offer->getCountdownTimer(), nullptr);
    EXPECT_EQ(offer->getCountdownTimer()->getLocalZOrder(), ResurrectionDialog::kRingZOrder);
    EXPECT_EQ(offer->getCountdownTimer()->getScaleX(), -1.0f);

    // Ten frames of 0.5 s make 5 s, half of the ten.
    runFrames(10, 0.5f);
    EXPECT_FLOAT_EQ(offer->getCountdownTimer()->getPercentage(), 50.0f) << "5 s";
    runFrames(10, 0.5f);
    EXPECT_NE(shown("ResurrectionDialog"), nullptr) << "10.0 s is not yet past";
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    // The 21st frame brings 10.5 s. At exactly 10.0 s the offer was still open, so the count ends
    // only once the limit is passed.
    runFrames(1, 0.5f);
    EXPECT_EQ(shown("ResurrectionDialog"), nullptr);
    auto* end = dynamic_cast<Settlement_3Dialog*>(shown("Settlement_3Dialog"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getSettleType(), 1);
    EXPECT_EQ(battle()->getGameScore(), 0);
    EXPECT_EQ(battle()->getHoldVictory(), 0);
    EXPECT_FALSE(flowHas("noticeEnemyAttack()")) << "the target does not shoot on a time-out";
    // Another 15 s, longer than a whole count, would bring up a second run-end screen if the
    // closed offer still ticked.
    runFrames(30, 0.5f);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1) << "nothing acts later";
}

TEST_F(ResurrectionDialogTest, WheelSpinsEarnedOpenTheWheelAndKeepTheScore)
{
    // One earned spin is enough to send the time-out to the wheel instead of the run-end screen,
    // and the score of 320 is not cleared on that way.
    battle()->setBossReward(1);
    battle()->setGameScore(320);
    ASSERT_NE(openOffer(), nullptr);
    runFrames(21, 0.5f);
    engine::Node* wheel = shown("Turntable_1Dialog");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getTag(), RunEndScreens::kWheelTag);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    EXPECT_EQ(battle()->getGameScore(), 320);
}

// A game mode and the analytics ids a watched video has to send in it, in sending order.
struct VideoCase {
    int mode;
    std::vector<int> ids;
};

class ResurrectionDialogVideoTest : public ResurrectionDialogTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ResurrectionDialogVideoTest, AWatchedVideoRevivesTheBattleAndReportsTheMode)
{
    battle()->setGameMode(GetParam().mode);
    ASSERT_NE(openOffer(), nullptr);
    tap(&ResurrectionDialog::onContinue, engine::Control::EventType::TOUCH_DOWN);
    EXPECT_EQ(hostCallCount("showAD"), 0) << "touch-down does nothing";
    // No videosWait() here, so the video succeeds within the press and the revival can be checked
    // without running frames.
    EXPECT_TRUE(press("ResurrectionDialog/onContinue"));
    // The whole list is compared, so an extra, missing or reordered id fails the case.
    EXPECT_EQ(analyticsIds(), GetParam().ids);
    EXPECT_EQ(runFlow(), std::vector<std::string>{"relive(1)"});
    EXPECT_EQ(shown("ResurrectionDialog"), nullptr);
}

// The first three ids are the same in each mode. Modes 1 to 3 add one of their own, which does not
// rise with the mode: 2 sends 40010 and 3 sends 40009. Mode 4 adds none.
INSTANTIATE_TEST_SUITE_P(Modes, ResurrectionDialogVideoTest,
                         ::testing::Values(VideoCase{1, {20000, 20002, 62000, 40008}},
                                           VideoCase{2, {20000, 20002, 62000, 40010}},
                                           VideoCase{3, {20000, 20002, 62000, 40009}},
                                           VideoCase{4, {20000, 20002, 62000}}));

TEST_F(ResurrectionDialogTest, APendingVideoHoldsTheCountAndAFailureLetsItRunOut)
{
    videosWait();
    ASSERT_NE(openOffer(), nullptr);
    // Four frames put the count at 2.0 s before the video is asked for.
    runFrames(4, 0.5f);
    EXPECT_TRUE(press("ResurrectionDialog/onContinue"));
    EXPECT_TRUE(offer->isVideoPending());
    // These 15 s would run the offer out if the count went on behind the video.
    runFrames(30, 0.5f);
    EXPECT_FLOAT_EQ(offer->getElapsed(), 2.0f) << "the count stands still";
    tap(&ResurrectionDialog::onNothanks);
    EXPECT_NE(shown("ResurrectionDialog"), nullptr) << "no decline while the video is pending";
    EXPECT_FALSE(flowHas("noticeEnemyAttack()"));

    videoFails();
    EXPECT_EQ(screensAdded("PromptDialog"), 1) << "videoFail";
    EXPECT_TRUE(sentAnalytics(20001));
    EXPECT_FALSE(offer->isVideoPending());
    // The count resumes from 2.0 s: 17 * 0.5 s more takes it to 10.5 s and past the limit.
    runFrames(17, 0.5f);
    EXPECT_EQ(shown("ResurrectionDialog"), nullptr) << "it counted on and ran out";
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1);
}

TEST_F(ResurrectionDialogTest, DecliningLetsTheTargetShootAndALateSuccessChangesNothing)
{
    videosWait();
    ASSERT_NE(openOffer(), nullptr);
    tap(&ResurrectionDialog::onContinue);
    // A pending video blocks the decline, so it has to fail before the player can turn the offer
    // down.
    videoFails();
    // Drops what the failed video recorded, so that the flow below holds the decline alone.
    clearRecords();
    tap(&ResurrectionDialog::onNothanks); // the toast lies over the button
    EXPECT_EQ(runFlow(), std::vector<std::string>{"noticeEnemyAttack()"});
    EXPECT_EQ(shown("ResurrectionDialog"), nullptr);
    videoSucceeds();
    EXPECT_EQ(runFlow(), std::vector<std::string>{"noticeEnemyAttack()"}) << "no revival after the decline";
    EXPECT_FALSE(sentAnalytics(62000));
}

TEST_F(ResurrectionDialogTest, ALateSuccessAfterTheTimeOutOnlyLogs)
{
    videosWait();
    ASSERT_NE(openOffer(), nullptr);
    tap(&ResurrectionDialog::onContinue);
    videoFails();
    // 21 * 0.5 s is 10.5 s, enough to close the offer before the late success arrives.
    runFrames(21, 0.5f);
    ASSERT_EQ(shown("ResurrectionDialog"), nullptr);
    clearRecords();
    // A success report with no request of its own runs nothing.
    videoSucceeds();
    EXPECT_TRUE(runFlow().empty());
}

// The hero lies in its dead pose, dressed in its level-up skin when its row chose that line.
TEST_F(ResurrectionDialogTest, TheHeroLiesInItsDeadPose)
{
    struct SkinCase {
        int chooseHero;
        const char* skin; // the skeleton data the head's display comes from
    };
    registerDoubles();
    initBattle(1, 1);
    RoleInfo* row = RoleDao::getInstance()->getRoleInfoById(10001);
    ASSERT_NE(row, nullptr);
    hero()->setRoleInfo(row);
    // Only choice 2 takes the level-up skin; 0 and 1 both keep the base one.
    for (const SkinCase& c : {SkinCase{0, "hero_101"}, SkinCase{1, "hero_101"}, SkinCase{2, "hero_101_up"}}) {
        SCOPED_TRACE(c.chooseHero);
        // The choice is stored before the offer opens, because the pose is already dressed when
        // openOffer() returns.
        RoleDao::getInstance()->getUserRoleByRoleId(10001)->setChooseHero(c.chooseHero);
        ASSERT_NE(openOffer(), nullptr);
        skeleton::Armature* pose = offer->getHeroArmature();
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->getAnimation()->getLastAnimationName(), "dead_ui_1");
        EXPECT_EQ(find("ResurrectionDialog/roleNode")->getChildrenCount(), 1u);
        ASSERT_NE(pose->getSlot("tou01"), nullptr);
        EXPECT_EQ(pose->getSlot("tou01")->getDisplay()->dataName, c.skin);
        // The offer is taken down before the next round, so that the path to "roleNode" cannot
        // lead into the previous dialog.
        offer->removeFromParent();
        runFrames(1);
    }
}

} // namespace
