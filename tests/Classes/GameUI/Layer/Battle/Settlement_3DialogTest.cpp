/*
 * Tests the screen shown when a run ends by seeding the run's state, opening the screen through
 * RunEndScreens and reading back its labels, timelines, settings and records. The state sits in
 * the BattleService singleton, the settings and two packaged databases, and the screen picks its
 * offer and texts while opening, so seeding comes before openCard(). Taps then go through press(),
 * or straight into the handler where a repeated or blocked tap is the point. Value-parameterised
 * suites hold the tables for best scores, offers, row layout and shares, and single tests cover
 * the videos, purchases and ways out.
 */
#include "RunEndFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/ControlButton.h"
#include "platform/AndroidLog.h"
#include "skeleton/armature/Armature.h"

#include <jni.h>

extern "C" {
// Declared by hand so that the share test can call the entry point directly, passing null for both
// the environment and the class.
void Java_com_dolvek_service_JniService_shareVideoSuccess(JNIEnv*, jclass);
}

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// Noon UTC keeps the calendar date at 5 March for offsets from -12 up to just under +12 hours, so
// the date in the share setting's key does not hang on the machine's time zone.
const long long k2024March5 = 1709640000; // 2024-03-05 12:00 UTC

class Settlement_3DialogTest : public testsupport::RunEndFixture {
protected:
    // The run-end screen as every opener shows it (initData(1)); borrowed.
    Settlement_3Dialog* openCard()
    {
        RunEndScreens::openSettlement(false);
        // The opener's result is not used, so the screen is looked up by name. The cast also gives
        // null if another type is shown, and EXPECT does not stop the test, which is why callers
        // wrap this call in ASSERT_NE.
        card = dynamic_cast<Settlement_3Dialog*>(shown("Settlement_3Dialog"));
        EXPECT_NE(card, nullptr);
        return card;
    }
    // Channel-1 heroes of qualities 1 to 4 beside the sample's: `ownedQ3` of the four of quality 3
    // owned; three of qualities 1 and 2 owned, the one of quality 4 not (the sample's two of
    // quality 4 are owned, so it is the only one left).
    void addChannelOneHeroes(int ownedQ3)
    {
        std::string info = "INSERT INTO \"RoleInfo\" (\"id\", \"name\", \"quality\", \"armatureRes\", "
                           "\"armatureUIRes\", \"getChannel\", \"levelUpArmatureRes\") VALUES ";
        // The sample heroes named here are marked owned first, which takes them out of the running
        // and leaves the new rows to decide what is offered.
        std::string player = "UPDATE \"UserRole\" SET \"status\" = 1 "
                             "WHERE \"userRoleInfo_id\" IN (10002, 10401, 10402); "
                             "INSERT INTO \"UserRole\" (\"userRoleInfo_id\", \"status\") VALUES ";
        // The hundreds digit of each id is the hero's quality, and the last digit its place within
        // that quality. The loop relies on both, so a new id has to follow the same pattern.
        const int heroes[] = {20101, 20201, 20202, 20203, 20301, 20302, 20303, 20304, 20401};
        bool first = true;
        for (int id : heroes) {
            // Integer division drops the last two digits: 20304 / 100 is 203, less 200 gives
            // quality 3.
            const int quality = id / 100 - 200;
            // With ownedQ3 at 2, heroes 20301 and 20302 are owned (20302 - 20300 is 2), while
            // 20303 and 20304 stay on offer. Quality 4 fails both halves of the test, so 20401 is
            // not owned whatever is passed.
            const bool owned = quality < 3 || (quality == 3 && id - 20300 <= ownedQ3);
            // The comma goes before each tuple except the first, which keeps the VALUES list valid
            // without trimming its end.
            info += std::string(first ? "" : ", ") + "(" + std::to_string(id) + ", 'h', " + std::to_string(quality) +
                    ", 'hero_101', 'hero_101', 1, 'hero_101_up')";
            player += std::string(first ? "" : ", ") + "(" + std::to_string(id) + ", " + (owned ? "1" : "0") + ")";
            first = false;
        }
        // Hero data and ownership live in separate databases and meet only through the hero id, so
        // both statements are built from the same list. Call this before openCard(), since the
        // offer is chosen while the screen opens.
        changePackaged(DataBaseService::kInfoDataBase, info + ";");
        changePackaged(DataBaseService::kPlayerDataBase, player + ";");
    }
    std::string label(engine::Label* node) const { return node ? node->getString() : "<none>"; }

