/*
 * Drives the club level-up dialog and the list of bonds against rows and settings written
 * beforehand, then reads back labels, visibility, stored settings, posts and analytics. Data has
 * to be in place before a dialog opens, since opening is what reads it into the labels. A video
 * runs in two halves: onVideo asks for it, then a JniService callback reports success or failure,
 * and the outcome is checked one frame later. Handlers are mostly called directly, so a test can
 * reach one whose button is hidden.
 */
#include "RoomsFixture.h"

#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/addtional/Additional_LevelupDialog.h"
#include "GameUI/Layer/addtional/Additional_Levelup_2Dialog.h"
#include "GameUI/Layer/addtional/PartnerDialog.h"
#include "GameUI/Layer/addtional/PartnerLayer.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <string>

namespace {

using testsupport::RoomRow;

// JNI signature for an int and a String with no return value. The tests that play a video give it
// to the host together with the name showAD, so that the call finds an answer.
const char* const kShowAd = "(ILjava/lang/String;)V";

class ClubLevelupTest : public testsupport::RoomsFixture {
protected:
    // The empty list still rewrites the table: all five rooms become locked and hold no heroes, so
    // each club test starts from the same rooms.
    void SetUp() override
    {
        RoomsFixture::SetUp();
        writeRooms({});
    }
    // The level goes into the setting and into initData alike, so the stored level and the dialog
    // agree from the start. A null result means that the dialog did not open; check it before
    // calling gold or video, which use club directly.
    Additional_LevelupDialog* openClub(int level)
    {
        setSetting("clubLevel", level);
        club = open<Additional_LevelupDialog>("Additional_LevelupDialog");
        if (club) club->initData(level);
        return club;
    }
    // The member has to exist and be a Label, as the result of the cast is used at once.
    std::string text(const std::string& member)
    {
        return dynamic_cast<engine::Label*>(find("Additional_LevelupDialog/" + member))->getString();
    }
    bool visible(const std::string& member) { return find("Additional_LevelupDialog/" + member)->isVisible(); }
    void gold() { club->onLevelup(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }
    // One complete, successful video. The request has to come before the callback that answers it,
    // and the frame lets the result reach the dialog before the caller looks.
    void video()
    {
        club->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        JniService::getInstance()->nativePlayVideoSuccess();
        runFrames(1);
    }
    // Searched for again on each call, because the banner removes itself; null then means that it
    // has gone.
    engine::Node* banner() { return ScreenPath::find("Additional_Levelup_2Dialog").node; }

    Additional_LevelupDialog* club = nullptr;
};

// Fractions in the row of the current level appear as percents, so 0.15 reads +15%. level_2Label
// names the current level, 3, and level_1Label the next one, 4.
TEST_F(ClubLevelupTest, BonusesShowAsWholePercents)
{
    changeInfo("UPDATE ClubLevelInfo SET expAddProduct = 0.15, expAddLimit = 0.25, worldExpAddLimit = 0.5 WHERE id = 3;");
    ASSERT_NE(openClub(3), nullptr);
    EXPECT_EQ(text("level_2Label"), "Lv.3");
    EXPECT_EQ(text("promote_4Label"), "+15%");
    EXPECT_EQ(text("promote_5Label"), "+25%");
    EXPECT_EQ(text("promote_6Label"), "+50%");
    EXPECT_EQ(text("level_1Label"), "Lv.4");
}

// Gold exactly equal to the price must be enough: with 19000 against 19000 the gold button shows
// and the purchase leaves 0. Level 20 then has no next level, so the label changes to MAX.
TEST_F(ClubLevelupTest, TheNineteenthLevelLeadsToTheTop)
{
    setSetting("moneyNum", 19000);
    ASSERT_NE(openClub(19), nullptr); // price 19000
    EXPECT_EQ(text("level_1Label"), "Lv.20");
    EXPECT_EQ(text("promote_1Label"), "+190%");
    EXPECT_TRUE(visible("levelupControl"));
    EXPECT_FALSE(visible("videoControl"));
    // Drops what the opening recorded, so the single analytics record and the single post counted
    // below belong to the purchase.
    clearRecords();
    gold();
    EXPECT_EQ(setting("moneyNum"), 0) << "gold equal to the price leaves 0";
    EXPECT_EQ(setting("clubLevel"), 20);
    EXPECT_EQ(text("level_1Label"), "MAX");
    EXPECT_EQ(text("level_2Label"), "Lv.20");
    EXPECT_EQ(club->getCCBAnimationManager()->getRunningSequenceName(), "tlMax");
    // Stops the test on a wrong count, because the next two lines index the first record.
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_EQ(analytics()[0].id, 40033);
    EXPECT_EQ(analytics()[0].text, "id,40030,,");
    EXPECT_EQ(postsNamed("update_ui").size(), 1u);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(ScreenPath::findBelow(banner(), "levelLabel").node ? dynamic_cast<engine::Label*>(ScreenPath::findBelow(banner(), "levelLabel").node)->getString() : "", "Lv.20");

    // At the top both buttons refuse.
    setSetting("moneyNum", 100000);
    // With 100000 gold the refusal cannot come from a short balance, only from the level.
    clearRecords();
    gold();
    club->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("clubLevel"), 20);
    EXPECT_EQ(setting("moneyNum"), 100000);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    EXPECT_TRUE(postsNamed("update_ui").empty());
}

// One gold below the price of 1000 swaps the gold button for the video button. The hidden button's
// handler is still called, and it has to refuse by itself.
TEST_F(ClubLevelupTest, ShortGoldShowsTheVideoButtonAndTheToast)
{
    setSetting("moneyNum", 999);
    ASSERT_NE(openClub(1), nullptr); // price 1000
    EXPECT_FALSE(visible("levelupControl"));
    EXPECT_TRUE(visible("videoControl"));
    clearRecords();
    gold();
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_EQ(setting("clubLevel"), 1);
    EXPECT_EQ(setting("moneyNum"), 999);
}

// videoLabel counts the videos still needed, while clubLevelVideo stores those watched: after two
// of three they read x1 and 2. The third raises the level and clears the stored count.
TEST_F(ClubLevelupTest, TheThirdVideoOfThreeLevelsTheClubUp)
{
    changeInfo("UPDATE ClubLevelInfo SET clubLevelupVideoConsume = 3 WHERE id = 1;");
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openClub(1), nullptr);
    EXPECT_EQ(text("videoLabel"), "x3");
    video();
    video();
    EXPECT_EQ(text("videoLabel"), "x1");
    EXPECT_EQ(setting("clubLevelVideo"), 2) << "stored after each video";
    EXPECT_EQ(setting("clubLevel"), 1);

