/*
 * Tests the screen offered once the wheel's only spin is used, where the player watches a video
 * for another spin or declines. Each case opens a wheel, spends its spin and takes the follow-up
 * the wheel itself put up, then presses a button and looks at both screens. A watched video
 * reaches the wheel as a posted "play_video_suc" notice, and a decline as "turntable_close". The
 * records are cleared once the follow-up is up, so the counts leave out the opening spin.
 */
#include "TurntableFixture.h"

#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/Battle/Turntable_2Dialog.h"
#include "Service/Game/BattleService.h"

#include "engine/scene/Label.h"

#include <algorithm>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The follow-up over a wheel whose only spin is used, as the wheel shows it.
class Turntable_2DialogTest : public testsupport::TurntableFixture {
protected:
    Turntable_2Dialog* openFollowUp(int mode)
    {
        // ASSERT cannot be used in a method that returns a value, so a failed opening is handed on
        // as null for the caller to assert.
        if (!openWheel(mode)) return nullptr;
        spinTo(4);
        closeRewardPopUps();
        followUp = dynamic_cast<Turntable_2Dialog*>(shown("Turntable_2Dialog"));
        EXPECT_NE(followUp, nullptr);
        clearRecords();
        return followUp;
    }
    std::vector<int> idsAfterTheVideo() const
    {
        std::vector<int> ids = analyticsIds();
        // The id sent with the request is the same in every mode, so it is dropped and the cases
        // list just what the video adds.
        ids.erase(std::remove(ids.begin(), ids.end(), 20000), ids.end()); // the ask itself
        return ids;
    }

    Turntable_2Dialog* followUp = nullptr;
};

// A mode and the reports expected after the video, in the order they are sent; the saw and
// headshot modes put one of their own before the shared 20002.
struct VideoCase {
    int mode;
    std::vector<int> ids;
};

TEST_F(Turntable_2DialogTest, AWatchedVideoGivesTheWheelOneSpin)
{
    for (const VideoCase& c : {VideoCase{GAME_MODE_STAGE, {20002}}, VideoCase{GAME_MODE_SAW, {40020, 20002}},
                               VideoCase{GAME_MODE_HEADSHOT, {40014, 20002}}, VideoCase{GAME_MODE_BALLOON, {20002}}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ASSERT_NE(openFollowUp(c.mode), nullptr);
        // The service outlives each case, so the mark is cleared first and the 1 below must come
        // from this press.
        battle()->setClickCrossVideo(0);
        EXPECT_TRUE(press("Turntable_2Dialog/onVideo"));
        EXPECT_EQ(battle()->getClickCrossVideo(), 1);
        EXPECT_EQ(shown("Turntable_2Dialog"), nullptr);
        EXPECT_EQ(postsNamed("play_video_suc").size(), 1u);
        EXPECT_EQ(idsAfterTheVideo(), c.ids);
        EXPECT_EQ(wheel->getSpinsLeft(), 1);
        EXPECT_TRUE(member("rewardControl")->isVisible());
        wheel->removeFromParent();
    }
}

TEST_F(Turntable_2DialogTest, AFailedVideoLeavesBothScreens)
{
    ASSERT_NE(openFollowUp(GAME_MODE_STAGE), nullptr);
    // Makes the platform's ad call throw, so the request fails and no success notice is posted.
    host.supplyThrowing("showAD", "(ILjava/lang/String;)V");
    EXPECT_TRUE(press("Turntable_2Dialog/onVideo"));
    EXPECT_EQ(shown("Turntable_2Dialog"), followUp);
    EXPECT_EQ(shown("Turntable_1Dialog"), wheel);
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_TRUE(sentAnalytics(20001));
    EXPECT_TRUE(postsNamed("play_video_suc").empty());
    EXPECT_EQ(wheel->getSpinsLeft(), 0);
    EXPECT_FALSE(followUp->isVideoPending()) << "the player may try again";
}

TEST_F(Turntable_2DialogTest, WhileTheVideoIsPendingNeitherButtonActs)
{
    ASSERT_NE(openFollowUp(GAME_MODE_SAW), nullptr);
    // Holds the video's answer back until videoSucceeds(), which keeps the request open while the
    // buttons are tried.
    videosWait();
    followUp->onVideo(senderButton(), touchUpInside());
    followUp->onVideo(senderButton(), touchUpInside());
    EXPECT_EQ(hostCallCount("showAD"), 1) << "one request at a time";
    followUp->onNothanks(senderButton(), touchUpInside());
    // Well past the 0.1 s a decline takes, so one that was accepted by mistake would show by now.
    runFrames(20);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    EXPECT_EQ(shown("Turntable_1Dialog"), wheel);
    videoSucceeds();
    EXPECT_EQ(shown("Turntable_2Dialog"), nullptr);
    EXPECT_EQ(wheel->getSpinsLeft(), 1);
}

// nextLevel separates the stage mode, which goes on to the next level, from the others, which end
// at the settlement screen.
struct DeclineCase {
    int mode;
    bool nextLevel;
};

TEST_F(Turntable_2DialogTest, DecliningGoesOnOnceAndTakesTheWheelOff)
{
    for (const DeclineCase& c : {DeclineCase{GAME_MODE_STAGE, true}, DeclineCase{GAME_MODE_SAW, false},
                                 DeclineCase{GAME_MODE_HEADSHOT, false}, DeclineCase{GAME_MODE_BALLOON, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ASSERT_NE(openFollowUp(c.mode), nullptr);
        battle()->setGameScore(240);
        EXPECT_TRUE(press("Turntable_2Dialog/onNothanks"));
        // The second press comes while the follow-up still waits out its delay, the one time a
        // double tap could decline twice.
        EXPECT_TRUE(press("Turntable_2Dialog/onNothanks"));
        // 0.1 s is 6 frames at 60 a second: after 5 the screen is still up, after 7 it is gone.
        runFrames(5);
        EXPECT_EQ(shown("Turntable_2Dialog"), followUp) << "0.1 s later";
        runFrames(2);
        EXPECT_EQ(shown("Turntable_2Dialog"), nullptr);
        EXPECT_EQ(scene()->getChildByTag(RunEndScreens::kWheelTag), nullptr);
        EXPECT_EQ(postsNamed("turntable_close").size(), 1u);
        const std::vector<std::string> flow = runFlow();
        EXPECT_EQ(std::count(flow.begin(), flow.end(), "initWithNextCrossMap(false)"), c.nextLevel ? 1 : 0);
        EXPECT_EQ(screensAdded("Settlement_3Dialog"), c.nextLevel ? 0 : 1);
        if (!c.nextLevel) {
            EXPECT_EQ(dynamic_cast<engine::Label*>(find("Settlement_3Dialog/currentLabel"))->getString(), "240")
                << "initData(1) before the score reset";
            EXPECT_EQ(battle()->getGameScore(), 0);
            shown("Settlement_3Dialog")->removeFromParent();
        }
        // Another half second gives a second decline time to act; the notice must still have been
        // posted once.
        runFrames(30);
        EXPECT_EQ(postsNamed("turntable_close").size(), 1u) << "a decline tapped twice acts once";
    }
}

} // namespace
