/*
 * Runs the hero screen through its draw, tabs, start, return and festival purchase, and checks the
 * posts, the gold and the stored rows. Posts connect the screen to its cells: a test can post
 * "update_role_layer" with a row in place of a touch, and the draw reports its highlights and its
 * winner the same way. A draw is paid at once but lasts many frames, so the tests step the frames
 * by hand and look just before and just after the end. Row ids and hero ids are different numbers:
 * posts carry rows, settings such as "usedRole" carry hero ids.
 */
#include "support/game/DataBaseFixture.h"
#include "support/game/HeroScreenKit.h"
#include "support/game/TestRoleDouble.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/hero/RoleDialog.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "GameUI/Layer/hero/Role_2Layer.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

#include <set>
#include <string>

namespace {

// Sample heroes by row: 1 10001 (owned, channel 1, quality 1, pageIndex 1), 2 10002 (channel 1,
// pageIndex 2), 3 10206 (channel 2, three unlock videos), 4 10505, 5 10802, 6 10803, 7 10602,
// 8 10603, all of quality 1; 16 to 19 10003 to 10006 (channel 1, quality 1, pageIndex 3 to 6),
// 20 to 33 the gold tab's heroes of qualities 2 to 4; 80 to 82 the festival heroes.
class RoleDialogTest : public testsupport::HeroScreenKit {
protected:
    // Heroes 10002 and 10006 (rows 2 and 19) the two channel-1 candidates of quality 1.
    void twoCandidates() { changePlayer("UPDATE UserRole SET status = 1 WHERE id IN (16, 17, 18);"); }
    // Keeps the pointer in `screen`, lets one frame pass and clears the records, so later counts
    // leave out whatever opening the screen posted. The tests of the opening itself call open()
    // directly for that reason.
    RoleDialog* openScreen()
    {
        screen = open<RoleDialog>("RoleDialog");
        runFrames(1);
        clearRecords();
        return screen;
    }
    bool visible(const std::string& member) { return find("RoleDialog/" + member)->isVisible(); }
    // Payloads in the order they were posted, so a test can compare whole sequences as well as
    // counts.
    std::vector<int> payloads(const std::string& name) const
    {
        std::vector<int> values;
        for (const testsupport::PostRecord& post : postsNamed(name)) values.push_back(post.payload);
        return values;
    }
    UserRole* userRow(int id) { return RoleDao::getInstance()->getUserRoleByIndex(id); }
    // The "moneyNum" writes as they were made: the value and whether it went to the file at once.
    std::vector<std::pair<std::string, bool>> goldWrites() const
    {
        std::vector<std::pair<std::string, bool>> writes;
        for (const testsupport::SettingEvent& event : settingsWritten()) {
            if (event.key == "moneyNum") writes.emplace_back(event.value, event.immediate);
        }
        return writes;
    }
    void moveToPage(int page)
    {
        CCPageControl* control = screen->getPageControlByChannel(screen->getCurrentChannel());
        // Pages lie side by side and the container moves left to show a later one: page 1 is one
        // page width to the left of page 0. Moving the container raises no notice here, so the
        // handler is called to make the screen read the new position.
        control->getScoller()->setPositionX(-RoleScreen::kPageWidth * static_cast<float>(page));
        screen->onPagePositionChanged(control, nullptr, 0.0f, nullptr);
    }