    // Reopened, the dialog keeps the two videos watched.
    club->removeFromParent();
    runFrames(1);
    ASSERT_NE(openClub(1), nullptr);
    EXPECT_EQ(text("videoLabel"), "x1");
    video();
    EXPECT_EQ(setting("clubLevel"), 2);
    EXPECT_EQ(setting("clubLevelVideo"), 0);
    EXPECT_EQ(text("level_2Label"), "Lv.2");
    // Only the row of level 1 was changed above, so this 3 is read from the row of level 2.
    EXPECT_EQ(text("videoLabel"), "x3") << "level 2's full count";
    ASSERT_NE(banner(), nullptr);
    // Brackets the end of the banner's timeline: it still stands after 60 frames and is gone 40
    // frames later.
    runFrames(60);
    EXPECT_NE(banner(), nullptr);
    runFrames(40);
    EXPECT_EQ(banner(), nullptr) << "the banner leaves at the end of \"tlLevelup\"";
}

// The price has to be taken before the level rises: 5000 less the 1000 of level 1 leaves 4000. The
// one video already watched does not carry over to level 2.
TEST_F(ClubLevelupTest, AGoldLevelSetsTheWatchedVideosBack)
{
    setSetting("clubLevelVideo", 1);
    setSetting("moneyNum", 5000);
    ASSERT_NE(openClub(1), nullptr);
    gold();
    EXPECT_EQ(setting("clubLevelVideo"), 0);
    EXPECT_EQ(setting("moneyNum"), 4000) << "the price of level 1, not of level 2";
    EXPECT_EQ(club->getLevel(), 2);
}

// A failure is reported and shown as a toast, but the stored count stays at 0.
TEST_F(ClubLevelupTest, AFailedVideoCountsNothing)
{
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openClub(1), nullptr);
    club->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    JniService::getInstance()->nativePlayVideoFail();
    runFrames(1);
    EXPECT_EQ(setting("clubLevelVideo"), 0);
    EXPECT_TRUE(sentAnalytics(20001));
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
}

// Here the level comes from the rooms screen and not from openClub. The 1000 gold just pays for
// level 1, and the screen underneath has to follow the change without being reopened.
TEST_F(ClubLevelupTest, TheRoomsScreenPassesTheLevelOfItsLastRefresh)
{
    setSetting("moneyNum", 1000);
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_TRUE(press("AdditionalDialog/onLevelup"));
    auto* opened = dynamic_cast<Additional_LevelupDialog*>(ScreenPath::find("Additional_LevelupDialog").node);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getLevel(), 1);
    opened->onLevelup(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(rooms->getClubLevel(), 2) << "\"update_ui\" refreshed the rooms";
    EXPECT_EQ(rooms->getLevelLabel()->getString(), "Lv.2");
}

