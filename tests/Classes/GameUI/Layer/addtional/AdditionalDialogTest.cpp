/*
 * Checks the rooms screen and the hero picker that opens from it, using room rows and hero
 * ownership written to the database beforehand. Taps go in by path, by calling a handler directly,
 * or as a posted notification; results are read from the widgets, the recorded posts and the
 * stored rows. A hero's place is stored twice, in UserRole as room and slot and in UserClub as the
 * hero id of a slot, and a change in the picker has to keep the two in step. Data is written
 * before a screen opens, since the screens build their content from it.
 */
#include "RoomsFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/addtional/AdditionalLayer.h"
#include "GameUI/Layer/addtional/Additional_HeroDialog.h"
#include "GameUI/Layer/addtional/Additional_HeroLayer.h"
#include "GameUI/Layer/addtional/Additional_LevelupDialog.h"
#include "GameUI/Layer/addtional/Additional_Levelup_2Dialog.h"
#include "GameUI/Layer/addtional/Exp_RewardDialog.h"
#include "GameUI/Layer/addtional/PartnerDialog.h"
#include "GameUI/Layer/addtional/PartnerLayer.h"
#include "GameUI/Layer/hero/FreeLevelupDialog.h"
#include "GameUI/Layer/hero/HeroUpDialog.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Model/UserClub.h"
#include "Service/Game/JniService.h"
#include "Util/NotificationPayload.h"

#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "platform/AndroidLog.h"

#include <string>

namespace {

using testsupport::RoomRow;

class AdditionalDialogTest : public testsupport::RoomsFixture {
protected:
    bool visible(const std::string& path) { return find("AdditionalDialog/" + path)->isVisible(); }
    // The table is found by tag under its layer and not by a layout name. The result is null if
    // the tagged child is missing or is no scroll view.
    engine::ScrollView* roomTable()
    {
        return dynamic_cast<engine::ScrollView*>(find("AdditionalDialog/roomLayer")->getChildByTag(AdditionalDialog::kTableTag));
    }
};

// One row of the experience bar test: the club level and stored experience that go in, and the
// text and fill that must come out.
struct CapCase {
    int clubLevel;
    int worldExp;
    const char* label;
    float percent;
};

// Takes the rooms helpers from the fixture and adds the parameter interface that TEST_P needs, so
// plain tests on the fixture stay free of parameters.
class RoomsCapTest : public AdditionalDialogTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(RoomsCapTest, TheBarShowsTheWorldExperienceAgainstTheClubCap)
{
    const CapCase c = GetParam();
    // Changes the row of level 2 alone, so the level 1 cases keep the plain cap of 1000000 while
    // level 2 gets 1000000 x 1.25 = 1250000.
    changeInfo("UPDATE ClubLevelInfo SET expAddLimit = 0.25 WHERE id = 2;");
    writeRooms({});
    setSetting("worldExp", c.worldExp);
    setSetting("clubLevel", c.clubLevel);
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(rooms->getLevelLabel()->getString(), "Lv." + std::to_string(c.clubLevel));
    EXPECT_EQ(rooms->getExpLabel()->getString(), c.label);
    EXPECT_FLOAT_EQ(rooms->getExpTimer()->getPercentage(), c.percent);
}

// The second case fills 625000 / 1250000 = 50 percent. In the third the text keeps the real
// amount, a hundred times the cap, while the bar stops at 100.
INSTANTIATE_TEST_SUITE_P(Cases, RoomsCapTest,
                         ::testing::Values(CapCase{1, 0, "0/1000000", 0.0f}, CapCase{2, 625000, "625000/1250000", 50.0f},
                                           CapCase{1, 100000000, "100000000/1000000", 100.0f}));

TEST_F(AdditionalDialogTest, TheHubsOpenerShowsTheRoomsAndTheReturnShowsTheHubAgain)
{
    ScreenOpener::additionalDialog();
    runFrames(1);
    auto* shown = dynamic_cast<AdditionalDialog*>(ScreenPath::find("AdditionalDialog").node);
    ASSERT_NE(shown, nullptr);
    // Posts made while the screen was opening are dropped, so the single post counted below comes
    // from the return button.
    clearRecords();
    EXPECT_TRUE(press("AdditionalDialog/onReturn"));
    // The size is asserted before the first element is read; an empty list ends the test here
    // instead of being indexed.
    ASSERT_EQ(postsNamed("home_dialog_hide_and_show").size(), 1u);
    EXPECT_EQ(postsNamed("home_dialog_hide_and_show")[0].payload, 1);
    EXPECT_EQ(ScreenPath::find("AdditionalDialog").node, nullptr);
}

TEST_F(AdditionalDialogTest, AssignmentModePutsUnlockedRoomsIntoHeroChoice)
{
    // A room row gives the room id, the unlocked flag, the start time as text and the heroes by
    // slot. Here room 1 is open with hero 10001 in slot 1, and room 2 is locked.
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 0}});
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_TRUE(roomTable()->isTouchEnabled());
    clearRecords();
    EXPECT_TRUE(press("AdditionalDialog/onHero"));
    rooms->onHero(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); // its button is hidden now
    EXPECT_EQ(postsNamed("additional_layer_choose_hero").size(), 2u);
    EXPECT_TRUE(sentAnalytics(40031));
    // The table takes no touches while heroes are being assigned; confirming turns them back on.
    EXPECT_FALSE(roomTable()->isTouchEnabled());
    EXPECT_FALSE(visible("functionNode"));
    EXPECT_TRUE(visible("confirmControl"));
    EXPECT_TRUE(row(0)->isChoosing());
    EXPECT_FALSE(row(1)->isChoosing()) << "only unlocked rooms choose";
    engine::Node* slot1 = ScreenPath::findBelow(row(0), "role_1Control").node;
    engine::Node* slot2 = ScreenPath::findBelow(row(0), "role_2Control").node;
    // In hero choice a slot shows one of two children: tag 2 when a hero holds the slot, as in
    // slot 1, and tag 1 when it is empty, as in slot 2.
    EXPECT_FALSE(slot1->getChildByTag(1)->isVisible());
    EXPECT_TRUE(slot1->getChildByTag(2)->isVisible());
    EXPECT_TRUE(slot2->getChildByTag(1)->isVisible());

    EXPECT_TRUE(press("AdditionalDialog/onConfirm"));
    EXPECT_TRUE(roomTable()->isTouchEnabled());
    EXPECT_TRUE(visible("functionNode"));
    EXPECT_FALSE(visible("confirmControl"));
    EXPECT_FALSE(row(0)->isChoosing());
}

