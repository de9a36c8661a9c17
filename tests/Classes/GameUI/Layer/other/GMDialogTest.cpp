/*
 * Types into the two edit boxes of a debugging panel and presses its buttons, then checks the
 * battle level, the owned heroes and the wallet. One box restarts the battle at a typed level, the
 * other grants heroes by name, and two further buttons grant all heroes and fill the currencies.
 * The panel stays open through all of these and goes only on its close button. Results are read
 * back from the services and the stored data instead of from the panel.
 */
#include "support/game/ScreenKit.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/GMDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Model/ModelList.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "engine/widgets/EditBox.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

class GMDialogTest : public testsupport::ScreenKit {
protected:
    // The panel pointer is not retained, so it must not be used after the panel has been removed.
    GMDialog* openPanel()
    {
        panel = open<GMDialog>("GMDialog");
        return panel;
    }
    // Status 0 is not owned and 1 is owned; -2 stands for a hero without a row, so it matches
    // neither.
    int owned(int heroId)
    {
        UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(heroId);
        return row ? row->getStatus() : -2;
    }

    GMDialog* panel = nullptr;
};

TEST_F(GMDialogTest, MakesTwoAlikeEditBoxesInTheirHolders)
{
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(GMDialog::ccbMembers().emptyMembers(panel), std::vector<std::string>{});
    // The two boxes may differ only in holder and placeholder; every other property is compared
    // with the same constants.
    struct Box {
        engine::EditBox* box;
        const char* holder;
        const char* placeholder;
    };
    for (const Box& c : {Box{panel->getM_editBox(), "GMDialog/InputLevelNode", "input level here"},
                         Box{panel->getM_editBox2(), "GMDialog/InputRoleNode", "input hero name"}}) {
        SCOPED_TRACE(c.placeholder);
        ASSERT_NE(c.box, nullptr);
        EXPECT_EQ(c.box->getParent(), find(c.holder));
        EXPECT_EQ(c.box->getLocalZOrder(), 100);
        EXPECT_EQ(c.box->getContentSize(), engine::Size(250, 40));
        ASSERT_NE(c.box->getBackground(), nullptr);
        EXPECT_EQ(c.box->getBackground()->getTextureName(), "ui_CH/home/home_shuru_1.png");
        EXPECT_EQ(c.box->getFontSize(), 30);
        EXPECT_EQ(c.box->getFontColor(), engine::Color3B::WHITE);
        EXPECT_EQ(c.box->getPlaceHolder(), c.placeholder);
        EXPECT_EQ(c.box->getPlaceholderFontSize(), 30);
        EXPECT_EQ(c.box->getPlaceholderFontColor(), engine::Color3B(186, 85, 211));
        EXPECT_EQ(c.box->getInputMode(), engine::EditBox::InputMode::ANY);
        c.box->enterText("typed");
        EXPECT_EQ(c.box->getText(), "typed");
    }
}

// Zero can mark the refused cases because a typed 0 is itself refused.
struct LevelCase {
    const char* text;
    int level; // 0: nothing happens
};

// Leading blanks are skipped and trailing text is ignored, so "12x" gives 12 and " 7" gives 7.
// Text without a leading number, numbers below 1 and numbers too large for an int leave the battle
// alone.
TEST_F(GMDialogTest, TheLevelBoxRebuildsTheBattleAtTheLevelItStartsWith)
{
    initBattle(1, 3);
    for (const LevelCase& c : {LevelCase{"", 0}, LevelCase{"abc", 0}, LevelCase{"0", 0}, LevelCase{"-4", 0},
                               LevelCase{"99999999999", 0}, LevelCase{"12x", 12}, LevelCase{" 7", 7}}) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(openPanel(), nullptr);
        // Read again for each case because an accepted one moves the level: after "12x" the last
        // case starts from 12, not 3.
        const int levelBefore = BattleService::getInstance()->getGameLevel();
        // Cleared after the panel opens, so only a rebuild caused by this press is counted.
        events.clear();
        panel->getM_editBox()->enterText(c.text);
        ASSERT_TRUE(press("GMDialog/onLevel"));
        EXPECT_EQ(eventsNamed("battle_init").size(), c.level ? 1u : 0u);
        EXPECT_EQ(BattleService::getInstance()->getGameLevel(), c.level ? c.level : levelBefore);
        EXPECT_EQ(setting("gameLevel"), c.level ? c.level : levelBefore);
        EXPECT_EQ(ScreenPath::find("GMDialog").node, panel) << "the panel stays open";
        panel->removeFromParent();
    }
}

// 2147483647 is the largest int and passes; one more gives 0 instead of wrapping or being clamped.
// A minus sign is read here, so refusing "-4" is left to the level button. A result of 0 does not
// tell a typed zero from unreadable text.
TEST_F(GMDialogTest, LeadingIntReadsTheNumberAtTheStartWithinAnInt)
{
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"", 0}, Case{"x1", 0}, Case{"12x", 12}, Case{"+5", 5}, Case{"-5", -5},
                          Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{"99999999999999999999", 0}}) {
        EXPECT_EQ(GMDialog::leadingInt(c.text), c.value) << c.text;
    }
}

TEST_F(GMDialogTest, AHeroNameGrantsEveryHeroOfThatNameEachWithItsPopUp)
{
    // Gives two heroes the same name before the panel opens. Both are then asserted to be unowned,
    // so a later status of 1 can only come from the grant.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"name\" = 'twin' WHERE \"id\" IN (10206, 10505);");
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_EQ(owned(10206), 0);
    ASSERT_EQ(owned(10505), 0);
    panel->getM_editBox2()->enterText("twi");
    ASSERT_TRUE(press("GMDialog/onRoleById"));
    EXPECT_EQ(screensAdded("GetDialog"), 0) << "names compare whole";
    panel->getM_editBox2()->enterText("twin");
    ASSERT_TRUE(press("GMDialog/onRoleById"));
    EXPECT_EQ(screensAdded("GetDialog"), 2);
    EXPECT_EQ(owned(10206), 1);
    EXPECT_EQ(owned(10505), 1);
    EXPECT_EQ(ScreenPath::find("GMDialog").node, panel);
}

TEST_F(GMDialogTest, AllHeroesAndTheWalletAreFilled)
{
    setSetting("moneyNum", 250);
    setSetting("worldExp", 77);
    setSetting("yuanbaoNum", 5);
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_TRUE(press("GMDialog/onAllRole"));
    ModelList* rows = RoleDao::getInstance()->getAllUserRole();
    ASSERT_NE(rows, nullptr);
    for (std::size_t i = 0; i < rows->size(); ++i) EXPECT_EQ(dynamic_cast<UserRole*>(rows->at(i))->getStatus(), 1);
    ASSERT_TRUE(press("GMDialog/onAddMoney"));
    // Gold is added, 250 becoming 1000250, while the other two are replaced: 10000 and not 10005
    // for "yuanbaoNum".
    EXPECT_EQ(setting("moneyNum"), 250 + 1000000);
    EXPECT_EQ(setting("worldExp"), 100000000) << "set, not added";
    EXPECT_EQ(setting("yuanbaoNum"), 10000);
    // Counted after both presses, so granting all heroes shows no pop-up of its own.
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    EXPECT_EQ(ScreenPath::find("GMDialog").node, panel);
    // The pop-up would take the tap meant for the close button. Its timeline lasts 90 frames, so
    // 100 leaves a margin.
    runFrames(100); // the gold pop-up above it has gone
    ASSERT_TRUE(press("GMDialog/onClose"));
    EXPECT_EQ(ScreenPath::find("GMDialog").node, nullptr);
}

} // namespace
