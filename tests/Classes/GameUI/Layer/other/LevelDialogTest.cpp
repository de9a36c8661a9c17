/*
 * Exercises the rank page, from its progress arithmetic to its page turns, share flows and
 * score-band pop-up. Tests write a mode's rank, best score and next threshold as settings, open
 * the dialog, then compare nodes, timelines, analytics and host calls. The dialog reads those
 * settings when it opens, when refreshPage() is called and when a page turn ends, so they must be
 * in place before that point. Page turns set a tap lock that is lifted by the end of the timeline,
 * which is why frames are run between gestures.
 */
#include "ProgressScreensFixture.h"

#include "GameUI/Layer/other/LevelDialog.h"
#include "GameUI/Layer/other/Level_ExplainDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

#include <filesystem>

namespace {

// The sample ranks are left at (mode 1) 1999, 4999, 7999, 11999 (rank 4), ... and (mode 2) 999,
// 2999, 4999, 6999 (rank 4), ...
const int kRank4Mode1 = 11999;
// A rank's bar starts at the threshold of the rank below, so the two constants are the zero points
// of rank 5's bar in their modes.
const int kRank4Mode2 = 6999;

// openLevels() stores the dialog that bar() and timeline() read, so it has to succeed before
// either is used. The tests assert its result for that reason.
class LevelDialogTest : public testsupport::ProgressScreensFixture {
protected:
    // Writes the three settings behind one page; the mode number is the key's suffix, so mode 2
    // fills honorLevel2, bestScoreMode2 and nextHonorLevelScore2. A dialog already open keeps its
    // old texts until it refreshes.
    void setPage(int mode, int rank, int best, int next)
    {
        setSetting("honorLevel" + std::to_string(mode), rank);
        setSetting("bestScoreMode" + std::to_string(mode), best);
        setSetting("nextHonorLevelScore" + std::to_string(mode), next);
    }
    LevelDialog* openLevels()
    {
        dialog = open<LevelDialog>("LevelDialog");
        return dialog;
    }
    float bar() const { return dialog->getProgressBar()->getPercentage(); }
    // The member name must exist in the layout, since the found node is dereferenced directly.
    bool visible(const std::string& member) { return find("LevelDialog/" + member)->isVisible(); }
    float nameX() { return find("LevelDialog/name_1Label")->getPositionX(); }
    std::string timeline() const { return dialog->getCCBAnimationManager()->getRunningSequenceName(); }
    // Plays one whole touch at constant height: down at (360, 400), one move by dx, up at the same
    // spot. A negative dx is a move to the left. The same id, 7, joins the three calls into one
    // touch.
    void swipe(float dx)
    {
        engine::InputInjector* input = engine::Director::getInstance()->getInputInjector();
        const engine::Vec2 start(360.0f, 400.0f);
        input->touchBegan(7, start);
        input->touchMoved(7, start + engine::Vec2(dx, 0.0f));
        input->touchEnded(7, start + engine::Vec2(dx, 0.0f));
    }
    // Counts one event id among the records gathered since the last clearRecords(), so a test can
    // look for one kind of event among others.
    int analyticsCount(int id) const
    {
        int count = 0;
        for (const testsupport::AnalyticsRecord& record : analytics()) count += record.id == id ? 1 : 0;
        return count;
    }

    LevelDialog* dialog = nullptr;
};

// One row of the table: the three stored settings first, then what the page must show for them.
struct PageCase {
    const char* name;
    int rank;
    int best;
    int next;
    float percent;
    bool nextShown;
    float nameX;
    const char* rankName;
};

class LevelDialogPageTest : public LevelDialogTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelDialogPageTest, ThePageShowsTheRankTheNextOneAndTheBar)
{
    const PageCase& c = GetParam();
    setPage(1, c.rank, c.best, c.next);
    // The capture starts before the dialog opens, so anything logged while the page is built is
    // seen. The check at the end expects silence even for ranks outside the table.
    engine::LogCapture log;
    ASSERT_NE(openLevels(), nullptr);
    EXPECT_FLOAT_EQ(bar(), c.percent);
    EXPECT_EQ(visible("score_2Sprite"), c.nextShown);
    EXPECT_EQ(visible("rewardLabel"), c.nextShown) << "the reward tip goes with the next rank";
    // The name sits at -31 beside a visible next rank and at 0 when there is none.
    EXPECT_FLOAT_EQ(nameX(), c.nameX);
    EXPECT_EQ(text("LevelDialog/name_1Label"), c.rankName);
    EXPECT_EQ(text("LevelDialog/score_1Label"), std::to_string(c.best));
    // The next score is compared only while its panel is visible. In the never-set case the panel
    // is shown and its label must read "0".
    if (c.nextShown) {
        EXPECT_EQ(text("LevelDialog/score_2Label"), std::to_string(c.next));
    }
    EXPECT_TRUE(log.lines().empty());
}