TEST_F(AdditionalDialogTest, ASlotInHeroChoiceOpensThePickerForIt)
{
    writeRooms({RoomRow{1, 1, "0", {10001}}});
    ASSERT_NE(openRooms(), nullptr);
    // The same tap is made twice, first outside hero choice, where it must open nothing, and then
    // inside it. Without the first tap a slot that ignores the mode would pass.
    row(0)->onRole_1(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(ScreenPath::find("Additional_HeroDialog").node, nullptr) << "only in hero choice";
    EXPECT_TRUE(press("AdditionalDialog/onHero"));
    // Cleared after hero choice begins, so the post counted below was made by opening the picker.
    clearRecords();
    row(0)->onRole_1(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    auto* picker = dynamic_cast<Additional_HeroDialog*>(ScreenPath::find("Additional_HeroDialog").node);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(row(0)->getChosenSlot(), 1);
    ASSERT_EQ(postsNamed("additional_hero_layer_choosehero").size(), 1u);
    EXPECT_EQ(postsNamed("additional_hero_layer_choosehero")[0].payload, 10001) << "the hero now in the slot";
}

// Opens the picker on its own, without a tap on a room slot, so a test can name the room, the hero
// now in the slot and the slot directly. A confirmed picker closes, so another choice needs
// another openPicker call.
class HeroPickerTest : public testsupport::RoomsFixture {
protected:
    // `current` is the id of the hero now in the slot, 0 for an empty one. The data goes in after
    // the dialog is on screen, and a dialog that failed to open is returned as null for the caller
    // to assert on.
    Additional_HeroDialog* openPicker(int room, int current, int slot)
    {
        picker = open<Additional_HeroDialog>("Additional_HeroDialog");
        if (picker) picker->initData(room, current, slot);
        return picker;
    }
    engine::TableView* table() const
    {
        engine::Node* layer = ScreenPath::findBelow(picker, "heroLayer").node;
        return layer ? dynamic_cast<engine::TableView*>(layer->getChildByTag(Additional_HeroDialog::kTableTag)) : nullptr;
    }
    // A table row holds up to four heroes, and `k` is the column, added to the base tag. Null
    // comes back when the table, the row's live cell or the tagged child is missing.
    Additional_HeroLayer* cell(int rowIndex, int k) const
    {
        engine::TableViewCell* tableCell = table() ? table()->cellAtIndex(rowIndex) : nullptr;
        return tableCell ? dynamic_cast<Additional_HeroLayer*>(tableCell->getChildByTag(Additional_HeroDialog::kCellTag + k))
                         : nullptr;
    }
    void determine() { picker->onDetermine(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }
    // Packs room and slot into one number so that a single query checks both: 23 is room 2, slot
    // 3, and 0 is a hero without a room. This works because slots are single digits.
    long long heroRoom(int heroId)
    {
        return storedInt("SELECT additionRoom * 10 + additionRoomIndex FROM UserRole WHERE userRoleInfo_id = " +
                         std::to_string(heroId));
    }

    Additional_HeroDialog* picker = nullptr;
};

TEST_F(HeroPickerTest, NineOwnedHeroesFillThreeRowsOfFour)
{
    // Nine heroes at four to a row need three rows: two full ones take eight, and the last holds
    // one hero and three hidden cells.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id <= 9;");
    ASSERT_NE(openPicker(1, 0, 1), nullptr);
    EXPECT_EQ(picker->getOwnedCount(), 9);
    EXPECT_EQ(picker->getRowCount(), 3);
    ASSERT_NE(cell(2, 0), nullptr);
    EXPECT_TRUE(cell(2, 0)->isVisible());
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(cell(2, k)->isVisible()) << k;
    EXPECT_EQ(cell(0, 1)->getHeroId(), 10002);
}

TEST_F(HeroPickerTest, TheCurrentHeroIsHighlightedAndATapMakesTheChoice)
{
    // The first three rows of UserRole are heroes 10001, 10002 and 10206, in that order, which is
    // why the third cell stands for 10206.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id <= 3;");
    writeRooms({RoomRow{1, 1, "0", {10002}}});
    ASSERT_NE(openPicker(1, 10002, 1), nullptr);
    auto highlighted = [this](int k) { return ScreenPath::findBelow(cell(0, k), "frame_2S9Sprite").node->isVisible(); };
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    EXPECT_TRUE(ScreenPath::findBelow(cell(0, 1), "recallNode").node->isVisible()) << "10002 works in room 1";
    EXPECT_FALSE(ScreenPath::findBelow(cell(0, 0), "recallNode").node->isVisible());
    // A tap must move the highlight from one cell to the other, so the cell that loses it is
    // checked as well as the one that gains it.
    cell(0, 2)->onHero(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(picker->getChosenHeroId(), 10206);
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(1));
}

TEST_F(HeroPickerTest, DetermineWithoutAChoiceOrWithTheSameHeroChangesNothing)
{
    writeRooms({RoomRow{1, 1, "0", {10001}}});
    ASSERT_NE(openPicker(1, 0, 2), nullptr);
    clearRecords();
    determine();
    EXPECT_TRUE(postsNamed("additional_layer_select_change_hero").empty());
    EXPECT_EQ(ScreenPath::find("Additional_HeroDialog").node, nullptr);
    ASSERT_NE(openPicker(1, 10001, 1), nullptr);
    // The post stands in for a tap on a cell. The names are close: the picker takes the choice
    // under "additional_hero_dialog_choosehero", while "additional_hero_layer_choosehero" is what
    // goes out when it opens for a slot.
    NotificationPayload::post("additional_hero_dialog_choosehero", 10001);
    determine();
    // The records have not been cleared since before the first confirmation, so this covers both
    // pickers.
    EXPECT_TRUE(postsNamed("additional_layer_select_change_hero").empty());
    EXPECT_EQ(storedInt("SELECT role2id FROM UserClub WHERE id = 1"), 0);
    EXPECT_EQ(heroRoom(10001), 11);
}

TEST_F(HeroPickerTest, DetermineMovesAndSwapsHeroesBetweenRooms)
{
    // Room 2 slot 3 holds 10002, room 1 slot 1 holds 10001, 10206 works nowhere.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id <= 3;");
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 1, "0", {0, 0, 10002}}});
    ASSERT_NE(openRooms(), nullptr);
    // First a move: 10002 leaves room 2, slot 3 for the empty slot 2 of room 1. Two rooms change,
    // so two rebuild posts are expected and both rows are looked at.
    ASSERT_NE(openPicker(1, 0, 2), nullptr);
    clearRecords();
    NotificationPayload::post("additional_hero_dialog_choosehero", 10002);
    determine();
    std::vector<int> rebuilt;
    for (const testsupport::PostRecord& post : postsNamed("additional_layer_select_change_hero")) rebuilt.push_back(post.payload);
    EXPECT_EQ(rebuilt, (std::vector<int>{2, 1})) << "the hero's old room, then the room of the slot";
    EXPECT_NE(row(0)->getHeroNode(2), nullptr);
    EXPECT_EQ(row(1)->getHeroNode(3), nullptr);

    // Then a replacement: 10206 comes from no room and takes slot 1 of room 1. It leaves no slot
    // behind for 10001, who ends up without a room.
    ASSERT_NE(openPicker(1, 10001, 1), nullptr);
    NotificationPayload::post("additional_hero_dialog_choosehero", 10206);
    determine();
    // The stored rows are read once the rooms screen has gone, so they are checked without it.
    rooms->removeFromParent();
    runFrames(1);
    EXPECT_EQ(heroRoom(10002), 12) << "moved into the empty slot";
    EXPECT_EQ(storedInt("SELECT role3id FROM UserClub WHERE id = 2"), 0);
    EXPECT_EQ(heroRoom(10206), 11);
    EXPECT_EQ(heroRoom(10001), 0) << "a hero from no room sends the displaced one out of all rooms";
}