    // Holds no reference. Tests that close the screen ask shown() afterwards and leave this
    // pointer alone.
    Settlement_3Dialog* card = nullptr;
};

// One row per game mode. `stored` is seeded under readKey and `best` is expected under writeKey;
// the two keys are separate fields because a mode may read one setting and write another.
struct BestCase {
    const char* name;
    int mode;
    const char* readKey;
    int stored;
    int score;
    const char* writeKey;
    int best;
};

class Settlement_3DialogBestTest : public Settlement_3DialogTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(Settlement_3DialogBestTest, StoresTheModesBestAndEndsTheRunsCounters)
{
    const BestCase& c = GetParam();
    // Everything the screen shows is set before it opens, because opening also resets the
    // counters. The distinct values 40, 3 and 9 make a mix-up between counters visible.
    setSetting(c.readKey, c.stored);
    battle()->setGameMode(c.mode);
    battle()->setGameScore(c.score);
    battle()->setTotalGoldGet(40);
    battle()->setTotalNanguaNum(3);
    battle()->setEnemyKillTotal(9);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(label(card->getBestLabel()), "Best " + std::to_string(c.best));
    EXPECT_EQ(setting(c.writeKey), c.best);
    EXPECT_EQ(label(dynamic_cast<engine::Label*>(find("Settlement_3Dialog/currentLabel"))), std::to_string(c.score));
    EXPECT_EQ(label(dynamic_cast<engine::Label*>(find("Settlement_3Dialog/goldLabel"))), "+40");
    EXPECT_EQ(label(dynamic_cast<engine::Label*>(find("Settlement_3Dialog/pumpkinLabel"))), "+3");
    // The labels above still show the run's numbers although the counters are already zero, so the
    // screen must take its texts before it clears them. Swapping those steps would show zeros.
    EXPECT_EQ(battle()->getGameScore(), 0);
    EXPECT_EQ(battle()->getTotalGoldGet(), 0);
    EXPECT_EQ(battle()->getTotalNanguaNum(), 0);
    EXPECT_EQ(battle()->getEnemyKillTotal(), 0);
}

// The expected best is the larger of the stored value and the score: 800 against 500 stays 800,
// and 100 against 300 becomes 300. In mode 4 the 600 scored is compared with the 700 under
// bestScoreMode1, and 700 is then written under bestScoreMode4.
INSTANTIATE_TEST_SUITE_P(
    Modes, Settlement_3DialogBestTest,
    ::testing::Values(BestCase{"stageKeepsTheBest", 1, "bestScoreMode1", 800, 500, "bestScoreMode1", 800},
                      BestCase{"sawTakesTheScore", 2, "bestScoreMode2", 100, 300, "bestScoreMode2", 300},
                      BestCase{"headshot", 3, "bestScoreMode3", 0, 70, "bestScoreMode3", 70},
                      BestCase{"balloonReadsStageWritesItsOwn", 4, "bestScoreMode1", 700, 600, "bestScoreMode4", 700}),
    [](const ::testing::TestParamInfo<BestCase>& used) { return std::string(used.param.name); });

TEST_F(Settlement_3DialogTest, LoadsCleanAndShowsTheRunEndState)
{
    engine::LogCapture log;
    // The capture has to exist before the screen opens, or lines written during loading would be
    // missed.
    platform::AndroidLogCapture android;
    ASSERT_NE(openCard(), nullptr);
    // Running some frames brings in messages and analytics that come after the opening call
    // itself.
    runFrames(30);
    EXPECT_TRUE(Settlement_3Dialog::ccbMembers().emptyMembers(card).empty());
    EXPECT_TRUE(android.lines().empty());
    EXPECT_EQ(card->getSettleType(), 1);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1);
    EXPECT_TRUE(sentAnalytics(10502));
    EXPECT_EQ(hostCallCount("stopReCorder"), 1);
}