class BondsTest : public testsupport::RoomsFixture {
protected:
    // The index counts from 0 and PartnerInfo ids from 1, so bond(1) is the row with id 2. A
    // missing dialog, table, cell or tagged layer gives null.
    PartnerLayer* bond(int index)
    {
        engine::Node* layer = ScreenPath::find("PartnerDialog/heroLayer").node;
        auto* table = layer && !layer->getChildren().empty() ? dynamic_cast<engine::TableView*>(layer->getChildren().back())
                                                             : nullptr;
        engine::TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
        return cell ? dynamic_cast<PartnerLayer*>(cell->getChildByTag(PartnerDialog::kRowTag)) : nullptr;
    }
    engine::Node* member(int index, const std::string& name) { return ScreenPath::findBelow(bond(index), name).node; }
    // Grey is told by the sprite's shader program, not by its colour. A null node or one that is
    // no Sprite counts as not grey.
    bool grey(engine::Node* node) const
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getGLProgramName() == engine::GLProgramName::GRAYSCALE;
    }
    // Places count from 1, unlike the index of the bond.
    engine::Node* icon(int index, int place) { return member(index, "role_" + std::to_string(place) + "Sprite")->getChildByTag(1); }
    engine::ControlButton* button(int index) { return dynamic_cast<engine::ControlButton*>(member(index, "videoControl")); }
};

TEST_F(BondsTest, PlacesShowOwnedHeroesInColourAndTheRestGrey)
{
    changeInfo("UPDATE PartnerInfo SET needRole = '0|0|0' WHERE id = 1;"
               "UPDATE PartnerInfo SET needRole = '10001|10002|10206' WHERE id = 2;");
    // These rows are heroes 10001, 10002 and 10206, which completes bond 2 and gives bond 3 one of
    // its two.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id IN (1, 2, 3);");
    ASSERT_NE(open<PartnerDialog>("PartnerDialog"), nullptr);
    runFrames(1);
    ASSERT_NE(bond(0), nullptr);
    EXPECT_TRUE(grey(icon(0, 1)));
    EXPECT_TRUE(grey(icon(0, 3)));
    EXPECT_TRUE(button(0)->isEnabled()) << "placeholders need no hero";
    EXPECT_FALSE(member(1, "role_4Sprite")->isVisible());
    EXPECT_FALSE(member(1, "role_5Sprite")->isVisible());
    EXPECT_TRUE(member(1, "role_3Sprite")->isVisible());
    EXPECT_FALSE(grey(icon(1, 1)));
    EXPECT_TRUE(button(1)->isEnabled());
    // Bond 3 needs 10206 and 10602; 10602 is missing.
    EXPECT_FALSE(grey(icon(2, 1)));
    EXPECT_TRUE(grey(icon(2, 2)));
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(member(2, "logoSprite"))->getSpriteFrameName(), "public_jibantubiao_3.png");
}

// A needRole of 0 is a placeholder, so the video can be tried without owning a hero. The setting's
// name carries the index 3, while the changed row has id 4.
TEST_F(BondsTest, AWatchedVideoUnlocksTheBond)
{
    changeInfo("UPDATE PartnerInfo SET needRole = '0' WHERE id = 4;");
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(open<PartnerDialog>("PartnerDialog"), nullptr);
    runFrames(1);
    // This same label is read again after the unlock, so the row has to be updated in place.
    auto* addition = dynamic_cast<engine::Label*>(member(3, "additionLabel"));
    EXPECT_EQ(addition->getColor(), engine::Color3B(200, 200, 200));
    bond(3)->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    JniService::getInstance()->nativePlayVideoFail();
    runFrames(1);
    EXPECT_EQ(setting("unlockPartner3"), 0) << "a failure leaves the row";
    EXPECT_TRUE(button(3)->isVisible());
    bond(3)->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    JniService::getInstance()->nativePlayVideoSuccess();
    runFrames(1);
    EXPECT_EQ(setting("unlockPartner3"), 1);
    EXPECT_FALSE(button(3)->isVisible());
    EXPECT_EQ(addition->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_TRUE(sentAnalytics(20002));
}

// The bonds behind a missing row do not move up: index 1 still stands for id 2 and stays empty.
TEST_F(BondsTest, ABondWithoutItsRowShowsNothingToUnlock)
{
    changeInfo("DELETE FROM PartnerInfo WHERE id = 2;");
    // Capturing has to begin before the dialog opens, or the report about the missing row would be
    // lost.
    engine::LogCapture log;
    ASSERT_NE(open<PartnerDialog>("PartnerDialog"), nullptr);
    runFrames(1);
    ASSERT_NE(bond(1), nullptr);
    for (int place = 1; place <= 5; ++place) EXPECT_FALSE(member(1, "role_" + std::to_string(place) + "Sprite")->isVisible());
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_TRUE(log.contains("no PartnerInfo row 2"));
}

} // namespace