// The bar is (best - base) / (next - base), with the threshold of the rank below as base, or 0 for
// rank 1. For rank 5: (13999 - 11999) / (15999 - 11999) = 50%. With next equal to the base, or 0,
// there is no positive range and the bar reads 0. A best of 9000 against 8000 would be 112.5% and
// is held at 100; a best of 100 lies below 11999 and is held at 0. Without a next rank the bar is
// full whatever the scores say.
INSTANTIATE_TEST_SUITE_P(
    Ranks, LevelDialogPageTest,
    ::testing::Values(PageCase{"firstRankHalfWay", 1, 4000, 8000, 50.0f, true, -31.0f, "Recruit"},
                      PageCase{"fifthRankFromTheFourthsThreshold", 5, kRank4Mode1 + 2000, kRank4Mode1 + 4000, 50.0f,
                               true, -31.0f, "Soldier"},
                      PageCase{"topRank", 19, 600000, 0, 100.0f, false, 0.0f, "Legend"},
                      PageCase{"neverSetRankReadsAsTheFirst", 0, 4000, 8000, 50.0f, true, -31.0f, "Recruit"},
                      PageCase{"rankPastTheTableReadsAsTheTop", 25, 4000, 8000, 100.0f, false, 0.0f, "Legend"},
                      PageCase{"nextEqualToTheBaseShowsNothing", 5, 20000, kRank4Mode1, 0.0f, true, -31.0f, "Soldier"},
                      PageCase{"nextNeverSetShowsNothing", 5, 20000, 0, 0.0f, true, -31.0f, "Soldier"},
                      PageCase{"bestPastTheNextIsFull", 1, 9000, 8000, 100.0f, true, -31.0f, "Recruit"},
                      PageCase{"bestBelowTheBaseIsEmpty", 5, 100, kRank4Mode1 + 4000, 0.0f, true, -31.0f, "Soldier"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelDialogTest, TheFirstPageShowsItsModesTextsAndTheWallet)
{
    setSetting("moneyNum", 321);
    setPage(1, 1, 4000, 1999);
    ASSERT_NE(openLevels(), nullptr);
    EXPECT_EQ(dialog->getPage(), 1);
    EXPECT_EQ(text("LevelDialog/goldLabel"), "321");
    EXPECT_EQ(text("LevelDialog/patternLabel"), "Climb the tower and beat the boss of every stage.");
    EXPECT_EQ(text("LevelDialog/rewardLabel"), "You reached a new rank and get50gold") << "tip 1, the rank's gold, tip 2";
    EXPECT_EQ(text("LevelDialog/level_1Label"), "I");
    EXPECT_EQ(text("LevelDialog/name_2Label"), "Recruit");
    EXPECT_EQ(text("LevelDialog/level_2Label"), "II");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("LevelDialog/levelSprite"))->getSpriteFrameName(), "honor_1.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("LevelDialog/codeSprite"))->getTextureName(), "ui_CH/public/google.png");
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("LevelDialog/save_1S9Sprite"))->getCapInsets(), engine::Rect::ZERO);
    // The bar took the layout sprite's place and fills from the left.
    engine::ProgressTimer* progress = dialog->getProgressBar();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(progress->getMidpoint(), engine::Vec2(0.0f, 0.0f));
    // A change rate of 1 across and 0 upwards makes the width alone follow the percentage, and the
    // midpoint's x of 0 pins the left edge.
    EXPECT_EQ(progress->getBarChangeRate(), engine::Vec2(1.0f, 0.0f));
    EXPECT_NE(progress->getParent(), nullptr);
    EXPECT_EQ(progress->getPosition(), engine::Vec2(360, 700)) << "in the layout sprite's place";
    // The white flash layer waits, unseen, over everything.
    engine::LayerColor* flash = dialog->getFlashLayer();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_EQ(flash->getLocalZOrder(), LevelDialog::kFlashZOrder);
    // Size and origin together show that the flash covers the whole 720 x 1280 screen, with no
    // strip left uncovered.
    EXPECT_EQ(flash->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(flash->getBoundingBox().origin, engine::Vec2(0, 0));
}

