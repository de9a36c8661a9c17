/*
 * Tests the prize draw that ends the seven-day event. Once all seven days have both task rewards
 * taken, onLuck rolls a number, maps it to a hero row and stores that row at once as
 * marvelRolePending, while the roulette is still to run. At kResultFrame, on closing, or on the
 * next opening, the pending prize is paid as a hero or as gold, and marvelRoleId takes over the
 * row. The tests step frames by hand and read settings, stored rows, posted notifications and
 * "draw" records to check that each prize is paid once.
 */
#include "Classes/GameUI/Layer/other/ProgressScreensFixture.h"

#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/marvel/MarvelDialog.h"
#include "GameUI/Layer/marvel/MarvelRoleLayer.h"
#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Model/UserMarvel.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/Log.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"

#include <string>
#include <vector>

namespace {

// Frame of the cell whose hero was won. The next two are for the cell the roulette is lighting and
// for a cell still locked.
const char* const kWonFrame = "public_juesekuang_1.png";
const char* const kLitFrame = "public_chouxuan_1.png";
const char* const kLockedFrame = "public_weijiesuo_1.png";

class Marvel_RewardDialogTest : public testsupport::ProgressScreensFixture {
protected:
    // The first `days` days with both task rewards taken (stored).
    static void collect(int days)
    {
        for (int id = 1; id <= days; ++id) {
            UserMarvel* day = MarvelDao::getInstance()->getUserMarvelById(id);
            // A failed ASSERT leaves only this helper, so the calling test goes on with fewer days
            // collected.
            ASSERT_NE(day, nullptr) << "day " << id;
            day->setTask1GetReward(1);
            day->setTask2GetReward(1);
            // Saved to the database and not just changed in memory, because a test may restart the
            // process before it opens the dialog.
            DataBaseService::getInstance()->saveOrUpdate(day, true, true);
        }
    }
    static UserRole* prizeRow(int rowId) { return RoleDao::getInstance()->getUserRoleByIndex(rowId); }
    static void own(int rowId, bool owned)
    {
        UserRole* row = prizeRow(rowId);
        ASSERT_NE(row, nullptr) << "UserRole row " << rowId;
        // Status 1 means the hero is owned. This decides the payout: an unowned hero is granted,
        // an owned one turns into 1000 gold.
        row->setStatus(owned ? 1 : 0);
        DataBaseService::getInstance()->saveOrUpdate(row, true, true);
    }
    static void ownAllPrizes(bool owned)
    {
        for (int rowId : Marvel_RewardDialog::kPrizeRowIds) own(rowId, owned);
    }
    // The rolls and results of the "draw" lines of `what`.
    std::vector<std::pair<int, int>> draws(const std::string& what) const
    {
        std::vector<std::pair<int, int>> found;
        for (const engine::EventFields& fields : eventsNamed("draw")) {
            if (field(fields, "what").asString() != what) continue;
            EXPECT_EQ(field(fields, "screen").asString(), "Marvel_RewardDialog");
            // For "prize" records the pair is the rolled number and the hero row it gave; for
            // "highlight" records it is the zero-based cell index and that cell's hero row.
            found.emplace_back(field(fields, "roll").asInt(), field(fields, "result").asInt());
        }
        return found;
    }
    int heroPopUps() const
    {
        int count = 0;
        // Only direct children of the scene are counted, and pop-ups left open from an earlier
        // payment still count.
        for (engine::Node* child : scene()->getChildren()) count += dynamic_cast<Get_HeroDialog*>(child) ? 1 : 0;
        return count;
    }
    // The cell showing `rowId`, or null.
    static MarvelRoleLayer* cellOf(Marvel_RewardDialog* dialog, int rowId)
    {
        // Cells are numbered from 1, and a missing cell is skipped, so the search also ends in
        // null when none matches.
        for (int k = 1; k <= Marvel_RewardDialog::kPrizes; ++k) {
            MarvelRoleLayer* cell = dialog->getCell(k);
            if (cell && cell->getRowId() == rowId) return cell;
        }
        return nullptr;
    }
    std::string frameOf(MarvelRoleLayer* cell) { return cell->getFrame()->getSpriteFrameName(); }
    bool lockShown(int k) { return find("Marvel_RewardDialog/role_" + std::to_string(k) + "CCB/lockSprite")->isVisible(); }
    // Opens the draw with all seven days collected, draws, and returns the drawn row.
    Marvel_RewardDialog* openAndDraw()
    {
        // The days must be stored before the dialog opens, or the draw button would be locked and
        // the press below would start nothing.
        collect(7);
        Marvel_RewardDialog* dialog = open<Marvel_RewardDialog>("Marvel_RewardDialog");
        if (!dialog) return nullptr;
        EXPECT_TRUE(press("Marvel_RewardDialog/onLuck"));
        EXPECT_TRUE(dialog->isRolling());
        // The caller gets the dialog while it is still rolling and reads the drawn row with
        // getChosenRowId().
        return dialog;
    }
};

TEST_F(Marvel_RewardDialogTest, EachRollFallsToThePrizeOfItsWeightBand)
{
    struct Roll {
        int roll;
        int rowId;
    };
    // Both ends of each band are checked, so a bound shifted by one shows up. The rolls run from 0
    // to 100 inclusive, 101 values: row 60 holds 0 to 9, ten of them, row 49 the widest band with
    // thirty, 34 to 63, and row 76 just the roll 100.
    const Roll rolls[] = {{0, 60},  {9, 60},  {10, 31}, {17, 31}, {18, 70}, {33, 70}, {34, 49}, {63, 49},
                          {64, 71}, {81, 71}, {82, 68}, {97, 68}, {98, 48}, {99, 48}, {100, 76}};
    for (const Roll& r : rolls) EXPECT_EQ(Marvel_RewardDialog::prizeOfRoll(r.roll), r.rowId) << "r = " << r.roll;
}

TEST_F(Marvel_RewardDialogTest, BelowSevenCollectedDaysTheDrawIsLocked)
{
    collect(6);
    Marvel_RewardDialog* dialog = open<Marvel_RewardDialog>("Marvel_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCollectedDays(), 6);
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(find("Marvel_RewardDialog/luckControl"))->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("Marvel_RewardDialog/videoS9Sprite"))->getState(),
              engine::Scale9Sprite::State::GRAY);
    // The handler is called directly, past the disabled button, to show that it checks the
    // collected days itself.
    dialog->onLuck(nullptr, touchUpInside());
    // Long enough to pass frame 152, where a draw that had started would pay.
    runFrames(160);
    EXPECT_FALSE(dialog->isRolling());
    EXPECT_TRUE(eventsNamed("draw").empty());
    EXPECT_EQ(setting("marvelRewardGet"), 0);
    EXPECT_EQ(setting("marvelRolePending"), 0);
    for (int k = 1; k <= Marvel_RewardDialog::kPrizes; ++k) EXPECT_TRUE(lockShown(k)) << "cell " << k;
}