TEST_F(Settlement_3DialogTest, AVideoHeroOneVideoFromItsUnlockIsOffered)
{
    // 10206: channel 2, three videos to unlock.
    changePackaged(DataBaseService::kPlayerDataBase, "UPDATE \"UserRole\" SET \"videoNum\" = 2 WHERE \"id\" = 3;");
    // Two of the three videos are already counted, so one more completes the unlock. That is the
    // condition for this offer, which comes with its own timeline and a figure in role_1Node.
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(card->getLastTimeline(), "tlHero_video");
    EXPECT_EQ(card->getOfferRoleId(), 10206);
    EXPECT_NE(card->getOfferArmature(), nullptr);
    EXPECT_EQ(find("Settlement_3Dialog/role_1Node")->getChildrenCount(), 1u);

    // videosWait() was not called, so the video is answered within the press and the grant can be
    // checked on the next lines.
    EXPECT_TRUE(press("Settlement_3Dialog/onVideo"));
    const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(10206);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getStatus(), 1) << "granted";
    EXPECT_EQ(card->getLastTimeline(), "tlOrdinary_2");
    EXPECT_EQ(screensAdded("GetDialog"), 1) << "the hero pop-up is shown under \"GetDialog\"";
}

TEST_F(Settlement_3DialogTest, TwoVideosFromTheUnlockFallToTheGoldOffer)
{
    // One video counted leaves two to go, which is too far for the video offer. The choice then
    // falls to gold, where 399 is one short of the cheapest price, so no hero is offered and the
    // role id stays 0.
    changePackaged(DataBaseService::kPlayerDataBase, "UPDATE \"UserRole\" SET \"videoNum\" = 1 WHERE \"id\" = 3;");
    setSetting("moneyNum", 399);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(card->getLastTimeline(), "tlOrdinary") << "399 buys no quality-1 hero (400)";
    EXPECT_EQ(card->getOfferRoleId(), 0);
}

TEST_F(Settlement_3DialogTest, ThreeOwnedOfEachLowerQualityOpenQualityFour)
{
    addChannelOneHeroes(3);
    // Exactly the price of a quality-4 hero, which tests the boundary and lets the purchase bring
    // the balance down to zero.
    setSetting("moneyNum", 1500);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(card->getLastTimeline(), "tlHero_buy");
    EXPECT_TRUE(card->isQualityAllowed(4));
    EXPECT_EQ(card->getOfferPrice(), 1500);
    EXPECT_EQ(label(card->getCoinsLabel()), "1500");
    // The id can be checked exactly because 20401 is the only quality-4 hero left unowned. With
    // several candidates the draw could pick another.
    EXPECT_EQ(card->getOfferRoleId(), 20401);
    EXPECT_EQ(draws(), (std::vector<std::string>{"Settlement_3Dialog/offerHero 0=20401"}));

    EXPECT_TRUE(press("Settlement_3Dialog/onBuy"));
    EXPECT_EQ(setting("moneyNum"), 0);
    // Calls the handler directly, so the second tap arrives whatever state the button is in. It
    // must neither change the balance nor open a second pop-up.
    card->onBuy(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("moneyNum"), 0) << "the offer is taken once";
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    EXPECT_TRUE(sentAnalytics(40011));
}

TEST_F(Settlement_3DialogTest, TwoOwnedOfQualityThreeKeepTheOfferAtThree)
{
    // Heroes 20301 and 20302 are owned, one short of the three that open quality 4. The offer
    // therefore stays at quality 3 for 1000, even though the 1500 in hand would pay for quality 4.
    addChannelOneHeroes(2);
    setSetting("moneyNum", 1500);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_FALSE(card->isQualityAllowed(4));
    EXPECT_TRUE(card->isQualityAllowed(3));
    EXPECT_EQ(card->getOfferPrice(), 1000);
    EXPECT_EQ(label(card->getCoinsLabel()), "1000");
    // Two heroes of quality 3 are still unowned and either may be drawn, so the test checks the
    // quality and not the id.
    const RoleInfo* offered = RoleDao::getInstance()->getRoleInfoById(card->getOfferRoleId());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->getQuality(), 3);
}

