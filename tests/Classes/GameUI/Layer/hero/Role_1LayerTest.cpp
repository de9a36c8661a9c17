/*
 * Tests a hero cell, and the page that fills and holds up to six of them, by touching cells
 * directly and by posting the notices they listen to. A cell is reached through a page on the
 * scene, because what it does depends on the hero given to it and on the channel currently shown.
 * A tap comes back as posts that carry the cell's row, while notices sent to a cell act on the one
 * whose row they name. The pages carry a feedback text too, which is checked last.
 */
#include "support/game/ScreenKit.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/hero/RoleScreen.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "GameUI/Layer/hero/Role_2Layer.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/events/Touch.h"
#include "engine/scene/Label.h"

#include <string>
#include <vector>

namespace {

// The sample's rows: 1 hero 10001 (owned, channel 1), 2 10002 (channel 1, not owned), 3 10206
// (channel 2, three unlock videos).
class Role_1LayerTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        setNetworkTime(1546300800);
        DragonBoneManager::getInstance()->loadRes("effect/suipianshu/suipianshu", "suipianshu");
    }
    void changePlayer(const std::string& sql) { changePackaged(DataBaseService::kPlayerDataBase, sql); }
    // A cell of `rowId` on a shown page (a child of the scene) on the shown channel `channel`.
    Role_1Layer* cellOf(int rowId, int channel = 1)
    {
        Role_2Layer* page = open<Role_2Layer>("Role_2Layer");
        if (!page) return nullptr;
        // A cell compares its hero's channel with the one shown when it is touched, so passing a
        // channel that differs from the hero's gives a cell that ignores taps.
        UiService::getInstance()->setNowRoleChannel(channel);
        page->initData({RoleDao::getInstance()->getUserRoleByIndex(rowId)}, nullptr);
        runFrames(1);
        clearRecords();
        // Cells are tagged from 1 in the order of the heroes, so the single hero given to the page
        // is in the cell with tag 1.
        return dynamic_cast<Role_1Layer*>(page->getChildByTag(1));
    }
    // A touch on the cell's frame centre, moved by `moved` units before it is lifted.
    void tap(Role_1Layer* cell, float moved = 0.0f)
    {
        engine::Node* frame = find("Role_2Layer/frameS9Sprite");
        const engine::Size size = frame->getContentSize();
        const engine::Vec2 centre = frame->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        // Created with one reference, which the release at the end gives back.
        auto* touch = new engine::Touch();
        touch->setTouchInfo(0, centre);
        // Keeps the order an engine touch has: moves and the end go just to a cell that claimed
        // the beginning.
        if (cell->onTouchBegan(touch, nullptr)) {
            touch->setTouchInfo(0, centre + engine::Vec2(moved, 0.0f));
            cell->onTouchMoved(touch, nullptr);
            cell->onTouchEnded(touch, nullptr);
        }
        touch->release();
    }
    std::string text(Role_1Layer*, const std::string& member)
    {
        return dynamic_cast<engine::Label*>(find("Role_2Layer/" + member))->getString();
    }
    UserRole* userRow(int id) { return RoleDao::getInstance()->getUserRoleByIndex(id); }
};