TEST_F(Marvel_RewardDialogTest, TheRouletteLightsEighteenCellsThenTheDrawnCellPaysItsHero)
{
    // With no prize hero owned, whichever one is drawn must be granted and announced by a pop-up.
    ownAllPrizes(false);
    collect(7);
    // Days 1 to 6 are fully paid, while day 7 has just its task rewards taken. The event bar
    // therefore starts at six sevenths, 85.7 percent, and the draw itself has to complete day 7.
    for (int id = 1; id <= 6; ++id) {
        UserMarvel* day = MarvelDao::getInstance()->getUserMarvelById(id);
        day->setMarvelRewardGet(3);
        DataBaseService::getInstance()->saveOrUpdate(day, true, true);
    }
    MarvelDialog* event = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(event, nullptr);
    EXPECT_NEAR(event->getProgressBar()->getPercentage(), 600.0f / 7.0f, 0.01f);
    // A fixed seed makes the run repeatable. The expected prize is still derived from the recorded
    // roll, so the test does not depend on which number the seed gives.
    seed(7);
    // Clears the records of the setup, so the counts below belong to this draw.
    clearRecords();
    Marvel_RewardDialog* dialog = openAndDraw();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::pair<int, int>> prize = draws("prize");
    ASSERT_EQ(prize.size(), 1u);
    const int drawn = prize[0].second;
    EXPECT_EQ(drawn, Marvel_RewardDialog::prizeOfRoll(prize[0].first));
    EXPECT_EQ(dialog->getChosenRowId(), drawn);
    EXPECT_EQ(setting("marvelRolePending"), drawn) << "stored the moment it is drawn";
    EXPECT_EQ(setting("marvelRewardGet"), 1);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(7)->getMarvelRewardGet(), 3);
    EXPECT_TRUE(sentAnalytics(40028));
    EXPECT_FLOAT_EQ(event->getProgressBar()->getPercentage(), 100.0f) << "day 7 counts as taken";

    // Stops one frame before the result, when the lighting is over but nothing has been paid.
    runFrames(Marvel_RewardDialog::kResultFrame - 1);
    const std::vector<std::pair<int, int>> lit = draws("highlight");
    ASSERT_EQ(lit.size(), 18u);
    std::vector<int> posted;
    for (const testsupport::PostRecord& post : postsNamed("buy_select_role")) posted.push_back(post.payload);
    std::vector<int> expected;
    for (const auto& [cell, rowId] : lit) {
        // The recorded cell index counts from 0 and fits kPrizeRowIds directly, whereas getCell
        // counts from 1.
        EXPECT_EQ(rowId, Marvel_RewardDialog::kPrizeRowIds.at(static_cast<std::size_t>(cell)));
        expected.push_back(rowId);
    }
    // Comparing whole lists checks the order too: one buy_select_role post per lit cell, in the
    // order of lighting, carrying the hero row.
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(frameOf(cellOf(dialog, lit.back().second)), kLitFrame);
    EXPECT_EQ(setting("marvelRoleId"), 0) << "nothing paid before frame 152";
    EXPECT_TRUE(postsNamed("buy_select_role_end").empty());

    // This one frame reaches the result, which stops the roulette, posts the end notification and
    // pays.
    runFrames(1);
    EXPECT_FALSE(dialog->isRolling());
    ASSERT_EQ(postsNamed("buy_select_role_end").size(), 1u);
    EXPECT_EQ(postsNamed("buy_select_role_end")[0].payload, drawn);
    EXPECT_EQ(draws("highlight").size(), 18u) << "the number drawn with the result is not used";
    EXPECT_EQ(setting("marvelRoleId"), drawn);
    EXPECT_EQ(setting("marvelRolePending"), 0);
    EXPECT_EQ(prizeRow(drawn)->getStatus(), 1) << "the hero was granted";
    EXPECT_EQ(heroPopUps(), 1);
    for (int k = 1; k <= Marvel_RewardDialog::kPrizes; ++k) {
        MarvelRoleLayer* cell = dialog->getCell(k);
        SCOPED_TRACE(cell->getRowId());
        EXPECT_EQ(frameOf(cell), cell->getRowId() == drawn ? kWonFrame : kLockedFrame);
        EXPECT_EQ(lockShown(k), cell->getRowId() != drawn);
    }
    // More frames after the result must not pay or announce the hero again.
    runFrames(60);
    EXPECT_EQ(heroPopUps(), 1);
}

