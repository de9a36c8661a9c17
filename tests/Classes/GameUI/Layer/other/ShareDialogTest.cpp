/*
 * Follows a share from the tap to the reward: the card is captured, the host is asked some frames
 * later, and its answer arrives through JniService. The fixture stands in for the host and notes
 * what the screen looked like when it was asked. Tests then answer with success or failure and
 * check the gold, the day's share count, the lock and whether the dialog is still open. The
 * network time decides which day a share counts for, so it is set before the dialog opens.
 */
#include "support/game/ScreenKit.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <fstream>
#include <iterator>

namespace {

// One int followed by three strings, returning nothing. The strings therefore sit at argument
// positions 1 to 3.
const char* const kShareSignature = "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const long long kKnownTime = 1546344000; // 2019-01-01 12:00 UTC
// The day's share count is stored under the date itself, with no leading zeros in month or day.
const char* const kTodayKey = "2019/1/1";

class ShareDialogTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        // Runs at the moment the host is asked, which is the one time the close button's state
        // matters. It uses the node without a check, so the dialog must still be open then.
        host.supply("share", kShareSignature, [this](const platform::HostCall& call) {
            closeShownAtShare.push_back(find("ShareDialog/closeControl")->isVisible());
            shareTexts = call.arguments.at(1).asString() + "|" + call.arguments.at(2).asString() + "|" +
                         call.arguments.at(3).asString();
            return platform::HostResult::answered();
        });
    }

    ShareDialog* openShare()
    {
        dialog = open<ShareDialog>("ShareDialog");
        return dialog;
    }
    // Taps "onShare" and runs frames until the host is asked; the frames it took.
    int shareAndWait()
    {
        // Counting from the present number of calls lets the same helper serve a second share in
        // one test.
        const int before = hostCallCount("share");
        EXPECT_TRUE(press("ShareDialog/onShare"));
        int frames = 0;
        // The limit of 60 ends the wait when the host is never asked; the tests expect 18.
        while (hostCallCount("share") == before && frames < 60) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }
    void answer(bool success)
    {
        if (success) {
            // A success gets one frame to take effect before the test looks at it; a failure is
            // checked straight away.
            JniService::getInstance()->nativeShareSuccess();
            runFrames(1);
        } else {
            JniService::getInstance()->nativeShareFail();
        }
    }
    bool isOpen() const { return ScreenPath::find("ShareDialog").node != nullptr; }
    std::string label(const std::string& member)
    {
        auto* text = dynamic_cast<engine::Label*>(find("ShareDialog/" + member));
        return text ? text->getString() : "";
    }

    ShareDialog* dialog = nullptr;
    std::vector<bool> closeShownAtShare;
    std::string shareTexts;
};

TEST_F(ShareDialogTest, ShowsTheStageTheBestScoreAndTheHeroInUse)
{
    setSetting("gameLevel", 7);
    setSetting("bestScoreMode1", 321);
    ASSERT_NE(openShare(), nullptr);
    EXPECT_EQ(ShareDialog::ccbMembers().emptyMembers(dialog), std::vector<std::string>{});
    EXPECT_EQ(label("levelLabel"), "Level 7");
    EXPECT_EQ(label("scoreLabel"), "321");
    EXPECT_EQ(dialog->getRewardGold(), 100);
    ASSERT_NE(dialog->getHero(), nullptr);
    // The hero is an armature, so its place and scale are read from the display node that the
    // manager keeps for it.
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(dialog->getHero());
    EXPECT_EQ(display->getParent(), find("ShareDialog/roleNode"));
    EXPECT_FLOAT_EQ(display->getScaleX(), 2.0f);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(dialog->getHero()), DragonBoneManager::CLOCK_ROLE);
    EXPECT_EQ(dialog->getHero()->getAnimation()->getLastAnimationName(), "wait_ui_3");
}

