/*
 * Drives the victory banner from outside: battle results and settings are put in place, the banner
 * is opened and tapped by path, and its labels, the settings and the recorded calls are read back.
 * A share takes three steps: the button press, the JNI success callback called directly, and a
 * wait of about a second before the gold arrives. The frames run after the callback are therefore
 * part of the check. Gold and the dated share counter live in settings, which the banner and the
 * run-end card both work on.
 */
#include "RunEndFixture.h"

#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/VictoryDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "platform/AndroidLog.h"

#include <jni.h>

#include <vector>

extern "C" {
// Declared by hand so that a test can play the Java side and report a finished share. With C
// linkage the linker matches the name alone, so a change to the parameters has to be repeated
// here.
void Java_com_dolvek_service_JniService_shareVideoSuccess(JNIEnv*, jclass);
}

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// Noon UTC on 5 March 2024, in seconds. At midday the date is the same under a time zone offset of
// less than twelve hours, which keeps the "2024/3/5_shareVideo" key stable.
const long long k2024March5 = 1709640000;

class VictoryDialogTest : public testsupport::RunEndFixture {
protected:
    std::string text(const std::string& member) const
    {
        auto* label = dynamic_cast<engine::Label*>(ScreenPath::find("VictoryDialog/" + member).node);
        return label ? label->getString() : "<none>";
    }
    void takeToastsAway()
    {
        // Toasts are gathered first and removed afterwards, because removing a child changes the
        // list the first loop walks over.
        std::vector<engine::Node*> toasts;
        for (engine::Node* child : scene()->getChildren()) {
            if (dynamic_cast<PromptDialog*>(child)) toasts.push_back(child);
        }
        for (engine::Node* toast : toasts) toast->removeFromParent();
    }
};

TEST_F(VictoryDialogTest, ShowsTheLevelAndKeepsTheBestThenClosesAfterItsTimeline)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    battle()->setGameMode(1);
    battle()->setGameLevel(5);
    battle()->setGameScore(300);
    battle()->setGoldGet(7);
    battle()->setNanguaNum(2);
    // The stored best is above the score of 300, so opening the banner must not overwrite it.
    setSetting("bestScoreMode1", 900);
    VictoryDialog* banner = open<VictoryDialog>("VictoryDialog");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(VictoryDialog::ccbMembers().emptyMembers(banner).empty());
    EXPECT_TRUE(android.lines().empty());
    EXPECT_EQ(text("levelLabel"), "Level 5");
    EXPECT_EQ(text("currentLabel"), "300");
    EXPECT_EQ(text("goldLabel"), "+7");
    EXPECT_EQ(text("pumpkinLabel"), "+2");
    EXPECT_EQ(setting("bestScoreMode1"), 900) << "a lower score leaves the best";
    EXPECT_EQ(hostCallCount("stopReCorder"), 1);
    // More than three seconds at sixty frames a second, enough for the timeline to run out and
    // close the banner.
    runFrames(200);
    EXPECT_EQ(shown("VictoryDialog"), nullptr) << "closed by \"tlVictory\"";
}

TEST_F(VictoryDialogTest, AShareThatSucceedsAfterTheBannerClosedStillPays)
{
    setNetworkTime(k2024March5);
    battle()->setGameScore(950);
    battle()->setGameMode(1);
    VictoryDialog* banner = open<VictoryDialog>("VictoryDialog");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(setting("bestScoreMode1"), 950);
    const int money = setting("moneyNum");
    EXPECT_TRUE(press("VictoryDialog/onVideo"));
    EXPECT_TRUE(sentAnalytics(40030));
    // The banner goes before the callback arrives, so the payment cannot depend on the dialog
    // still being on screen.
    banner->removeFromParent();
    Java_com_dolvek_service_JniService_shareVideoSuccess(nullptr, nullptr);
    runFrames(70);
    EXPECT_EQ(setting("moneyNum"), money + 35);
    EXPECT_EQ(setting("2024/3/5_shareVideo"), 1);
    EXPECT_TRUE(sentAnalytics(40021));
}

TEST_F(VictoryDialogTest, ThreeSharesADayArePaidAcrossBothScreens)
{
    setNetworkTime(k2024March5);
    // Two shares are already on the day's counter, which makes the one below the third, the last
    // that pays.
    setSetting("2024/3/5_shareVideo", 2);
    VictoryDialog* banner = open<VictoryDialog>("VictoryDialog");
    ASSERT_NE(banner, nullptr);
    const int money = setting("moneyNum");
    EXPECT_TRUE(press("VictoryDialog/onVideo"));
    Java_com_dolvek_service_JniService_shareVideoSuccess(nullptr, nullptr);
    runFrames(70);
    EXPECT_EQ(setting("moneyNum"), money + 35) << "the third";
    EXPECT_EQ(setting("2024/3/5_shareVideo"), 3);
}

// The day's three paid shares are counted across the banner and the run-end card: a banner that
// closes within the second after its share still pays, the card pays the next two, and a fourth
// share that day only shows the toast.
TEST_F(VictoryDialogTest, TheDaysThreePaidSharesSpanTheBannerAndTheRunEndCard)
{
    setNetworkTime(k2024March5);
    const int money = setting("moneyNum");
    // Shares on `button`, then takes the toast and the gold pop-up off again (they would take the
    // next tap).
    const auto share = [this](const std::string& button) {
        EXPECT_TRUE(press(button));
        Java_com_dolvek_service_JniService_shareVideoSuccess(nullptr, nullptr);
        runFrames(70);
        takeToastsAway();
        closeRewardPopUps();
    };
    VictoryDialog* banner = open<VictoryDialog>("VictoryDialog");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(press("VictoryDialog/onVideo"));
    Java_com_dolvek_service_JniService_shareVideoSuccess(nullptr, nullptr);
    // Half a second: the payment is still pending when the banner is removed. The 40 frames
    // further down bring the total to 70 and cross the one-second mark.
    runFrames(30);
    banner->removeFromParent();
    EXPECT_EQ(setting("moneyNum"), money) << "not before the second";
    runFrames(40);
    EXPECT_EQ(setting("moneyNum"), money + 35) << "the banner closed within the second";
    takeToastsAway();
    closeRewardPopUps();

    RunEndScreens::openSettlement(false);
    ASSERT_NE(shown("Settlement_3Dialog"), nullptr);
    struct CardShare {
        int paidSoFar;
        int counted;
    };
    // The banner's share has paid 35 and counted 1. The card then reaches 2 x 35 = 70 at count 2
    // and 3 x 35 = 105 at count 3; the fourth share leaves 105 but still raises the counter to 4.
    for (const CardShare& c : {CardShare{70, 2}, CardShare{105, 3}, CardShare{105, 4}}) {
        SCOPED_TRACE(c.counted);
        // Records from the round before are dropped, otherwise the toasts would add up and the
        // count of one would fail.
        clearRecords();
        share("Settlement_3Dialog/onShareVideo");
        EXPECT_EQ(setting("moneyNum"), money + c.paidSoFar);
        EXPECT_EQ(setting("2024/3/5_shareVideo"), c.counted);
        EXPECT_EQ(screensAdded("PromptDialog"), 1) << "shareSuccessTip";
    }
}

} // namespace