TEST_F(LevelDialogTest, AMissingRowLeavesItsPanelAsLaidOutAndLogsOnce)
{
    // Removes the row of the rank shown first, 4, and the row above rank 5. This has to happen
    // before the dialog opens and reads the table.
    changePackaged(DataBaseService::kInfoDataBase, "DELETE FROM \"HonorInfo\" WHERE \"id\" IN (4, 6);");
    setPage(1, 4, 13000, 15999);
    engine::LogCapture log;
    ASSERT_NE(openLevels(), nullptr);
    EXPECT_EQ(text("LevelDialog/name_1Label"), "Recruit") << "the layout's text";
    EXPECT_EQ(text("LevelDialog/level_1Label"), "I");
    EXPECT_TRUE(visible("score_2Sprite"));
    // The base comes from rank 3's row, which is still there, so losing row 4 does not disturb the
    // bar: 5001 / 8000 is about 62.5%.
    EXPECT_FLOAT_EQ(bar(), (13000.0f - 7999.0f) / (15999.0f - 7999.0f) * 100.0f) << "from rank 3's threshold";
    // The second refresh meets the same missing row again, and the line count after it must still
    // be one.
    dialog->refreshPage();
    ASSERT_EQ(log.lines().size(), 1u) << "once per reader";
    EXPECT_NE(log.lines()[0].find("rank 4"), std::string::npos);

    // Rank 5 has no row above it: shown as the top of the ladder.
    setPage(1, 5, 17000, 19999);
    dialog->refreshPage();
    EXPECT_FALSE(visible("score_2Sprite"));
    // Row 6 is gone, so there is nothing to climb towards. The bar is full although the best,
    // 17000, is below the stored next score of 19999.
    EXPECT_FLOAT_EQ(bar(), 100.0f);
    EXPECT_FLOAT_EQ(nameX(), 0.0f);
}

TEST_F(LevelDialogTest, SwipesAndArrowsTurnThePageOnceTheTimelineEnds)
{
    setPage(1, 1, 4000, 8000);
    setPage(2, 5, kRank4Mode2 + 500, kRank4Mode2 + 1000);
    ASSERT_NE(openLevels(), nullptr);
    // Gives the opening some frames to play out, so that the first gesture meets an unlocked page.
    runFrames(20);
    // 4 units are ignored here and 6 turn the page further down, so the swipe limit lies between
    // the two.
    swipe(-4.0f);
    EXPECT_EQ(dialog->getPage(), 1) << "4 units are no swipe";
    EXPECT_FALSE(dialog->isClick());
    // Cleared so that the emptiness check speaks only about the press that follows.
    clearRecords();
    // press() returns true although no page turns; its result does not tell whether the handler
    // acted, so the tests look at the effects instead.
    EXPECT_TRUE(press("LevelDialog/onLeft"));
    EXPECT_TRUE(analytics().empty()) << "no page before the first";

    // A turn has two halves. The page number, the analytics event, the lock and the timeline
    // change at once; the texts wait for the timeline's end.
    swipe(-6.0f);
    EXPECT_EQ(dialog->getPage(), 2) << "a move to the left shows the next page";
    EXPECT_EQ(analyticsCount(40006), 1);
    EXPECT_TRUE(dialog->isClick());
    EXPECT_EQ(timeline(), "tlLevel_right");
    // The incoming icon is set before the page slides in: page 2 holds rank 5, whose icon is
    // honor_2.png.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(find("LevelDialog/level_rightSprite"))->getSpriteFrameName(), "honor_2.png");
    // Both ways of turning, the swipe and the arrow, are dropped under the lock. They are not
    // queued either, since the page is still 2 at this turn's end and the second event comes only
    // with the next real turn.
    swipe(-50.0f);
    EXPECT_TRUE(press("LevelDialog/onRight"));
    EXPECT_EQ(dialog->getPage(), 2) << "locked while the page turns";
    EXPECT_EQ(text("LevelDialog/score_1Label"), "4000") << "refreshed at the timeline's end";
    runFrames(25);
    EXPECT_FALSE(dialog->isClick());
    EXPECT_EQ(text("LevelDialog/score_1Label"), std::to_string(kRank4Mode2 + 500));
    EXPECT_EQ(text("LevelDialog/patternLabel"), "Climb away from the saw that chases you.");
    // (7499 - 6999) / (7999 - 6999) is 50%. Mode 1's base of 11999 would have given 0, so the
    // value shows which table was used.
    EXPECT_FLOAT_EQ(bar(), 50.0f) << "mode 2's thresholds";

    swipe(6.0f);
    EXPECT_EQ(dialog->getPage(), 1) << "a move to the right shows the page before";
    EXPECT_EQ(timeline(), "tlLevel_left");
    EXPECT_EQ(analyticsCount(40006), 2);
    runFrames(25);
    // Going from page 1 to page 3 takes two turns with frames in between; without them the second
    // press would fall under the lock and be lost.
    EXPECT_TRUE(press("LevelDialog/onRight"));
    runFrames(25);
    EXPECT_TRUE(press("LevelDialog/onRight"));
    runFrames(25);
    EXPECT_EQ(dialog->getPage(), 3);
    clearRecords();
    EXPECT_TRUE(press("LevelDialog/onRight"));
    EXPECT_TRUE(analytics().empty()) << "no page after the last";
}

