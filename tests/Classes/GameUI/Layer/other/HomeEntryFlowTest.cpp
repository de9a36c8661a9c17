/*
 * Checks which screens the hub opens by itself once its entry timeline ends, and what that leaves
 * in the settings. Each test stores its settings first, with a level or network time where the
 * case needs one, then opens the hub and runs finishEntry, whose frames let the chain play out.
 * Results are read from the recorded screens and posts, from the scene's children or from the
 * settings. The table varies time away, level and unlock flags; the single tests cover the
 * notices' arguments, a finished calendar and the limit of the day count.
 */
#include "HomeFixture.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "Service/Game/BattleService.h"

#include <ostream>

namespace {

const long long kNow = 1546300800 + 12 * 3600; // 2019-01-01 12:00 UTC

struct EntryCase {
    const char* name;
    long long now;       // network seconds, 0 unknown
    int offlineCount;    // the previous launch's last second
    int level;
    int unLockMode2;
    int unLockMode3;
    std::vector<std::string> screens; // added in this order (the first gold gift and festival screen are off)
    int reloads;                      // "reload_challenge" posts
    int marvelDay;                    // "marvelDailyCount" afterwards
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryTable : public testsupport::HomeFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTable, TheChainOpensWhatTheDayAndTheLevelCallFor)
{
    const EntryCase& c = GetParam();
    setSetting("SignInFirst2", 1);
    setSetting("SignInFirst3", 1);
    setSetting("gameLevel", c.level);
    setSetting("unLockMode2", c.unLockMode2);
    setSetting("unLockMode3", c.unLockMode3);
    // openHome copies the stored level only while the battle's level is 0, so both are set here
    // and cannot disagree, whatever level the service held before.
    BattleService::getInstance()->setGameLevel(c.level);
    setNetworkTime(c.now);
    setOfflineCount(c.offlineCount);
    ASSERT_NE(openHome(), nullptr);
    // Drops what opening the hub recorded, so the lists below hold just what the entry chain did.
    clearRecords();
    finishEntry();
    std::vector<std::string> added;
    // Order and repeats count in this comparison: at level 36 the same notice name has to appear
    // twice, between the daily screen and the festival reward.
    for (const testsupport::ScreenRecord& screen : screens()) {
        if (screen.added) added.push_back(screen.name);
    }
    EXPECT_EQ(added, c.screens);
    EXPECT_EQ(static_cast<int>(postsNamed("reload_challenge").size()), c.reloads);
    EXPECT_EQ(setting("marvelDailyCount"), c.marvelDay);
    EXPECT_TRUE(BattleService::getInstance()->getOffLineReward()) << "the launch's chance is spent";
}

// Rows come in pairs around a limit: 3600 seconds away still opens DailyDialog, 3601 opens
// Time_RewardDialog in its place. Level 35 with mode 2 already unlocked gives no notice, while 36
// with both flags at 0 gives two. The row names become test name suffixes, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTable,
    ::testing::Values(
        EntryCase{"FirstStartAtLevel1", kNow, kNow, 1, 0, 0, {"Zongzi_RewardDialog"}, 0, 1},
        EntryCase{"Offline3600", kNow, static_cast<int>(kNow - 3600), 2, 0, 0,
                  {"DailyDialog", "Zongzi_RewardDialog"}, 0, 1},
        EntryCase{"Offline3601", kNow, static_cast<int>(kNow - 3601), 2, 0, 0,
                  {"Time_RewardDialog", "Zongzi_RewardDialog"}, 0, 1},
        EntryCase{"TimeUnknown", 0, 0, 2, 0, 0, {}, 0, 0},
        // Between the time reply and the first tick the offline count is 0: no time away yet.
        EntryCase{"ReplyBeforeTheFirstTick", kNow, 0, 2, 0, 0, {"DailyDialog", "Zongzi_RewardDialog"}, 0, 1},
        EntryCase{"Level36BothNotices", kNow, kNow, 36, 0, 0,
                  {"DailyDialog", "Explain_HeroDialog", "Explain_HeroDialog", "Zongzi_RewardDialog"}, 2, 1},
        EntryCase{"Level20NoNotice", kNow, kNow, 20, 0, 0, {"DailyDialog", "Zongzi_RewardDialog"}, 0, 1},
        EntryCase{"Level35NoModeThreeNotice", kNow, kNow, 35, 1, 0, {"DailyDialog", "Zongzi_RewardDialog"}, 0, 1}),
    [](const ::testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

using HomeEntryTest = testsupport::HomeFixture;

TEST_F(HomeEntryTest, BothNoticesOpenModeTwoFirstAndSetTheirFlags)
{
    setSetting("SignInFirst2", 1);
    setSetting("SignInFirst3", 1);
    setSetting("gameLevel", 36);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(home->isClick()) << "the notices' buttons clear the lock";
    finishEntry();
    std::vector<std::string> calls;
    // Both notices carry the same name, so a lookup by name could not tell them apart; their first
    // recorded call shows the text and the mode number each was given.
    for (engine::Node* child : scene()->getChildren()) {
        auto* notice = dynamic_cast<PlaceholderDialog*>(child);
        if (notice && notice->getName() == "Explain_HeroDialog") calls.push_back(notice->getCalls().front());
    }
    DictionaryDao* texts = DictionaryDao::getInstance();
    EXPECT_EQ(calls, (std::vector<std::string>{"initData(" + texts->findInfoStringValue("unlockMode2Text") + ", 2)",
                                               "initData(" + texts->findInfoStringValue("unlockMode3Text") + ", 3)"}));
    EXPECT_EQ(setting("unLockMode2"), 1);
    EXPECT_EQ(setting("unLockMode3"), 1);
    EXPECT_TRUE(sentAnalytics(40003));
    EXPECT_TRUE(sentAnalytics(40004));
}

TEST_F(HomeEntryTest, AFinishedCalendarStillStampsTheDayAndTheFirstGiftAndFestivalOpen)
{
    // SignInFirst2 and SignInFirst3 stay unset here, unlike in the other tests, which is what lets
    // GoldDialog and ZongziDialog open.
    setSetting("gameLevel", 2);
    setSetting("dailyCount", 1000);
    BattleService::getInstance()->setGameLevel(2);
    setNetworkTime(kNow);
    setOfflineCount(static_cast<int>(kNow));
    ASSERT_NE(openHome(), nullptr);
    clearRecords();
    finishEntry();
    EXPECT_EQ(screensAdded("DailyDialog"), 0);
    EXPECT_NE(DictionaryDao::getInstance()->findStringValue("SignIn"), "") << "the gate stamped the day";
    EXPECT_EQ(screensAdded("GoldDialog"), 1);
    EXPECT_EQ(screensAdded("ZongziDialog"), 1);
    EXPECT_EQ(screensAdded("Zongzi_RewardDialog"), 0) << "the festival gate was closed by the first screen";
}

TEST_F(HomeEntryTest, TheSevenDayCountStopsAtSeven)
{
    setSetting("SignInFirst2", 1);
    setSetting("SignInFirst3", 1);
    // With a known time the table's rows go from 0 to 1, so a count starting at 7 would become 8
    // if the limit did not hold.
    setSetting("marvelDailyCount", 7);
    setNetworkTime(kNow);
    ASSERT_NE(openHome(), nullptr);
    finishEntry();
    EXPECT_EQ(setting("marvelDailyCount"), 7);
}

} // namespace