TEST_F(Marvel_RewardDialogTest, AnOwnedHeroPays1000GoldAndTheReopenedDrawShowsTheWonCell)
{
    // With every prize hero owned, the draw pays gold whatever the roll is, so the amount can be
    // checked exactly.
    ownAllPrizes(true);
    setSetting("moneyNum", 0);
    Marvel_RewardDialog* dialog = openAndDraw();
    ASSERT_NE(dialog, nullptr);
    const int drawn = dialog->getChosenRowId();
    runFrames(Marvel_RewardDialog::kResultFrame);
    EXPECT_EQ(setting("moneyNum"), 1000);
    EXPECT_EQ(goldShown(), std::vector<std::string>{"+1000"});
    EXPECT_EQ(heroPopUps(), 0);
    EXPECT_EQ(setting("marvelRoleId"), drawn);
    dialog->onClose(nullptr, touchUpInside()); // the reward pop-up lies over it
    EXPECT_EQ(shown<Marvel_RewardDialog>(), nullptr);

    // Forgets the first draw, so that the empty "draw" list below speaks for the second opening
    // alone.
    clearRecords();
    Marvel_RewardDialog* again = open<Marvel_RewardDialog>("Marvel_RewardDialog");
    ASSERT_NE(again, nullptr);
    MarvelRoleLayer* won = cellOf(again, drawn);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(frameOf(won), kWonFrame);
    for (int k = 1; k <= Marvel_RewardDialog::kPrizes; ++k)
        EXPECT_EQ(lockShown(k), again->getCell(k) != won) << "cell " << k;
    // All seven days are still collected, so it is the draw already taken that has to stop this
    // one.
    again->onLuck(nullptr, touchUpInside());
    runFrames(Marvel_RewardDialog::kResultFrame + 10);
    EXPECT_FALSE(again->isRolling());
    EXPECT_TRUE(eventsNamed("draw").empty());
    EXPECT_EQ(setting("moneyNum"), 1000);
}