TEST_F(LevelDialogTest, TheShareCardIsCapturedOnTheNextFrameThenFlashes)
{
    ASSERT_NE(openLevels(), nullptr);
    const std::string picture = engine::FileUtils::getInstance()->getWritablePath() + LevelDialog::kCaptureFile;
    // The press itself hides the bar and starts the share timeline. The picture is taken a frame
    // later, when the screen has been drawn in that state, hence the check that no file exists
    // yet.
    EXPECT_TRUE(press("LevelDialog/onShare"));
    EXPECT_FALSE(dialog->getProgressBar()->isVisible());
    EXPECT_EQ(timeline(), "tlLevel_share");
    EXPECT_FALSE(std::filesystem::exists(picture));
    runFrames(1);
    EXPECT_TRUE(std::filesystem::exists(picture));
    const auto captures = eventsNamed("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(field(captures[0], "file").asString(), "MyCurScene.png");
    EXPECT_TRUE(field(captures[0], "ok").asBool());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"share"});
    engine::LayerColor* flash = dialog->getFlashLayer();
    EXPECT_EQ(flash->getOpacity(), 255);
    // At 60 frames a second, 12 frames are the 0.2 s hold. The next 24 reach the middle of the
    // 48-frame fade, where the opacity must lie strictly between its ends, and the last 24 finish
    // it.
    runFrames(12);
    EXPECT_EQ(flash->getOpacity(), 255) << "held 0.2 s";
    runFrames(24);
    EXPECT_GT(flash->getOpacity(), 0);
    EXPECT_LT(flash->getOpacity(), 255);
    runFrames(24);
    EXPECT_EQ(flash->getOpacity(), 0) << "faded out over 0.8 s";

    // Continuing undoes what the share press did: the bar is visible again and the normal timeline
    // runs.
    EXPECT_TRUE(press("LevelDialog/onContinue"));
    EXPECT_TRUE(dialog->getProgressBar()->isVisible());
    EXPECT_EQ(timeline(), "tlLevel");
}

TEST_F(LevelDialogTest, TheHostShareRunsThePageTimelineUnlessThePageIsTurning)
{
    ASSERT_NE(openLevels(), nullptr);
    runFrames(20);
    // Sets by hand the lock that a page turn would set, so the refusal can be tested without
    // timing a turn.
    dialog->setIsClick(true);
    EXPECT_TRUE(press("LevelDialog/onShare_2"));
    EXPECT_EQ(hostCallCount("share"), 0) << "under the tap lock";
    dialog->setIsClick(false);
    EXPECT_TRUE(press("LevelDialog/onShare_2"));
    ASSERT_EQ(hostCallCount("share"), 1);
    const platform::HostCall call = host.callsTo("share").at(0);
    EXPECT_EQ(call.arguments.at(0).asInt(), 1);
    EXPECT_EQ(call.arguments.at(1).asString(), "share title");
    EXPECT_EQ(call.arguments.at(2).asString(), "share content");
    EXPECT_EQ(call.arguments.at(3).asString(), "share url");
    EXPECT_TRUE(sentAnalytics(10002));
    // While the host is sharing no sequence is running; the page's timeline starts again only when
    // the result comes back.
    EXPECT_EQ(timeline(), "");
    // Calls the result handler directly, standing in for the host's answer.
    JniService::getInstance()->shareSuccessCallback(0.0f);
    EXPECT_EQ(timeline(), "tlLevel");

    // A result after the dialog closed touches nothing.
    runFrames(20);
    EXPECT_TRUE(press("LevelDialog/onShare_2"));
    // Keeps the removed dialog alive so that its animation manager can still be read after the
    // late result; released at the end.
    dialog->retain();
    dialog->removeFromParent();
    JniService::getInstance()->shareSuccessCallback(0.0f);
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "");
    dialog->release();
}

