/*
 * Checks the pop-up for a newly reached rank: what it shows, and that its gold is paid once, plain
 * by the claim or doubled by a video. The tests open it with an amount and a rank, press a
 * control, then compare the wallet with the reports sent to the host. Video results arrive through
 * the native entry points that the Java side calls, and frames are run after them before the
 * outcome is read. The last test reaches the pop-up through the honor check instead of opening it
 * directly.
 */
#include "ProgressScreensFixture.h"

#include "GameUI/Layer/other/LevelupDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/UiService.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <jni.h>

extern "C" {
// Native methods looked up by Java under these exact unmangled names, hence the C linkage.
// Declaring them here lets a test play the host's part and call them directly.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass);
}

namespace {

// JNI signature of a method that takes an int and a String and returns nothing. supplyResult()
// needs it together with the method's name.
const char* const kShowAd = "(ILjava/lang/String;)V";

class LevelupDialogTest : public testsupport::ProgressScreensFixture {
protected:
    // Opening and filling are separate steps. When open() fails, initData() is skipped and the
    // null is returned for the caller's ASSERT.
    LevelupDialog* openLevelup(int gold, int rank)
    {
        dialog = open<LevelupDialog>("LevelupDialog");
        if (dialog) dialog->initData(gold, rank);
        return dialog;
    }
    // The gold reported as gained from the honor rank ("onEvent" source 4).
    std::vector<std::string> goldReported() const
    {
        std::vector<std::string> amounts;
        for (const platform::HostCall& call : host.callsTo("onEvent")) {
            // Source and the third argument must both match before the second, the amount, is
            // kept. Keeping every match in order lets a test see a double payment as two entries.
            if (call.arguments.at(0).asInt() == LevelupDialog::kGoldSource && call.arguments.at(2).asInt() == 2)
                amounts.push_back(call.arguments.at(1).asString());
        }
        return amounts;
    }
    std::string analyticsText(int id) const
    {
        for (const testsupport::AnalyticsRecord& record : analytics()) {
            if (record.id == id) return record.text;
        }
        return "<none>";
    }
    // Null stands in for the environment and the class.
    static void videoSucceeds()
    {
        Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    }

    LevelupDialog* dialog = nullptr;
};

// One rank passed in, followed by the texts, icon, name position and analytics text it must
// produce.
struct RankCase {
    int rank;
    const char* name;
    const char* level;
    const char* icon;
    float nameX;
    const char* reported;
};

TEST_F(LevelupDialogTest, ShowsTheRankReachedAndTheGold)
{
    // Ranks outside 1 to 19 are pulled to the nearest end, and the report carries the corrected
    // rank: 25 is reported as 19 and 0 as 1. The top rank has no numeral, so its name moves from
    // -18 to 0.
    for (const RankCase& c : {RankCase{4, "Soldier", "I", "honor_2.png", -18.0f, "id,4,,"},
                              RankCase{19, "Legend", "", "honor_7.png", 0.0f, "id,19,,"},
                              RankCase{25, "Legend", "", "honor_7.png", 0.0f, "id,19,,"},
                              RankCase{0, "Recruit", "I", "honor_1.png", -18.0f, "id,1,,"}}) {
        SCOPED_TRACE(c.rank);
        // Without this, analyticsText() would go on finding the first pass's "id,4,," in the later
        // ones.
        clearRecords();
        ASSERT_NE(openLevelup(300, c.rank), nullptr);
        EXPECT_EQ(text("LevelupDialog/goldLabel"), "300");
        EXPECT_EQ(text("LevelupDialog/name_1Label"), c.name);
        EXPECT_EQ(text("LevelupDialog/level_1Label"), c.level);
        EXPECT_FLOAT_EQ(find("LevelupDialog/name_1Label")->getPositionX(), c.nameX);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("LevelupDialog/levelSprite"))->getSpriteFrameName(), c.icon);
        EXPECT_EQ(analyticsText(40017), c.reported);
        // Takes the pop-up away so that the next pass finds its nodes by name in the new one.
        dialog->removeFromParent();
    }
}