// `ownedRows` is pasted into an SQL IN list, so it must be a comma-separated list of row ids and
// must not be empty.
struct SampleOfferCase {
    const char* name;
    const char* ownedRows; // UserRole rows owned besides row 1 (10001)
    int quality;
    int price;
};

class Settlement_3DialogSampleOfferTest : public Settlement_3DialogTest,
                                          public ::testing::WithParamInterface<SampleOfferCase> {};

// The sample's gold tab alone: rows 2 and 16 to 19 hold quality 1, 20 to 25 quality 2, 26 to 31
// quality 3, 32 and 33 quality 4. The offered hero is one of the quality's heroes not owned, shown
// in its screen skin.
TEST_P(Settlement_3DialogSampleOfferTest, TheSampleHeroesOpenTheirQualitiesOffer)
{
    const SampleOfferCase& c = GetParam();
    changePackaged(DataBaseService::kPlayerDataBase,
                   std::string("UPDATE \"UserRole\" SET \"status\" = 1 WHERE \"id\" IN (") + c.ownedRows + ");");
    setSetting("moneyNum", 1500);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(card->getLastTimeline(), "tlHero_buy");
    EXPECT_EQ(card->getOfferPrice(), c.price);
    EXPECT_EQ(label(card->getCoinsLabel()), std::to_string(c.price));
    // The draw may land on one of several heroes, so the checks look up the one offered and test
    // what must hold for each candidate: its quality, channel 1 and not yet owned.
    const UserRole* offered = RoleDao::getInstance()->getUserRoleByRoleId(card->getOfferRoleId());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->getRoleInfo()->getQuality(), c.quality);
    EXPECT_EQ(offered->getRoleInfo()->getGetChannel(), 1);
    EXPECT_EQ(offered->getStatus(), 0);
    ASSERT_NE(card->getOfferArmature(), nullptr);
    EXPECT_EQ(card->getOfferArmature()->getName(), offered->getRoleInfo()->getArmatureUIRes());
    EXPECT_EQ(find("Settlement_3Dialog/role_2Node")->getChildrenCount(), 1u);
}

// The rows differ only in row 28. With it, three heroes of quality 3 are owned and quality 4 opens
// at 1500; without it, only 26 and 27 are, and the offer drops to quality 3 at 1000.
INSTANTIATE_TEST_SUITE_P(
    Owned, Settlement_3DialogSampleOfferTest,
    ::testing::Values(SampleOfferCase{"threeOfEachBelowFour", "2, 16, 20, 21, 22, 26, 27, 28", 4, 1500},
                      SampleOfferCase{"twoOfQualityThree", "2, 16, 20, 21, 22, 26, 27", 3, 1000}),
    [](const ::testing::TestParamInfo<SampleOfferCase>& used) { return std::string(used.param.name); });

TEST_F(Settlement_3DialogTest, PiecesShowTheFragmentStateWithTheirCells)
{
    // Three pieces of two heroes make two cells, since repeats of an id raise its count. The cell
    // at index 0 belongs to 10602 and must read "x2".
    battle()->addDebrisNums(10602);
    battle()->addDebrisNums(10602);
    battle()->addDebrisNums(10603);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(card->getLastTimeline(), "tlFragment");
    engine::Node* first = card->getFragmentLayer()->getChildByTag(Settlement_3Dialog::kFirstRowTag);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 2u);
    auto* cell = dynamic_cast<engine::Node*>(first->getChildren().at(0));
    ASSERT_NE(cell, nullptr);
    engine::Label* count = nullptr;
    // The count label is found by its type among the cell's children, so the test does not depend
    // on child order. If there were several labels, the last would be used.
    for (engine::Node* child : cell->getChildren()) {
        if (auto* text = dynamic_cast<engine::Label*>(child)) count = text;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x2");
}

// Expected size and position of both rows for a number of entries. A secondWidth of 0 means that
// the second row must have no cells, and its position is then not checked.
struct RowCase {
    int entries;
    float firstX, firstY, firstWidth;
    float secondX, secondY, secondWidth;
};