TEST_F(LevelDialogTest, TheBandsOfTheShownMode)
{
    struct BandCase {
        int mode;
        std::vector<std::string> bands;
    };
    // Modes 2 and 3 share one table, while mode 1 has its own, higher limits.
    const std::vector<std::string> others = {"0~4999",      "5000~9999",   "10000~19999", "20000~29999",
                                             "30000~49999", "50000~79999", "80000~"};
    for (const BandCase& c : {BandCase{1, {"0~7999", "8000~19999", "20000~39999", "40000~79999", "80000~199999",
                                           "200000~499999", "500000~"}},
                              BandCase{2, others}, BandCase{3, others}}) {
        SCOPED_TRACE(c.mode);
        Level_ExplainDialog* bands = open<Level_ExplainDialog>("Level_ExplainDialog");
        ASSERT_NE(bands, nullptr);
        bands->initData(c.mode);
        // Labels count from 1 and the vector from 0, so label 1 is compared with element 0. Each
        // mode's list must hold at least kBands entries.
        for (int i = 1; i <= Level_ExplainDialog::kBands; ++i)
            EXPECT_EQ(bands->getScoreLabel(i)->getString(), c.bands[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_TRUE(press("Level_ExplainDialog/onClose"));
        EXPECT_EQ(bands->getParent(), nullptr);
    }
    // From the rank page: the page's mode.
    setPage(2, 1, 0, 999);
    ASSERT_NE(openLevels(), nullptr);
    runFrames(20);
    // The dialog opens on page 1, so one turn is needed, with time to finish, before the explain
    // button can speak for mode 2.
    EXPECT_TRUE(press("LevelDialog/onRight"));
    runFrames(25);
    EXPECT_TRUE(press("LevelDialog/onExplain"));
    auto* shownBands = shown<Level_ExplainDialog>();
    ASSERT_NE(shownBands, nullptr);
    // The last band tells the modes apart: mode 1 would show "500000~" here.
    EXPECT_EQ(shownBands->getScoreLabel(7)->getString(), "80000~");
    EXPECT_EQ(shownBands->getLocalZOrder(), 10000);
}

TEST_F(LevelDialogTest, TheHubsHonorButtonOpensIt)
{
    // Installed before the opener is called, because it is what connects ScreenOpener to this
    // dialog.
    LevelDialog::installScreenLink();
    ScreenOpener::levelDialog();
    ASSERT_NE(shown<LevelDialog>(), nullptr);
    EXPECT_EQ(screens().back().name, "LevelDialog");
    EXPECT_TRUE(press("LevelDialog/onReturn"));
    EXPECT_EQ(shown<LevelDialog>(), nullptr);
}

// The function is static and takes plain numbers, so no fixture is needed. Its arguments are best,
// base and next, in that order.
TEST(LevelDialogBar, PercentIsClampedAndSafeWithoutARange)
{
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(4000, 0, 8000), 50.0f);
    // An empty range (8000 to 8000) and a reversed one (9000 to 8000) both give 0 instead of a
    // division by zero or a negative share.
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(4000, 8000, 8000), 0.0f);
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(4000, 9000, 8000), 0.0f);
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(-5, 0, 10), 0.0f);
    // The range here is 4,000,000,000, more than the 2,147,483,647 a signed 32-bit int can hold,
    // so the differences must not be computed in int.
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(2000000000, -2000000000, 2000000000), 100.0f) << "no overflow";
    EXPECT_FLOAT_EQ(LevelDialog::barPercent(1, 0, 3), 100.0f / 3.0f);
}

} // namespace
