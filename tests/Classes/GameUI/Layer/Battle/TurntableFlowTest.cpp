/*
 * Follows a run from the wheel's last spin to whatever comes next: the next level, the settlement
 * screen or the rate prompt. Each test uses up the first spin, posts the notice of a watched video
 * to get one more, spins again and runs frames past the wheel's wait. What happened is read from
 * the recorded screens, flow calls and settings, so the looping tests clear the records at the
 * start of each case.
 */
#include "TurntableFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/Battle/Turntable_2Dialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"

#include "engine/scene/Label.h"

#include <algorithm>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

class TurntableFlowTest : public testsupport::TurntableFixture {
protected:
    // The only spin used on a gold sum, the follow-up's video watched, the reward pop-ups gone.
    void firstSpinThenVideo()
    {
        spinTo(4);
        closeRewardPopUps();
        ASSERT_NE(shown("Turntable_2Dialog"), nullptr);
        // Removing the follow-up and posting its notice by hand stands for a watched video,
        // without a video request.
        shown("Turntable_2Dialog")->removeFromParent();
        postBare("play_video_suc");
    }
    // Counts entries equal to the whole string, argument included, so a call made with true would
    // not be counted.
    int flowCalls(const std::string& call) const
    {
        const std::vector<std::string> flow = runFlow();
        return static_cast<int>(std::count(flow.begin(), flow.end(), call));
    }
    Get_HeroDialog* heroPopUp() const
    {
        // Searched by type because the hero pop-up is shown under the name "GetDialog", which the
        // gold pop-up uses too.
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* popUp = dynamic_cast<Get_HeroDialog*>(child)) return popUp;
        }
        return nullptr;
    }
};

TEST_F(TurntableFlowTest, TheOnlySpinOpensTheFollowUpAndTheVideoSpinGoesOnOnce)
{
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    spinTo(4);
    EXPECT_EQ(screensAdded("Turntable_2Dialog"), 1);
    EXPECT_FALSE(member("rewardControl")->isVisible());
    EXPECT_EQ(wheel->getSpinsLeft(), 0);
    closeRewardPopUps();
    shown("Turntable_2Dialog")->removeFromParent();

    postBare("play_video_suc");
    EXPECT_EQ(wheel->getSpinsLeft(), 1);
    EXPECT_TRUE(member("rewardControl")->isVisible());
    EXPECT_TRUE(wheel->isVideoWatched());
    spinTo(3);
    EXPECT_EQ(screensAdded("Turntable_2Dialog"), 1) << "never a second follow-up";
    EXPECT_EQ(flowCalls("initWithNextCrossMap(false)"), 0);
    // At 60 frames a second 0.75 s is 45 frames, so the wheel is checked at 44, still there, and
    // at 46, gone.
    runFrames(44);
    EXPECT_NE(shown("Turntable_1Dialog"), nullptr) << "the wheel waits 0.75 s";
    runFrames(2);
    EXPECT_EQ(shown("Turntable_1Dialog"), nullptr);
    EXPECT_EQ(flowCalls("initWithNextCrossMap(false)"), 1);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    // A further second shows that the wait does not fire again once the wheel is gone.
    runFrames(60);
    EXPECT_EQ(flowCalls("initWithNextCrossMap(false)"), 1) << "the wheel goes on once";
}

TEST_F(TurntableFlowTest, OtherModesEndTheRunAfterTheVideoSpin)
{
    for (int mode : {GAME_MODE_SAW, GAME_MODE_HEADSHOT, GAME_MODE_BALLOON}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        clearRecords();
        ASSERT_NE(openWheel(mode), nullptr);
        // Values other than zero, so that both the score on the settlement screen and the later
        // reset can be seen.
        battle()->setGameScore(320);
        battle()->setHoldVictory(2);
        firstSpinThenVideo();
        spinTo(2);
        runFrames(46);
        EXPECT_EQ(shown("Turntable_1Dialog"), nullptr);
        engine::Node* end = shown("Settlement_3Dialog");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(dynamic_cast<engine::Label*>(find("Settlement_3Dialog/currentLabel"))->getString(), "320")
            << "initData(1) before the score reset";
        EXPECT_EQ(battle()->getGameScore(), 0);
        EXPECT_EQ(battle()->getHoldVictory(), 0);
        EXPECT_EQ(flowCalls("initWithNextCrossMap(false)"), 0);
        // The settlement screen has to go before the next mode, or shown() could find this one
        // instead of a new one.
        end->removeFromParent();
        closeRewardPopUps();
    }
}