TEST_F(ShareDialogTest, TheCardIsCapturedWithoutTheCloseButtonAndTheHostAskedEighteenFramesLater)
{
    setNetworkTime(kKnownTime);
    ASSERT_NE(openShare(), nullptr);
    clearRecords();
    ASSERT_TRUE(press("ShareDialog/onShare"));
    EXPECT_FALSE(find("ShareDialog/closeControl")->isVisible());
    EXPECT_TRUE(dialog->isClick());
    ASSERT_TRUE(sentAnalytics(23100));
    // The test runs no frames of its own between the press and this read, so the picture has to be
    // on disk when the press returns.
    std::ifstream png(engine::FileUtils::getInstance()->getWritablePath() + "MyCurScene.png", std::ios::binary);
    ASSERT_TRUE(png.good());
    std::string header(8, '\0');
    png.read(&header[0], 8);
    // The eight bytes that open every PNG file; the length is given so that the comparison covers
    // exactly those.
    EXPECT_EQ(header, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(press("ShareDialog/onShare")) << "the second tap meets the lock";
    int frames = 0;
    while (hostCallCount("share") == 0 && frames < 60) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(hostCallCount("share"), 1);
    // A single entry, true: the button hidden for the capture is back by the time the host is
    // asked.
    EXPECT_EQ(closeShownAtShare, std::vector<bool>{true});
    EXPECT_EQ(shareTexts, "share title|share content|share url");
}

struct ResultCase {
    const char* name;
    bool dateKnown;
    int countBefore;
    int gold;           // gold paid
    int countAfter;     // -1: the key is not written
    bool limitToast;
};

class ShareResultTest : public ShareDialogTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ShareResultTest, ASuccessPaysTheDaysFirstShareCountsItAndCloses)
{
    const ResultCase& c = GetParam();
    setNetworkTime(c.dateKnown ? kKnownTime : 0);
    // With a count of 0 nothing is written, so the first share of the day starts without a key.
    if (c.countBefore) setSetting(kTodayKey, c.countBefore);
    const int gold = setting("moneyNum");
    ASSERT_NE(openShare(), nullptr);
    shareAndWait();
    // From here on the records hold only what the host's answer causes.
    clearRecords();
    answer(true);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(setting("moneyNum"), gold + c.gold);
    EXPECT_EQ(screensAdded("GetDialog"), c.gold ? 1 : 0);
    EXPECT_EQ(screensAdded("PromptDialog"), c.limitToast ? 1 : 0);
    EXPECT_EQ(sentAnalytics(23101), c.countAfter >= 0);
    // A value of 0 could also be a missing key, so the writes themselves are searched to tell "not
    // written" from "written".
    bool keyWritten = false;
    for (const auto& written : settingsWritten()) keyWritten = keyWritten || written.key == kTodayKey;
    EXPECT_EQ(keyWritten, c.countAfter >= 0);
    if (c.countAfter >= 0) {
        EXPECT_EQ(setting(kTodayKey), c.countAfter);
    }
}

// The first share pays 100 and counts 1; the second pays nothing, counts 2 and shows the limit
// toast; without a date nothing is paid or counted, but the dialog still closes.
INSTANTIATE_TEST_SUITE_P(Share, ShareResultTest,
                         ::testing::Values(ResultCase{"first", true, 0, 100, 1, false},
                                           ResultCase{"second", true, 1, 0, 2, true},
                                           ResultCase{"noDate", false, 0, 0, -1, false}),
                         [](const ::testing::TestParamInfo<ResultCase>& test) { return std::string(test.param.name); });

TEST_F(ShareDialogTest, AFailureKeepsTheDialogAndASecondShareWorks)
{
    setNetworkTime(kKnownTime);
    ASSERT_NE(openShare(), nullptr);
    shareAndWait();
    answer(false);
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(dialog->isClick());
    EXPECT_EQ(setting(kTodayKey), 0);
    // The failure released the lock, so the second share runs its full course and takes the same
    // 18 frames.
    EXPECT_EQ(shareAndWait(), 18);
    EXPECT_EQ(hostCallCount("share"), 2);
    answer(true);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(setting(kTodayKey), 1);
}

TEST_F(ShareDialogTest, ASuccessAfterTheDialogClosedStillPaysAndCounts)
{
    setNetworkTime(kKnownTime);
    const int gold = setting("moneyNum");
    ASSERT_NE(openShare(), nullptr);
    shareAndWait();
    ASSERT_TRUE(press("ShareDialog/onClose")) << "the close button is back while the host shares";
    EXPECT_FALSE(isOpen());
    // Lets frames pass with the dialog gone, so the payment below cannot rely on it.
    runFrames(2);
    answer(true);
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_EQ(setting(kTodayKey), 1);
    EXPECT_TRUE(sentAnalytics(23101));
}

} // namespace