class Settlement_3DialogRowsTest : public Settlement_3DialogTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Settlement_3DialogRowsTest, CellsFillAFirstRowOfThreeThenASecondBelowTheMiddle)
{
    const RowCase& c = GetParam();
    // Each id is different, so every piece gets a cell of its own and `entries` equals the number
    // of cells.
    for (int i = 0; i < c.entries; ++i) battle()->addDebrisNums(10001 + i);
    ASSERT_NE(openCard(), nullptr);
    engine::LayerColor* area = card->getFragmentLayer();
    ASSERT_NE(area, nullptr);
    // The positions in the table only hold for an area of 600 by 300, so a different size stops
    // the test here rather than as a puzzling mismatch below.
    ASSERT_EQ(area->getContentSize().width, 600.0f);
    ASSERT_EQ(area->getContentSize().height, 300.0f);
    engine::Node* first = area->getChildByTag(Settlement_3Dialog::kFirstRowTag);
    engine::Node* second = area->getChildByTag(Settlement_3Dialog::kSecondRowTag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getContentSize().width, c.firstWidth);
    EXPECT_EQ(first->getPosition(), engine::Vec2(c.firstX, c.firstY));
    if (c.secondWidth > 0) {
        EXPECT_EQ(second->getContentSize().width, c.secondWidth);
        EXPECT_EQ(second->getPosition(), engine::Vec2(c.secondX, c.secondY));
    } else {
        EXPECT_EQ(second->getChildrenCount(), 0u);
    }
}

// Cells are 100 wide and each row is centred in 600. Two entries give 200 wide at x = (600 - 200)
// / 2 = 200. Four split into 3 and 1, at x 150 and 250. Seven split into 3 and 4, the second row
// being 400 wide at x 100. A single row sits at y 90, halfway between the 150 and 30 used for two.
INSTANTIATE_TEST_SUITE_P(Entries, Settlement_3DialogRowsTest,
                         ::testing::Values(RowCase{2, 200, 90, 200, 0, 0, 0}, RowCase{4, 150, 150, 300, 250, 30, 100},
                                           RowCase{7, 150, 150, 300, 100, 30, 400}));