TEST_F(Role_1LayerTest, TouchesThatAreNoTapDoNothing)
{
    struct Case {
        const char* name;
        float moved;
        int shownChannel;
        int lockValue; // "close_role1_layer" posted first (0: none)
    };
    const Case cases[] = {
        {"moved 6 units", 6.0f, 1, 0},
        {"another channel shown", 0.0f, 2, 0},
        {"locked by a draw", 0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role_1Layer* cell = cellOf(1, c.shownChannel);
        ASSERT_NE(cell, nullptr);
        if (c.lockValue) NotificationPayload::post("close_role1_layer", c.lockValue);
        clearRecords();
        tap(cell, c.moved);
        EXPECT_TRUE(posts().empty());
        // find() goes by path, so the old page has to leave before the next case opens another of
        // the same name.
        find("Role_2Layer")->removeFromParent();
        runFrames(1);
    }
}

TEST_F(Role_1LayerTest, TheFirstChoiceOfAnOwnedHeroClearsItsBadge)
{
    // Level 0 on an owned hero means not chosen yet and shows the badge; the first tap raises it
    // to 1 and hides the badge.
    changePlayer("UPDATE UserRole SET level = 0 WHERE id = 1;");
    Role_1Layer* cell = cellOf(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(find("Role_2Layer/newSprite")->isVisible());
    tap(cell);
    EXPECT_EQ(userRow(1)->getLevel(), 1);
    ASSERT_FALSE(postsNamed("update_role_layer").empty());
    EXPECT_EQ(postsNamed("update_role_layer").front().payload, 1);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(find("Role_2Layer/newSprite")->isVisible());
    EXPECT_EQ(postsNamed("update_role_layer_animation").size(), 1u);
    // Outside the tutorial's choosing step, a chosen hero is not reported to the guide.
    EXPECT_TRUE(postsNamed("game_role_guide").empty());
}

// Only the in-run tutorial's choosing step hears of the owned hero chosen.
TEST_F(Role_1LayerTest, AnOwnedHeroChosenInTheTutorialsChoosingStepTellsTheScreen)
{
    changePlayer("UPDATE UserRole SET status = 1 WHERE id = 2;");
    // Steps 3 and 5 lie on both sides of step 4, the one that reports the choice. The hero is
    // selected in each of them.
    for (int step : {3, 4, 5}) {
        SCOPED_TRACE(step);
        BattleService::getInstance()->setRoleChooseGuide(step);
        Role_1Layer* cell = cellOf(2);
        ASSERT_NE(cell, nullptr);
        tap(cell);
        EXPECT_TRUE(cell->isSelected());
        EXPECT_EQ(postsNamed("game_role_guide").size(), step == 4 ? 1u : 0u);
        find("Role_2Layer")->removeFromParent();
        runFrames(1);
    }
}

TEST_F(Role_1LayerTest, ALockedHeroTappedReportsItsRow)
{
    Role_1Layer* cell = cellOf(2);
    ASSERT_NE(cell, nullptr);
    tap(cell);
    // All three notices carry row 2, so every listener learns which locked hero was touched.
    for (const char* name : {"update_role_layer", "click_lock_role", "change_bullet_label"}) {
        ASSERT_EQ(postsNamed(name).size(), 1u) << name;
        EXPECT_EQ(postsNamed(name).front().payload, 2) << name;
    }
    EXPECT_FALSE(cell->isOwned());
}

TEST_F(Role_1LayerTest, UnlockVideosCountDownToTheGrant)
{
    // The hero needs three videos and has one watched: 3 - 1 = 2, shown as "x2". The next post
    // leaves "x1", and the one after it completes the count and grants the hero.
    changePlayer("UPDATE UserRole SET videoNum = 1 WHERE id = 3;");
    Role_1Layer* cell = cellOf(3, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(text(cell, "videoLabel"), "x2");
    NotificationPayload::post("unlock_video_hero", 3);
    EXPECT_EQ(text(cell, "videoLabel"), "x1");
    EXPECT_FALSE(cell->isOwned());
    NotificationPayload::post("unlock_video_hero", 3);
    EXPECT_TRUE(cell->isOwned());
    EXPECT_EQ(userRow(3)->getStatus(), 1);
    EXPECT_EQ(postsNamed("home_hide_video_button").size(), 1u);
    EXPECT_FALSE(find("Role_2Layer/videoNode")->isVisible());
}

TEST_F(Role_1LayerTest, LevelUpAnswersByTheHerosState)
{
    struct Case {
        const char* name;
        int row;
        int heroLevel;
        bool posted;
    };
    const Case cases[] = {
        {"owned with a level", 1, 3, true},
        {"no hero level", 1, 0, false},
        {"locked", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on the model before the cell is created, so the cell starts out with this level.
        userRow(c.row)->setHeroLevel(c.heroLevel);
        Role_1Layer* cell = cellOf(c.row);
        ASSERT_NE(cell, nullptr);
        cell->onLevelup(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        EXPECT_EQ(postsNamed("roledialog_show_levelup").size(), c.posted ? 1u : 0u);
        // An answer is given either way: the level-up panel is asked for, or a toast tells why
        // not.
        EXPECT_EQ(screensAdded("PromptDialog"), c.posted ? 0 : 1);
        find("Role_2Layer")->removeFromParent();
        runFrames(1);
    }
}

// A cell beyond the page's heroes has no row: no post with a row reaches it.
TEST_F(Role_1LayerTest, AnEmptyCellSurvivesEveryPost)
{
    Role_2Layer* page = open<Role_2Layer>("Role_2Layer");
    ASSERT_NE(page, nullptr);
    page->initData({RoleDao::getInstance()->getUserRoleByIndex(1)}, nullptr);
    auto* empty = dynamic_cast<Role_1Layer*>(page->getChildByTag(2));
    ASSERT_NE(empty, nullptr);
    clearRecords();
    // Three forms of each notice: without a payload, with 0 and with row 1. The 0 matters because
    // it equals the empty cell's own row id, and the cell must not take it as a match.
    for (const std::string& name : observedBy(empty)) {
        postBare(name);
        postInt(name, 0);
        postInt(name, 1);
    }
    runFrames(2);
    EXPECT_EQ(empty->getRowId(), 0);
    EXPECT_FALSE(empty->isOwned());
    // The cell still listens to its ten notices, so it got through them without dropping one.
    EXPECT_EQ(observedBy(empty).size(), 10u);
}

TEST_F(Role_1LayerTest, APageFillsAtMostSixCells)
{
    // One count below the six cells and one above. With 3 heroes the cells 4 to 6 keep row 0; with
    // 8 the cells hold rows 1 to 6 and the last two heroes get none.
    for (std::size_t count : {3u, 8u}) {
        SCOPED_TRACE(count);
        Role_2Layer* page = Role_2Layer::createInstance();
        ASSERT_NE(page, nullptr);
        std::vector<UserRole*> heroes;
        for (std::size_t i = 0; i < count; ++i) heroes.push_back(RoleDao::getInstance()->getUserRoleByIndex(static_cast<int>(i) + 1));
        page->initData(heroes, nullptr);
        for (int tag = 1; tag <= Role_2Layer::kCellsPerPage; ++tag) {
            auto* cell = dynamic_cast<Role_1Layer*>(page->getChildByTag(tag));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getRowId(), tag <= static_cast<int>(count) ? tag : 0) << tag;
        }
    }
}

TEST_F(Role_1LayerTest, TheFeedbackTextLosesItsCommas)
{
    Role_2Layer* page = open<Role_2Layer>("Role_2Layer");
    ASSERT_NE(page, nullptr);
    // Nothing has been typed yet, so this send must not report any feedback.
    page->onSend(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_FALSE(sentAnalytics(17005));
    page->editBoxTextChanged(nullptr, "too hard, too short");
    page->onSend(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    bool found = false;
    for (const testsupport::AnalyticsRecord& record : analytics()) {
        // Commas separate the fields of the record, so the one in the text becomes a space. Next
        // to the space already there it gives the two blanks after "hard".
        if (record.id == 17005) found = record.text == "Role_Feedback,too hard  too short,,";
    }
    EXPECT_TRUE(found);
    // One toast over both sends, since the records were not cleared between them.
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
}

} // namespace