TEST_F(HeroPickerTest, AHeroFromAnotherRoomSwapsWithTheOneInTheSlot)
{
    changePlayer("UPDATE UserRole SET status = 1 WHERE id <= 3;");
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 1, "0", {0, 0, 10002}}});
    ASSERT_NE(openPicker(1, 10001, 1), nullptr);
    NotificationPayload::post("additional_hero_dialog_choosehero", 10002);
    determine();
    // The two heroes trade places: 10002 goes from 23 to 11 and 10001 from 11 to 23. The last
    // check reads the UserClub side, which must name the same hero for room 2, slot 3.
    EXPECT_EQ(heroRoom(10002), 11);
    EXPECT_EQ(heroRoom(10001), 23);
    EXPECT_EQ(storedInt("SELECT role3id FROM UserClub WHERE id = 2"), 10001);
}

// Every screen of the rooms comes up and takes every handler and notification with its layout's
// members missing.
TEST_F(AdditionalDialogTest, ScreensWithoutTheirMembersSkipWhatIsMissing)
{
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 0}});
    // These layouts are replaced by ones with nothing but a root, so members bound from the layout
    // stay empty. The replacement has to come before the screens are created below.
    for (const char* layout : {"AdditionalDialog", "AdditionalLayer", "Additional_HeroDialog", "Additional_HeroLayer",
                               "Additional_LevelupDialog", "Additional_Levelup_2Dialog", "PartnerDialog", "PartnerLayer",
                               "Exp_RewardDialog", "HeroUpDialog"})
        useLayout(std::string(layout) + ".ccbi", rootOnlyLayout(layout));
    // Kept out of the loop because its root is called "FreeDialog" and does not follow the file
    // name.
    useLayout("FreeLevelupDialog.ccbi", rootOnlyLayout("FreeDialog"));
    platform::AndroidLogCapture android;
    exercise<AdditionalDialog>("AdditionalDialog");
    exercise<Additional_HeroDialog>("Additional_HeroDialog");
    exercise<Additional_LevelupDialog>("Additional_LevelupDialog");
    exercise<Additional_Levelup_2Dialog>("Additional_Levelup_2Dialog");
    exercise<PartnerDialog>("PartnerDialog");
    exercise<Exp_RewardDialog>("Exp_RewardDialog");
    exercise<HeroUpDialog>("HeroUpDialog");
    exercise<FreeLevelupDialog>("FreeLevelupDialog");
    exercise<AdditionalLayer>("AdditionalLayer");
    exercise<Additional_HeroLayer>("Additional_HeroLayer");
    exercise<PartnerLayer>("PartnerLayer");
    // One check for the whole run: none of the screens above may have written to the Android log.
    EXPECT_TRUE(android.lines().empty());
}

TEST_F(AdditionalDialogTest, FullLayoutsTakeEveryHandlerAndNotification)
{
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 0}});
    // Opens the rooms for unlocking, so the handlers that depend on this setting get past it.
    setSetting("unLockClub", 1);
    exercise<AdditionalDialog>("AdditionalDialog");
    exercise<Exp_RewardDialog>("Exp_RewardDialog");
}

} // namespace