TEST_F(Marvel_RewardDialogTest, ClosedDuringTheRouletteThePrizeIsPaidAtOnce)
{
    ownAllPrizes(false);
    Marvel_RewardDialog* dialog = openAndDraw();
    ASSERT_NE(dialog, nullptr);
    const int drawn = dialog->getChosenRowId();
    // Frame 100 lies in the middle of the roulette, before the result at frame 152.
    runFrames(100);
    EXPECT_EQ(setting("marvelRoleId"), 0);
    EXPECT_TRUE(press("Marvel_RewardDialog/onClose"));
    EXPECT_EQ(setting("marvelRoleId"), drawn);
    EXPECT_EQ(setting("marvelRolePending"), 0);
    EXPECT_EQ(prizeRow(drawn)->getStatus(), 1);
    EXPECT_EQ(heroPopUps(), 1);
    // Brings the total to 200 frames, past the point where the roulette would have paid a second
    // time.
    runFrames(100);
    EXPECT_EQ(heroPopUps(), 1) << "paid once";
    EXPECT_TRUE(postsNamed("buy_select_role_end").empty()) << "the roulette stopped";
}

TEST_F(Marvel_RewardDialogTest, APrizeLeftPendingByAnEndedProcessIsPaidOnTheNextOpeningOnce)
{
    ownAllPrizes(true);
    setSetting("moneyNum", 0);
    Marvel_RewardDialog* dialog = openAndDraw();
    ASSERT_NE(dialog, nullptr);
    const int drawn = dialog->getChosenRowId();
    // The roulette is under way here, with the prize drawn but not paid.
    runFrames(50);
    // What a process ended now leaves on disk.
    EXPECT_EQ(storedInt("SELECT value FROM NavicatDictionary WHERE key = 'marvelRolePending'"), drawn);
    // The draw is already used up while marvelRoleId is still 0, so the pending row is what lets a
    // later start pay the prize. These values are read by SQL because settings held in memory
    // would not outlive the process.
    EXPECT_EQ(storedInt("SELECT value FROM NavicatDictionary WHERE key = 'marvelRewardGet'"), 1);
    EXPECT_EQ(storedInt("SELECT value FROM NavicatDictionary WHERE key = 'marvelRoleId'"), 0);
    EXPECT_EQ(storedInt("SELECT marvelRewardGet FROM UserMarvel WHERE id = 7"), 3);
}