TEST_F(LevelupDialogTest, TheClaimPaysTheGoldOnceFromTheHonorRank)
{
    setSetting("moneyNum", 1000);
    ASSERT_NE(openLevelup(300, 4), nullptr);
    // The claim closes the dialog, and its parent is read afterwards, so an extra reference is
    // held until then.
    dialog->retain();
    EXPECT_TRUE(press("LevelupDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), 1300);
    EXPECT_EQ(goldShown(), std::vector<std::string>{"+300"});
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    EXPECT_EQ(goldReported(), std::vector<std::string>{"300"});
    EXPECT_EQ(postsNamed("update_ui").size(), 2u) << "the reward pop-up's and the dialog's own";
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(LevelupDialogTest, TheVideoPaysDoubleAndNamesItsPlaceAndScreen)
{
    setSetting("moneyNum", 1000);
    ASSERT_NE(openLevelup(300, 4), nullptr);
    EXPECT_TRUE(press("LevelupDialog/onVideo")) << "a host without videos pays at once";
    // 1000 + 2 x 300. The report below is a single "600", not two entries of "300".
    EXPECT_EQ(setting("moneyNum"), 1600);
    EXPECT_EQ(goldReported(), std::vector<std::string>{"600"});
    EXPECT_EQ(analyticsText(91002), "PlayVideo,HonorLevelupDialog,,");
    EXPECT_EQ(analyticsText(20000), "type,4,placeID,HomeDialog");
    EXPECT_EQ(analyticsText(20002), "PlayVideo,HonorLevelupDialog,,");
    EXPECT_EQ(shown<LevelupDialog>(), nullptr);
}

TEST_F(LevelupDialogTest, NothingElseActsWhileTheVideoIsPendingAndItPaysOnce)
{
    // With showAD supplied, the host counts as able to play videos, and the payment waits for a
    // result instead of coming within the press.
    host.supplyResult("showAD", kShowAd);
    setSetting("moneyNum", 1000);
    ASSERT_NE(openLevelup(300, 4), nullptr);
    EXPECT_TRUE(press("LevelupDialog/onVideo"));
    EXPECT_TRUE(dialog->isVideoPending());
    // Both controls are tried while the result is outstanding: the claim must not pay and the
    // second video press must not ask the host again.
    EXPECT_TRUE(press("LevelupDialog/onClaim"));
    EXPECT_TRUE(press("LevelupDialog/onVideo"));
    EXPECT_EQ(setting("moneyNum"), 1000) << "the claim waits for the video";
    EXPECT_EQ(hostCallCount("showAD"), 1);
    videoSucceeds();
    // The result is given frames to take effect before the wallet is checked.
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), 1600);
    EXPECT_EQ(goldReported(), std::vector<std::string>{"600"});
    EXPECT_EQ(shown<LevelupDialog>(), nullptr);
}

TEST_F(LevelupDialogTest, AFailedVideoKeepsThePopUpAndThePlainClaim)
{
    host.supplyResult("showAD", kShowAd);
    setSetting("moneyNum", 1000);
    ASSERT_NE(openLevelup(300, 4), nullptr);
    EXPECT_TRUE(press("LevelupDialog/onVideo"));
    Java_com_dolvek_service_JniService_playVideoFail(nullptr, nullptr);
    runFrames(1);
    // The pending mark has to be lifted on failure, otherwise the plain claim at the end would
    // stay blocked.
    EXPECT_FALSE(dialog->isVideoPending());
    EXPECT_NE(shown<PromptDialog>(), nullptr) << "videoFail";
    EXPECT_EQ(analyticsText(20001), "PlayVideo,HonorLevelupDialog,,");
    EXPECT_EQ(setting("moneyNum"), 1000);
    shown<PromptDialog>()->removeFromParent(); // the toast would take the tap
    EXPECT_TRUE(press("LevelupDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), 1300);
}

TEST_F(LevelupDialogTest, AVideoResultAfterThePopUpClosedPaysNothing)
{
    host.supplyResult("showAD", kShowAd);
    setSetting("moneyNum", 1000);
    ASSERT_NE(openLevelup(300, 4), nullptr);
    EXPECT_TRUE(press("LevelupDialog/onVideo"));
    // No reference is held here, so `dialog` must not be used after this point; the checks read
    // the wallet and the gold shown instead.
    dialog->removeFromParent();
    runFrames(2);
    videoSucceeds();
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), 1000);
    EXPECT_TRUE(goldShown().empty());
}

TEST_F(LevelupDialogTest, TheHonorCheckShowsItWithTheSummedReward)
{
    // The link is what lets the service's honor check bring up this dialog, so it is installed
    // before the check runs.
    LevelupDialog::installUiServiceLink();
    answerRemoteConfig("B");
    UiService* ui = UiService::getInstance();
    // Replaces the service's sources of mode and score, so the check sees mode 1 with 8500 points
    // without a battle being played.
    ui->links().gameMode = [] { return 1; };
    ui->links().gameScore = [] { return 8500; };
    ui->init();
    ui->checkHonorScore();
    auto* shownDialog = shown<LevelupDialog>();
    ASSERT_NE(shownDialog, nullptr);
    EXPECT_EQ(shownDialog->getLocalZOrder(), 30000);
    // 8500 passes mode 1's thresholds 1999, 4999 and 7999 but not 11999, so the player goes from
    // rank 1 to rank 4 in one check, and the gold of the three ranks passed is added up.
    EXPECT_EQ(shownDialog->getGold(), 50 + 100 + 150) << "ranks 1, 2 and 3 left behind";
    EXPECT_EQ(text("LevelupDialog/name_1Label"), "Soldier");
    EXPECT_EQ(setting("honorLevel1"), 4);
}

} // namespace