// One row per mix of next mode and second prize. heroStartsTheLevel says who goes on: the hero
// pop-up when it closes, or the wheel itself.
struct NextModeCase {
    const char* name;
    int nextMode;
    bool heroInTheVideoSpin;
    bool heroStartsTheLevel;
};

TEST_F(TurntableFlowTest, AHeroWonInTheVideoSpinBeforeTheBalloonModeStartsTheLevelItself)
{
    // With the other gold heroes out of channel 1, hero 10002 is the one the wheel can offer, so
    // the prize does not depend on a draw.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"getChannel\" = 7 WHERE \"getChannel\" = 1 AND \"id\" <> 10002;");
    const NextModeCase cases[] = {
        {"balloon next, hero after the video", GAME_MODE_BALLOON, true, true},
        {"stage next, hero after the video", 0, true, false},
        {"balloon next, gold after the video", GAME_MODE_BALLOON, false, false},
    };
    for (const NextModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        // An earlier case may have won this hero, and an owned hero would not be offered.
        RoleDao::getInstance()->getUserRoleByRoleId(10002)->setStatus(0); // offered again
        ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
        ASSERT_EQ(wheel->getPrizeHero(), 10002);
        battle()->setNextGameMode(c.nextMode);
        firstSpinThenVideo();
        spinTo(c.heroInTheVideoSpin ? 1 : 2);
        EXPECT_EQ(wheel->isHeroWonAfterVideo(), c.heroInTheVideoSpin);
        Get_HeroDialog* popUp = heroPopUp();
        EXPECT_EQ(popUp != nullptr, c.heroInTheVideoSpin);
        if (popUp) {
            EXPECT_EQ(popUp->getCloseWithNextCross(), c.heroStartsTheLevel);
        }
        runFrames(46);
        EXPECT_EQ(shown("Turntable_1Dialog"), nullptr);
        // Just one of the two may start the level. When the pop-up is marked to do it the wheel
        // must make no call, or the level would start twice.
        EXPECT_EQ(flowCalls("initWithNextCrossMap(false)"), c.heroStartsTheLevel ? 0 : 1);
        closeRewardPopUps();
        // The next mode lives in the shared service, so it is put back for whatever opens after
        // this case.
        battle()->setNextGameMode(0);
    }
}

// The saved settings before the run, and whether the prompt is expected after it.
struct RateCase {
    const char* name;
    int gameLevel, rateLevel, clickRate, rateOpen;
    bool shown;
};

TEST_F(TurntableFlowTest, TheRatePromptComesEveryTenLevelsAtMostFiveTimes)
{
    // Each prompt adds 1 to rateOpen and 10 to rateLevel. In "fifth time" level 30 is above 25
    // with four prompts counted, so the prompt comes and leaves 5 and 35; the next row starts from
    // five and gets none.
    const RateCase cases[] = {
        {"first time", 5, 0, 0, 0, true},        {"fifth time", 30, 25, 0, 4, true},
        {"after five", 30, 25, 0, 5, false},     {"already rated", 30, 25, 1, 0, false},
        {"not ten levels on", 25, 25, 0, 1, false},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        setSetting("gameLevel", c.gameLevel);
        setSetting("rateLevel", c.rateLevel);
        setSetting("clickRate", c.clickRate);
        setSetting("rateOpen", c.rateOpen);
        ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
        firstSpinThenVideo();
        spinTo(3);
        runFrames(46);
        ASSERT_EQ(shown("Turntable_1Dialog"), nullptr);
        EXPECT_EQ(screensAdded("ScoreDialog"), c.shown ? 1 : 0);
        EXPECT_EQ(setting("rateOpen"), c.rateOpen + (c.shown ? 1 : 0));
        EXPECT_EQ(setting("rateLevel"), c.rateLevel + (c.shown ? 10 : 0));
        // Removing a child changes the scene's list, so the loop walks a copy. The game layer
        // stays, as the next case opens its wheel over it.
        for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end())) {
            if (child->getName() != "GameLayer" && dynamic_cast<CCBBase*>(child)) child->removeFromParent();
        }
    }
}

} // namespace