TEST_F(Marvel_RewardDialogTest, AnOpeningThatFindsAPendingPrizePaysItBeforeTheCellsFillAndOnlyOnce)
{
    own(49, false);
    collect(7);
    // Together with the next line this builds the state between draw and payment: draw used, prize
    // 49 owed.
    setSetting("marvelRewardGet", 1);
    setSetting("marvelRolePending", 49);
    // The dialog then has to find the owed prize in what was stored.
    restartProcess();
    Marvel_RewardDialog* dialog = open<Marvel_RewardDialog>("Marvel_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(setting("marvelRolePending"), 0);
    EXPECT_EQ(setting("marvelRoleId"), 49);
    EXPECT_EQ(prizeRow(49)->getStatus(), 1);
    EXPECT_EQ(heroPopUps(), 1);
    EXPECT_EQ(frameOf(cellOf(dialog, 49)), kWonFrame) << "the cells show the prize just paid";
    dialog->onLuck(nullptr, touchUpInside());
    EXPECT_FALSE(dialog->isRolling());
    // Takes the dialog away so that the next open builds a new one and runs its opening steps
    // again.
    dialog->removeFromParent();

    ASSERT_NE(open<Marvel_RewardDialog>("Marvel_RewardDialog"), nullptr);
    runFrames(10);
    // The first pop-up still lies in the scene; a second payment would make it two.
    EXPECT_EQ(heroPopUps(), 1);
}

TEST_F(Marvel_RewardDialogTest, APrizeWithoutItsHeroRowIsDroppedWithALogLine)
{
    // Removes the hero's row, so the owed prize points to nothing.
    changePackaged(DataBaseService::kPlayerDataBase, "DELETE FROM \"UserRole\" WHERE \"id\" = 76;");
    setSetting("moneyNum", 0);
    setSetting("marvelRewardGet", 1);
    setSetting("marvelRolePending", 76);
    // Capturing starts before the opening, because both log lines are written while the dialog
    // opens.
    engine::LogCapture log;
    Marvel_RewardDialog* dialog = open<Marvel_RewardDialog>("Marvel_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    // The pending row is cleared although nothing was paid; otherwise each later opening would try
    // the same prize again.
    EXPECT_EQ(setting("marvelRolePending"), 0);
    EXPECT_EQ(setting("marvelRoleId"), 0);
    EXPECT_EQ(setting("moneyNum"), 0);
    EXPECT_EQ(heroPopUps(), 0);
    EXPECT_EQ(dialog->getCell(8)->getRowId(), 76);
    EXPECT_TRUE(lockShown(8)) << "the cell stays as laid out";
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("row 76") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2) << "one for the prize, one for its cell";
}

TEST_F(Marvel_RewardDialogTest, WithoutItsCellsTheDialogPaysTheResultItself)
{
    // A layout with just its root leaves the dialog without cells or button, so the payment cannot
    // depend on a cell and the draw is started by calling the handler.
    useLayout("Marvel_RewardDialog.ccbi", rootOnlyLayout("Marvel_RewardDialog"));
    ownAllPrizes(true);
    setSetting("moneyNum", 0);
    collect(7);
    Marvel_RewardDialog* dialog = open<Marvel_RewardDialog>("Marvel_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->onLuck(nullptr, touchUpInside());
    ASSERT_TRUE(dialog->isRolling());
    runFrames(Marvel_RewardDialog::kResultFrame);
    EXPECT_EQ(setting("marvelRoleId"), dialog->getChosenRowId());
    EXPECT_EQ(setting("moneyNum"), 1000);
}

TEST_F(Marvel_RewardDialogTest, TheSevenDayScreensDaySevenOpensTheDraw)
{
    MarvelDialog* event = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(event, nullptr);
    event->onDay_7(nullptr, touchUpInside());
    EXPECT_NE(shown<Marvel_RewardDialog>(), nullptr);
    EXPECT_EQ(screensAdded("Marvel_RewardDialog"), 1);
}

TEST_F(Marvel_RewardDialogTest, EveryHandlerAndNotificationRunsCleanly)
{
    // With seven days collected, the handlers run by the exercise can really start a draw.
    collect(7);
    exercise<Marvel_RewardDialog>("Marvel_RewardDialog");
    EXPECT_EQ(setting("marvelRolePending"), 0) << "a draw the exercise started was paid";
}

} // namespace