    // Set anew by openScreen. Once the screen has been removed or has closed itself, the tests
    // look for it through ScreenPath instead of using this pointer.
    RoleDialog* screen = nullptr;
};

TEST_F(RoleDialogTest, TwoCandidatesAlternateAndTheOtherOneWins)
{
    twoCandidates();
    setSetting("moneyNum", 1000);
    ASSERT_NE(openScreen(), nullptr);
    // Counted after opening, so that writes queued by the opening do not count as part of the
    // purchase.
    const std::size_t queuedBefore = DataBaseService::getInstance()->queuedCount();
    ASSERT_TRUE(press("RoleDialog/buyControl"));
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("moneyNum"), 600);
    // One draw costs 400: 1000 - 400 = 600. The write is queued, not sent to the file at once.
    EXPECT_EQ(goldWrites(), (std::vector<std::pair<std::string, bool>>{{"600", false}}));
    EXPECT_EQ(DataBaseService::getInstance()->queuedCount(), queuedBefore + 1) << "the debit waits for the next commit";
    EXPECT_EQ(payloads("close_role1_layer"), std::vector<int>{1});
    // The numbers fit one step every eight frames: 18 highlights by frame 144, and the nineteenth
    // step, at frame 152, ends the draw. At frame 151 the draw therefore still has to be running
    // without a winner.
    runFrames(151);
    const std::vector<int> highlights = payloads("buy_select_role");
    ASSERT_EQ(highlights.size(), 18u);
    // With two candidates, no two highlights in a row being equal means strict alternation.
    for (std::size_t i = 1; i < highlights.size(); ++i) EXPECT_NE(highlights[i], highlights[i - 1]) << i;
    EXPECT_TRUE(postsNamed("buy_select_role_end").empty());
    EXPECT_TRUE(screen->isDrawRunning());
    runFrames(1);
    const std::vector<int> ends = payloads("buy_select_role_end");
    ASSERT_EQ(ends.size(), 1u);
    // The winner is the candidate that was not highlighted last, so the end continues the
    // alternation.
    EXPECT_NE(ends[0], highlights.back());
    // 1 is posted when the draw starts and locks the cells; 2 follows when it ends.
    EXPECT_EQ(payloads("close_role1_layer"), (std::vector<int>{1, 2}));
    EXPECT_FALSE(screen->isDrawRunning());
    EXPECT_FALSE(screen->isDrawRequested());
    EXPECT_EQ(userRow(ends[0])->getStatus(), 1);
    EXPECT_EQ(screen->getSelectedRowId(), ends[0]) << "the winning cell shows it selected";
    // The winner is posted as a row but stored as a hero id: row 2 is stored as 10002, row 19 as
    // 10006.
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("usedRole"), userRow(ends[0])->getRoleInfo()->getId());
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("lastGetRole"), userRow(ends[0])->getRoleInfo()->getId());
    // The file is read directly afterwards, so the service is closed first; the queued debit must
    // have been committed by then for 600 to be found.
    closeService();
    EXPECT_EQ(testsupport::queryInt(writablePath(DataBaseService::kPlayerDataBase),
                                    "SELECT CAST(value AS INTEGER) FROM NavicatDictionary WHERE key = 'moneyNum'"),
              600);
}

TEST_F(RoleDialogTest, TheLastCandidateEndsAtTheEighthFrameSoldOut)
{
    // With row 1 owned from the start, this leaves row 2 as the single candidate of channel 1 and
    // quality 1.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id IN (16, 17, 18, 19);");
    setSetting("moneyNum", 1000);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_TRUE(press("RoleDialog/buyControl"));
    // With one candidate there is nothing to alternate with: no highlight is posted and the first
    // step, at frame 8, is already the end.
    runFrames(7);
    EXPECT_TRUE(postsNamed("buy_select_role_end").empty());
    runFrames(1);
    EXPECT_TRUE(postsNamed("buy_select_role").empty());
    EXPECT_EQ(payloads("buy_select_role_end"), std::vector<int>{2});
    // The last hero is gone, so the share button takes the place of the buy button.
    EXPECT_TRUE(screen->isSoldOut());
    EXPECT_FALSE(visible("buyControl"));
    EXPECT_TRUE(visible("shareControl"));
}