TEST_F(Settlement_3DialogTest, TheDoubleWaitsOutTheTutorialAndTheTapLockThenDoublesOnce)
{
    battle()->addDebrisNums(10602);
    ASSERT_NE(openCard(), nullptr);
    // The two blocks are tried one at a time, each with the other off, so both must stop the tap
    // by themselves. No video may be requested under either.
    battle()->setRoleChooseGuide(1);
    card->onDouble(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    battle()->setRoleChooseGuide(0);
    card->setIsClick(true);
    card->onDouble(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    card->setIsClick(false);

    EXPECT_TRUE(press("Settlement_3Dialog/onDouble"));
    EXPECT_EQ(battle()->getDebrisNums().at(10602), 2);
    EXPECT_FALSE(card->getDoubleControl()->isVisible());
    // The control is hidden by now, so the handler is called directly. A second doubling would
    // turn the 2 into 4.
    card->onDouble(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(battle()->getDebrisNums().at(10602), 2) << "doubled once";
    EXPECT_TRUE(sentAnalytics(20002));
}

TEST_F(Settlement_3DialogTest, TheCardThatClosedIgnoresALateVideo)
{
    // Holds the video's answer back, so the screen can be closed between the request and the
    // success.
    videosWait();
    ASSERT_NE(openCard(), nullptr);
    // Read after opening, so that only what the late video pays would show as a difference.
    const int gold = setting("moneyNum");
    EXPECT_TRUE(press("Settlement_3Dialog/onCoins"));
    card->onCoins(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(hostCallCount("showAD"), 1) << "one request while the first is pending";
    EXPECT_TRUE(press("Settlement_3Dialog/onHome"));
    EXPECT_EQ(shown("Settlement_3Dialog"), nullptr);
    videoSucceeds();
    EXPECT_EQ(setting("moneyNum"), gold);
    EXPECT_EQ(screensAdded("GetDialog"), 0);
}

TEST_F(Settlement_3DialogTest, TheCoinsVideoPaysAHundredAndAFailureOnlyToasts)
{
    ASSERT_NE(openCard(), nullptr);
    const int gold = setting("moneyNum");
    EXPECT_TRUE(press("Settlement_3Dialog/onCoins"));
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_TRUE(sentAnalytics(91002));
    // The reward pop-up and the records of the first video are cleared, so the counts below belong
    // to the failing one alone.
    closeRewardPopUps();
    clearRecords();
    // Makes the host's showAD call throw, which the screen must treat as a failed video: a toast
    // and a report, but no gold beyond the first 100.
    host.supplyThrowing("showAD", "(ILjava/lang/String;)V");
    EXPECT_TRUE(press("Settlement_3Dialog/onCoins"));
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_TRUE(sentAnalytics(20001));
}

TEST_F(Settlement_3DialogTest, RestartAndHomeRebuildTheLevel)
{
    ASSERT_NE(openCard(), nullptr);
    EXPECT_TRUE(press("Settlement_3Dialog/onRestart"));
    EXPECT_EQ(shown("Settlement_3Dialog"), nullptr);
    // The whole sequence is compared, so a missing, extra or reordered call fails. The restart
    // flag has to be set before the level is built again.
    EXPECT_EQ(runFlow(),
              (std::vector<std::string>{"setReStart(true)", "initWithNextCrossMap(false)", "shieldGuide()",
                                        "shieldGuide()"}));
}

TEST_F(Settlement_3DialogTest, TheWheelVideoOpensTheWheelWithGoldUpToLevelEight)
{
    // Level 8 is the last that still gets the gold-biased table, so it guards the upper end of the
    // range.
    battle()->setGameLevel(8);
    ASSERT_NE(openCard(), nullptr);
    EXPECT_TRUE(press("Settlement_3Dialog/onReward"));
    auto* wheel = dynamic_cast<Turntable_1Dialog*>(shown("Turntable_1Dialog"));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getTag(), RunEndScreens::kWheelTag);
    EXPECT_TRUE(wheel->getGiveGold()) << "level 8 still draws from the gold-biased table";
    EXPECT_EQ(shown("Settlement_3Dialog"), nullptr);
}

// One share on a given day. The stored count and the payment are separate fields because the count
// can rise without gold being paid.
struct ShareCase {
    const char* name;
    long long time;
    int sharedBefore;
    int paid;
    int storedAfter;
    bool toast;
};

class Settlement_3DialogShareTest : public Settlement_3DialogTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(Settlement_3DialogShareTest, ASharePaysThirtyFiveASecondLaterThreeTimesADay)
{
    const ShareCase& c = GetParam();
    setNetworkTime(c.time);
    // The day's count is kept under a key made from the date, with no leading zeros in month and
    // day. The key has to match the time set above, or the screen would start from another count.
    setSetting("2024/3/5_shareVideo", c.sharedBefore);
    ASSERT_NE(openCard(), nullptr);
    const int gold = setting("moneyNum");
    EXPECT_TRUE(press("Settlement_3Dialog/onShareVideo"));
    Java_com_dolvek_service_JniService_shareVideoSuccess(nullptr, nullptr);
    // The payment waits a second after the share succeeds. It must still be open after 30 frames
    // and done after 70 in all, so both checks keep clear of the exact frame.
    runFrames(30);
    EXPECT_EQ(setting("moneyNum"), gold) << "not before the second";
    runFrames(40);
    EXPECT_EQ(setting("moneyNum"), gold + c.paid);
    EXPECT_EQ(setting("2024/3/5_shareVideo"), c.storedAfter);
    EXPECT_EQ(screensAdded("PromptDialog"), c.toast ? 1 : 0);
    EXPECT_TRUE(sentAnalytics(40023));
}

// The third share raises the count from 2 to 3 and pays 35. The fourth still counts, 3 to 4, and
// shows a toast but pays nothing. With time 0 there is no date to count under, so the 2 stays as
// it is and neither gold nor toast follows.
INSTANTIATE_TEST_SUITE_P(Days, Settlement_3DialogShareTest,
                         ::testing::Values(ShareCase{"third", k2024March5, 2, 35, 3, true},
                                           ShareCase{"fourth", k2024March5, 3, 0, 4, true},
                                           ShareCase{"dateUnknown", 0, 2, 0, 2, false}),
                         [](const ::testing::TestParamInfo<ShareCase>& used) { return std::string(used.param.name); });

} // namespace