// Pages hold six: with 10206, 10505 and 10802 (pageIndex 1) on the gold tab, rows 17 to 19 come
// seventh to ninth among its heroes of quality 1 and have no cell.
TEST_F(RoleDialogTest, AHeroWithoutACellIsOwnedAndKeptWhenTheScreenClosesAtOnce)
{
    changeInfo("UPDATE RoleInfo SET getChannel = 1 WHERE id IN (10206, 10505, 10802);");
    // Together with row 1, owned from the start, this makes six owned heroes. Rows 17, 18 and 19
    // are the ones left to draw, and none of them has a cell that could store the win.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id IN (2, 3, 4, 5, 16);");
    setSetting("moneyNum", 1000);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_TRUE(press("RoleDialog/buyControl"));
    runFrames(152);
    const std::vector<int> ends = payloads("buy_select_role_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0] == 17 || ends[0] == 18 || ends[0] == 19) << ends[0];
    // Removed straight after the winner is posted, without another frame. The hero must already be
    // on its way to the database, since no cell and no screen is left to save it.
    screen->removeFromParent();
    runFrames(2);
    closeService();
    EXPECT_EQ(testsupport::queryInt(writablePath(DataBaseService::kPlayerDataBase),
                                    "SELECT status FROM UserRole WHERE id = " + std::to_string(ends[0])),
              1);
}

TEST_F(RoleDialogTest, TwoPressesInOneFrameDebitOnce)
{
    twoCandidates();
    setSetting("moneyNum", 1000);
    ASSERT_NE(openScreen(), nullptr);
    // Both calls come before a frame has passed, so the first must mark the draw as requested by
    // itself. If the second went through as well, the gold would fall to 200.
    screen->onBuy(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    screen->onBuy(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("moneyNum"), 600);
}

TEST_F(RoleDialogTest, ARefusedDrawSpendsNothing)
{
    struct Case {
        const char* name;
        int gold;
        int page;
        // The screen that has to appear exactly once to explain the refusal.
        const char* screenAdded;
    };
    // Only 10001 is owned: quality 2 has six heroes to draw but stays shut.
    const Case cases[] = {
        {"quality 2 is not open", 5000, 1, "PromptDialog"},
        {"gold short", 399, 0, "FreeDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting("moneyNum", c.gold);
        ASSERT_NE(openScreen(), nullptr);
        // Pages count from 0, so page 1 holds quality 2. On page 0 a draw costs 400, which 399
        // misses by one.
        moveToPage(c.page);
        screen->onBuy(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        runFrames(1);
        EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("moneyNum"), c.gold);
        EXPECT_FALSE(screen->isDrawRequested());
        EXPECT_EQ(screensAdded(c.screenAdded), 1);
        // Removed before the next case, which opens a screen of its own.
        screen->removeFromParent();
        runFrames(1);
    }
}

TEST_F(RoleDialogTest, ADrawBlocksTabsStartAndReturn)
{
    twoCandidates();
    setSetting("moneyNum", 1000);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_TRUE(press("RoleDialog/buyControl"));
    // One frame in, the draw is far from its end, so what follows meets a running draw.
    runFrames(1);
    screen->changeRolePage(2);
    EXPECT_EQ(screen->getCurrentChannel(), 1);
    screen->onStart(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    screen->onReturn(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // Neither leaving post was sent and the screen still has its parent: both handlers gave up
    // before they changed anything.
    EXPECT_TRUE(postsNamed("close_home").empty());
    EXPECT_TRUE(postsNamed("playAnimation").empty());
    EXPECT_NE(screen->getParent(), nullptr);
}

TEST_F(RoleDialogTest, TabsShowTheirOwnDot)
{
    ASSERT_NE(openScreen(), nullptr);
    engine::Node* dots = find("RoleDialog/pageNode");
    // Collects the tag of each visible dot instead of testing the expected one, so a dot left lit
    // from the former page or tab makes the check fail.
    auto shownDots = [dots] {
        std::set<int> tags;
        for (int tag = 1; tag <= RoleScreen::kDotCount; ++tag) {
            if (dots->getChildByTag(tag)->isVisible()) tags.insert(tag);
        }
        return tags;
    };
    EXPECT_EQ(shownDots(), std::set<int>{1});
    screen->changeRolePage(2);
    EXPECT_EQ(screen->getCurrentChannel(), 2);
    EXPECT_EQ(UiService::getInstance()->getNowRoleChannel(), 2);
    EXPECT_EQ(payloads("change_home_bg"), std::vector<int>{2});
    // Tab 1 has seven pages and uses tags 1 to 7, so the first dot of tab 2 is 8. Adding the page
    // gives 8 + 2 = 10 and 8 + 3 = 11.
    EXPECT_EQ(shownDots(), std::set<int>{8});
    EXPECT_FALSE(visible("buyControl"));
    EXPECT_TRUE(visible("shareControl"));
    EXPECT_EQ(RoleScreen::dotTag(2, 2), 10);
    EXPECT_EQ(RoleScreen::dotTag(2, 3), 11);
}

TEST_F(RoleDialogTest, PageMovesFollowTheContainer)
{
    twoCandidates();
    ASSERT_NE(openScreen(), nullptr);
    CCPageControl* control = screen->getPageControlByChannel(1);
    ASSERT_NE(control, nullptr);
    struct Case {
        float x;
        int page;
    };
    // The page follows the container and stops at tab 1's seventh.
    for (const Case& c : {Case{0.0f, 0}, Case{-700.0f, 1}, Case{-1440.0f, 2}, Case{-50000.0f, 6}}) {
        // Moving the container does not tell the screen by itself, so the handler is called after
        // it. At -700 the page already counts as 1, and at -50000 it stops at 6, the seventh page
        // counted from 0.
        control->getScoller()->setPositionX(c.x);
        screen->onPagePositionChanged(control, nullptr, 0.0f, nullptr);
        EXPECT_EQ(screen->getCurrentPage(), c.page) << c.x;
    }
}

TEST_F(RoleDialogTest, StartKeepsOrChangesTheHero)
{
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_TRUE(press("RoleDialog/onStart"));
    runFrames(1);
    // No hero was touched, so the one in use stays.
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("usedRole"), 10001);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("loginGame") >= 1, true);
}

// Over a battle of the sample (its hero the hero in use) or, without one, a run that cannot start.
TEST_F(RoleDialogTest, StartRunsStageModeWithTheChosenHero)
{
    struct Case {
        const char* name;
        bool battle;
        int chosenRow; // reported by its cell; 0 for none
        // The hero ids, as text, that the battle is asked to change to, in order.
        std::vector<std::string> swaps;
        int usedRole;
        bool started;
    };
    // The order of the cases matters. Nothing in the loop ends a battle once it has started, so
    // the case without one comes first; the case that changes the hero in use comes last.
    const Case cases[] = {
        // Without a battle hero the hero in use differs from it and is asked for.
        {"no battle to start", false, 0, {"10001"}, 10001, false},
        {"the hero in use", true, 0, {}, 10001, true},
        {"another owned hero", true, 3, {"10206"}, 10206, true},
    };
    changePlayer("UPDATE UserRole SET status = 1 WHERE id = 3;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.battle) startBattle(GAME_MODE_STAGE);
        ASSERT_NE(openScreen(), nullptr);
        // Stands in for a cell reporting a touch: the screen learns the row from this post.
        if (c.chosenRow) NotificationPayload::post("update_role_layer", c.chosenRow);
        // Emptied after the hero is chosen, so that the checks below see the start alone.
        events.clear();
        clearRecords();
        ASSERT_TRUE(press("RoleDialog/onStart"));
        EXPECT_EQ(heroSwaps(), c.swaps);
        EXPECT_EQ(setting("usedRole"), c.usedRole);
        EXPECT_EQ(BattleService::getInstance()->getGameMode(), GAME_MODE_STAGE);
        EXPECT_EQ(postsNamed("close_home").size(), c.started ? 1u : 0u);
        EXPECT_EQ(ScreenPath::find("RoleDialog").node != nullptr, !c.started) << "a run that cannot start keeps it";
        // A started run closes the screen; otherwise it is removed here so that the next case can
        // open a new one.
        if (!c.started) screen->removeFromParent();
    }
}

TEST_F(RoleDialogTest, ReturningRedrawsTheHubsHeroOnlyAfterALockedOneWasTouched)
{
    struct Case {
        const char* name;
        int touchedRow;
        // Rows expected in "update_role_layer_animation". Touching locked row 2 gives {1}, the row
        // of the hero still in use, because the hub has to go back to it.
        std::vector<int> redrawn;
    };
    for (const Case& c : {Case{"nothing touched", 0, {}}, Case{"a locked hero touched", 2, {1}}}) {
        SCOPED_TRACE(c.name);
        startBattle(GAME_MODE_STAGE);
        ASSERT_NE(openScreen(), nullptr);
        if (c.touchedRow) NotificationPayload::post("update_role_layer", c.touchedRow);
        clearRecords();
        events.clear();
        ASSERT_TRUE(press("RoleDialog/onReturn"));
        EXPECT_EQ(payloads("update_role_layer_animation"), c.redrawn);
        EXPECT_EQ(payloads("change_click"), std::vector<int>{1});
        EXPECT_EQ(payloads("close_role1_layer"), std::vector<int>{1});
        EXPECT_EQ(postsNamed("playAnimation").size(), 1u);
        EXPECT_EQ(heroSwaps(), std::vector<std::string>{}) << "the last owned hero chosen stays";
        EXPECT_EQ(setting("usedRole"), 10001);
        // Leaving plays an animation first, so the screen is not gone until those frames have run.
        runFrames(30); // "tlRoleDialog_out" ends
        EXPECT_EQ(ScreenPath::find("RoleDialog").node, nullptr);
    }
}

TEST_F(RoleDialogTest, TheFestivalBuyChargesOnlyForAHeroNotOwned)
{
    // The price is 3000: 2999 is refused with a toast, and 3000 is taken whole and leaves 0.
    struct Case {
        const char* name;
        int touchedRow;
        int status; // of row 80
        int held;
        int left;
        bool granted;
        bool toast;
    };
    const Case cases[] = {
        {"one short", 80, 0, 2999, 2999, false, true},
        {"the price held", 80, 0, 3000, 0, true, false},
        {"the hero owned already", 80, 1, 3000, 3000, false, false},
        {"no festival hero touched", 1, 0, 3000, 3000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting("yuanbaoNum", c.held);
        ASSERT_NE(openScreen(), nullptr);
        // Set on the model in each round, because the case that pays leaves the hero owned for the
        // next one.
        userRow(80)->setStatus(c.status);
        // The festival heroes are on the last tab, whose number equals the count of channels.
        screen->changeRolePage(RoleScreen::kChannelCount);
        NotificationPayload::post("update_role_layer", c.touchedRow);
        clearRecords();
        screen->onZongzi(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        EXPECT_EQ(setting("yuanbaoNum"), c.left);
        EXPECT_EQ(payloads("role_cell_buy_end"), c.granted ? std::vector<int>{80} : std::vector<int>{});
        // A toast is expected just for the shortage. An owned hero, or a touched row that is no
        // festival hero, ends the purchase without a word.
        EXPECT_EQ(screensAdded("PromptDialog"), c.toast ? 1 : 0);
        screen->removeFromParent();
        runFrames(1);
    }
}

TEST_F(RoleDialogTest, KeysAreIgnored)
{
    ASSERT_NE(openScreen(), nullptr);
    // Both halves of the back key are sent, press and release, since a screen could react to
    // either.
    for (bool pressed : {true, false}) {
        engine::EventKeyboard back(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&back);
    }
    runFrames(1);
    EXPECT_EQ(ScreenPath::find("RoleDialog").node, screen);
    // openScreen cleared the records, so an empty list means that the keys caused no post at all.
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(hostCallCount("exitGame"), 0);
}

TEST_F(RoleDialogTest, ALevelZeroHeroDrawnLastIsPointedAtOnOpening)
{
    // Level 0 marks an owned hero that has not been chosen yet, and "lastGetRole" names it as the
    // last one drawn. Both are needed for the pointer to appear.
    changePlayer("UPDATE UserRole SET level = 0 WHERE id = 1;");
    setSetting("lastGetRole", 10001);
    // Opened without openScreen, which would clear the records after the first frame and could
    // lose the post looked for here.
    ASSERT_NE(open<RoleDialog>("RoleDialog"), nullptr);
    runFrames(30);
    bool pointed = false;
    // Other posts of this name may carry other payloads, so one with row 1 is enough.
    for (const testsupport::PostRecord& post : postsNamed("guild_play_animation")) pointed |= post.payload == 1;
    EXPECT_TRUE(pointed);
    // Reset to 0 once the hero has been pointed at, so that the next opening does not point again.
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("lastGetRole"), 0);
}

TEST_F(RoleDialogTest, TheDrawGuideStandsBesideTheDrawButton)
{
    setSetting("roleGuide", 1);
    ASSERT_NE(open<RoleDialog>("RoleDialog"), nullptr);
    runFrames(30);
    engine::Node* buy = find("RoleDialog/buyControl");
    // The guide is a child of the button's parent, not of the button, and is found there by its
    // tag.
    EXPECT_NE(buy->getParent()->getChildByTag(RoleScreen::kGuideTag), nullptr);
    // The step moves from 1 to 2 as the guide is shown.
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("roleGuide"), 2);
}

} // namespace
