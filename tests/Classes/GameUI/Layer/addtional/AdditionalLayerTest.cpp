/*
 * Follows one room row through its life: experience gained while away and while watching,
 * collecting it, unlocking the room, its walking heroes, and the row's reuse for another room. An
 * open room with a hero yields once in six seconds, both when time away is credited on building
 * the row and when seconds tick by on screen. Rooms, start times and base data are written first
 * and the screen is opened afterwards, because the credit is worked out as the row is built. Rows
 * are counted from 0, while room ids and notification payloads count from 1.
 */
#include "RoomsFixture.h"

#include "Dao/ClubDao.h"
#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/addtional/AdditionalLayer.h"
#include "Model/UserClub.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/widgets/ScrollView.h"
#include "platform/AndroidLog.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/animation/WorldClock.h"

#include <algorithm>
#include <string>

namespace {

using testsupport::RoomRow;

// Start times are stored as decimal text in seconds, so the offset from the fixture's clock is
// returned as a string. Tests that move the clock away from kNow have to build their own.
std::string ago(long long seconds)
{
    return std::to_string(testsupport::RoomsFixture::kNow - seconds);
}

class AdditionalLayerTest : public testsupport::RoomsFixture {
protected:
    // Room 1 of base yield 30 and cap `cap`, club level 1 without bonus.
    void roomOfThirty(const std::string& start, int cap = 1000)
    {
        changeInfo("UPDATE ClubFloorInfo SET expBaseProduct = 30, expMaxLimit = " + std::to_string(cap) +
                   " WHERE id = 1;");
        writeRooms({RoomRow{1, 1, start, {10001}}});
    }
    // Reads the text on screen, which a test can compare with the amount the row holds in memory.
    std::string label(int index)
    {
        return dynamic_cast<engine::Label*>(ScreenPath::findBelow(row(index), "expLabel").node)->getString();
    }
};

TEST_F(AdditionalLayerTest, YieldAddsTheClubLevelAndTheBondsToTheBase)
{
    // The level bonus is stored as a fraction and the bond bonus as a percentage: 30 + 30 x 0.1 +
    // 30 x 20 / 100 = 39. The bond applies because the hero it needs, 10001, works in room 1.
    changeInfo("UPDATE ClubFloorInfo SET expBaseProduct = 30 WHERE id = 1;"
               "UPDATE ClubLevelInfo SET expAddProduct = 0.1 WHERE id = 1;"
               "UPDATE PartnerInfo SET addPercent = 20, needRole = '10001' WHERE id = 2;");
    writeRooms({RoomRow{1, 1, "0", {10001}}, RoomRow{2, 1, "0", {}}});
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    ASSERT_NE(openRooms(), nullptr);
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->getExpPerTick(), 39);
    EXPECT_EQ(row(0)->getExpCap(), 1000);
    EXPECT_EQ(row(1)->getExpPerTick(), 0) << "an empty room yields nothing";
    EXPECT_EQ(rooms->getRoomCount(), 5);
    // Each captured log line becomes a failure with its own text, which says more than a failed
    // check for an empty list.
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(android.lines().empty());
}

TEST_F(AdditionalLayerTest, TimeAwayIsCreditedWhenTheRowIsBuilt)
{
    // Seven seconds hold one full yield of six, worth 30, with one second left over. That second
    // becomes the tick count, and the next yield falls due at 6, five ticks on.
    roomOfThirty(ago(7));
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(0)->getShownExp(), 30);
    EXPECT_EQ(label(0), "30");
    EXPECT_EQ(row(0)->getTickCount(), 1);
    // The timeline tells whether an amount is waiting: "tlExp" when there is one, "tlOrdinary"
    // when the working room is empty.
    EXPECT_EQ(row(0)->getTimeline(), "tlExp");
    runSeconds(4);
    EXPECT_EQ(row(0)->getShownExp(), 30);
    runSeconds(1);
    EXPECT_EQ(row(0)->getShownExp(), 60) << "the next yield five ticks later";
}

TEST_F(AdditionalLayerTest, WithoutCreditTheFirstYieldComesOnTheSeventhTick)
{
    // A start time of "0" means the clock has not been started, so nothing is credited for it,
    // however long ago zero is.
    roomOfThirty("0");
    ASSERT_NE(openRooms(), nullptr);
    // The count begins at -1 and yields on reaching 6, so the first yield takes seven ticks. Later
    // ones come six ticks apart.
    EXPECT_EQ(row(0)->getTickCount(), -1);
    EXPECT_EQ(row(0)->getUserClub()->getStartTime(), std::to_string(kNow)) << "a hero works: the clock starts";
    runSeconds(6);
    EXPECT_EQ(row(0)->getShownExp(), 0);
    runSeconds(1);
    EXPECT_EQ(row(0)->getShownExp(), 30);
}

TEST_F(AdditionalLayerTest, TicksStopAtTheCap)
{
    roomOfThirty("0", 100);
    ASSERT_NE(openRooms(), nullptr);
    std::vector<int> shown;
    // One extra second makes up for the count starting at -1; after it, the steps of six each end
    // on a yield.
    runSeconds(1);
    for (int yield = 0; yield < 5; ++yield) {
        runSeconds(6);
        shown.push_back(row(0)->getShownExp());
    }
    // The fourth yield would make 120 and is cut to the cap of 100. The fifth adds nothing.
    EXPECT_EQ(shown, (std::vector<int>{30, 60, 90, 100, 100}));
    EXPECT_EQ(label(0), "100");
    EXPECT_EQ(row(0)->getUserClub()->getIsComplete(), 1);
    EXPECT_EQ(storedInt("SELECT isComplete FROM UserClub WHERE id = 1"), 1);
}

TEST_F(AdditionalLayerTest, LongAbsenceIsClampedAndCompletesTheRoom)
{
    // 600 seconds are 100 yields, or 3000, three times the cap. The amount is cut to 1000, and the
    // finished state is stored along with it.
    roomOfThirty(ago(600), 1000);
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(0)->getShownExp(), 1000);
    EXPECT_EQ(row(0)->getUserClub()->getIsComplete(), 1);
    EXPECT_EQ(storedInt("SELECT isComplete FROM UserClub WHERE id = 1"), 1);
    EXPECT_EQ(storedInt("SELECT expNum FROM UserClub WHERE id = 1"), 1000);
}

TEST_F(AdditionalLayerTest, AStartTimeInTheFutureBecomesNow)
{
    // A clock that was set back would give a negative elapsed time. The room credits nothing and
    // stores the present as its new start.
    roomOfThirty(std::to_string(kNow + 100));
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(0)->getShownExp(), 0);
    EXPECT_EQ(row(0)->getTimeline(), "tlOrdinary");
    EXPECT_EQ(storedText("SELECT startTime FROM UserClub WHERE id = 1"), std::to_string(kNow));
}

TEST_F(AdditionalLayerTest, TimesPastTheThirtyFirstBitCreditTheirElapsedSeconds)
{
    const long long now = 2147483648LL + 5000; // past 2^31 s
    setNetworkTime(now);
    // 60 seconds are ten yields of 30, so 300. The cap is set far above that so that clamping
    // cannot hide a wrong elapsed time.
    roomOfThirty(std::to_string(now - 60), 100000);
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(0)->getShownExp(), 300);
    setNetworkTime(5000000000LL); // past 2^32 s as well
    // The open row is reused: its start time and finished flag are reset in memory and initUI()
    // works out the credit again. 120 seconds give 20 yields of 30, and 600 replaces the earlier
    // 300.
    row(0)->getUserClub()->setStartTime(std::to_string(5000000000LL - 120));
    row(0)->getUserClub()->setIsComplete(0);
    row(0)->initUI();
    EXPECT_EQ(row(0)->getShownExp(), 600);
}

TEST_F(AdditionalLayerTest, CollectingNothingOnlyShowsTheToast)
{
    roomOfThirty("0");
    ASSERT_NE(openRooms(), nullptr);
    // Posts and screens from opening the rooms are dropped, so the toast is the one thing this
    // press may leave behind.
    clearRecords();
    EXPECT_TRUE(press("AdditionalDialog/onGold_2"));
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(setting("worldExp"), 0);
}

TEST_F(AdditionalLayerTest, CollectingPaysTheAmountUpToTheCapAndFliesEightSprites)
{
    roomOfThirty(ago(18));
    // Fifty below the level 1 cap of 1000000, while 18 seconds leave 90 waiting. The 40 that do
    // not fit are lost, and the room is emptied all the same.
    setSetting("worldExp", 999950);
    ASSERT_NE(openRooms(), nullptr);
    ASSERT_EQ(row(0)->getShownExp(), 90);
    clearRecords();
    EXPECT_TRUE(press("AdditionalDialog/onGold_2"));
    EXPECT_EQ(setting("worldExp"), 1000000) << "999950 + 90, capped";
    ASSERT_EQ(postsNamed("reward_current_additional").size(), 1u);
    EXPECT_EQ(postsNamed("reward_current_additional")[0].payload, 1);
    EXPECT_EQ(row(0)->getShownExp(), 0);
    EXPECT_EQ(row(0)->getTimeline(), "tlOrdinary");
    // The experience is already stored at this point, while the updates for the label wait for the
    // sprites to land. That is why none is expected before the three seconds have run.
    EXPECT_TRUE(postsNamed("additional_dialog_update_exp").empty());
    runSeconds(3);
    EXPECT_EQ(postsNamed("additional_dialog_update_exp").size(), 8u) << "one per sprite, on arrival";
    EXPECT_EQ(rooms->getExpLabel()->getString(), "1000000/1000000");
}

TEST_F(AdditionalLayerTest, ARefreshKeepsTheAmountWaiting)
{
    roomOfThirty(ago(18));
    ASSERT_NE(openRooms(), nullptr);
    ASSERT_EQ(row(0)->getShownExp(), 90);
    // A refresh must neither drop the amount nor credit the same 18 seconds again, which would
    // show 180. The collection afterwards proves that what is paid matches what is shown.
    NotificationPayload::post("update_ui");
    EXPECT_EQ(row(0)->getShownExp(), 90);
    EXPECT_TRUE(press("AdditionalDialog/onGold_2"));
    EXPECT_EQ(setting("worldExp"), 90);
}

TEST_F(AdditionalLayerTest, GoldUnlocksTheRoomNextInLineOnce)
{
    changeInfo("UPDATE ClubFloorInfo SET unlockConsume = 1000 WHERE id = 2;");
    writeRooms({RoomRow{1, 1, "0", {}}, RoomRow{2, 0, "0", {}}});
    // Needed for the gold to count; with this setting at 0 a tap pays nothing.
    setSetting("unLockClub", 1);
    setSetting("moneyNum", 2500);
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(1)->getTimeline(), "tlUnlock");
    EXPECT_EQ(row(2)->getTimeline(), "tlLock");
    clearRecords();
    row(1)->onGoldUnLock(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // The gold would still cover a second payment, 1500 being more than 1000, so an unchanged
    // balance shows that the unlocked state stops it and not a lack of money.
    row(1)->onGoldUnLock(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("moneyNum"), 1500) << "the second tap pays nothing";
    EXPECT_EQ(row(1)->getTimeline(), "tlOpen");
    EXPECT_EQ(row(2)->getTimeline(), "tlUnlock");
    EXPECT_EQ(row(0)->getTimeline(), "tlOrdinary") << "other rows ignore the unlock";
    EXPECT_EQ(postsNamed("open_additional_room").size(), 1u);
    // Room 3 is now shown as next in line, but that is display alone; its stored row stays locked
    // until it is paid for.
    EXPECT_EQ(storedInt("SELECT isUnlock FROM UserClub WHERE id = 3"), 0);
}

TEST_F(AdditionalLayerTest, GoldPaysNothingWhileTheRoomsAreClosedOrTheGoldIsShort)
{
    changeInfo("UPDATE ClubFloorInfo SET unlockConsume = 1000 WHERE id = 2;");
    writeRooms({RoomRow{1, 1, "0", {}}, RoomRow{2, 0, "0", {}}});
    setSetting("moneyNum", 2500);
    ASSERT_NE(openRooms(), nullptr);
    row(1)->onGoldUnLock(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("moneyNum"), 2500) << "\"unLockClub\" is 0";
    // The setting and the gold change while the screen stays open, so the handler has to read both
    // at the moment of the tap.
    setSetting("unLockClub", 1);
    // One short of the price of 1000, the largest balance that must still be refused.
    setSetting("moneyNum", 999);
    clearRecords();
    row(1)->onGoldUnLock(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_EQ(setting("moneyNum"), 999);
    EXPECT_EQ(row(1)->getUserClub()->getIsUnlock(), 0);
}

TEST_F(AdditionalLayerTest, AVideoCountsForTheRoomItWasStartedFor)
{
    // Two videos are needed: the first leaves the room locked with a count of 1, and the second
    // opens it.
    changeInfo("UPDATE ClubFloorInfo SET unlockVideo = 2 WHERE id = 2;");
    writeRooms({RoomRow{1, 1, "0", {}}, RoomRow{2, 0, "0", {}}});
    setSetting("unLockClub", 1);
    ASSERT_NE(openRooms(), nullptr);
    // Gives the host an answer for showAD, which takes an int and a string and returns nothing.
    // The test reports the video's success itself, further down.
    host.supplyResult("showAD", "(ILjava/lang/String;)V");
    row(1)->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_TRUE(row(1)->isClick());
    row(1)->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(hostCallCount("showAD"), 1) << "the tap lock holds the second tap";
    JniService::getInstance()->nativePlayVideoSuccess();
    // The result is looked at a frame after it is reported, which leaves room for it to be handled
    // on the next one.
    runFrames(1);
    EXPECT_FALSE(row(1)->isClick());
    EXPECT_EQ(row(1)->getUserClub()->getVideoNum(), 1);
    EXPECT_EQ(dynamic_cast<engine::Label*>(ScreenPath::findBelow(row(1), "videoLabel").node)->getString(), "x1");
    EXPECT_NE(ScreenPath::findBelow(row(1), "videoControl").node->getChildByTag(AdditionalLayer::kVideoEffectTag),
              nullptr);
    EXPECT_TRUE(sentAnalytics(20002));

    // The rooms close while the second video plays: the video still counts for room 2.
    row(1)->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    rooms->removeFromParent();
    // The removed screen may already be destroyed, so the fixture's pointer is cleared. From here
    // on the rows cannot be asked, and the outcome is read from the database.
    rooms = nullptr;
    runFrames(2);
    JniService::getInstance()->nativePlayVideoSuccess();
    runFrames(1);
    EXPECT_EQ(storedInt("SELECT isUnlock FROM UserClub WHERE id = 2"), 1);
}

TEST_F(AdditionalLayerTest, HeroesWalkBetweenSixtyAndSixHundredSixty)
{
    changeInfo("UPDATE NavicatDictionaryInfo SET value = '8' WHERE key = 'idle_move_speed';");
    writeRooms({RoomRow{1, 1, "0", {10001, 10002}}});
    ASSERT_NE(openRooms(), nullptr);
    engine::Node* hero = row(0)->getHeroNode(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(row(0)->getHeroNode(2), nullptr);
    EXPECT_EQ(row(0)->getHeroNode(3), nullptr);
    // The hero's first child is the armature display. Its armature must run on the rooms' clock
    // kind, since that is the clock checked for cleanup at the end.
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(
                  dynamic_cast<skeleton::ArmatureDisplay*>(hero->getChildren().front())->getArmature()),
              DragonBoneManager::CLOCK_JLB);
    float lowest = 1e9f;
    float highest = -1e9f;
    bool turnedLeft = false;
    bool turnedRight = false;
    // 7200 frames, two minutes at sixty a second. The extremes start out reversed, so the first
    // frame sets both.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        runFrames(1);
        lowest = std::min(lowest, hero->getPositionX());
        highest = std::max(highest, hero->getPositionX());
        // Facing is the sign of the x scale. Past the right end the hero must at some point face
        // left with a negative scale, and past the left end the other way round.
        if (hero->getPositionX() > AdditionalLayer::kWalkRight) turnedLeft |= hero->getScaleX() < 0.0f;
        if (hero->getPositionX() < AdditionalLayer::kWalkLeft) turnedRight |= hero->getScaleX() > 0.0f;
    }
    // Either end will do, because the walk need not reach both in the time given.
    EXPECT_TRUE(turnedLeft || turnedRight) << "two minutes of walking reach an end";
    // A hero may step past an end before turning, so up to 20 units beyond it are accepted.
    EXPECT_GT(lowest, AdditionalLayer::kWalkLeft - 20.0f);
    EXPECT_LT(highest, AdditionalLayer::kWalkRight + 20.0f);

    // The extra reference keeps the figure and its armature alive after the screen is gone, so the
    // clock can be asked about it. It is paired with the release() at the end.
    hero->retain(); // past the screen's end
    rooms->removeFromParent();
    runFrames(1);
    EXPECT_FALSE(DragonBoneManager::getInstance()->getMagicClock()->contains(
        dynamic_cast<skeleton::ArmatureDisplay*>(hero->getChildren().front())->getArmature()))
        << "leaving the screen clears clock kind 4";
    hero->release();
}

TEST_F(AdditionalLayerTest, MissingRowsLeaveTheirPartOutWithOneLineEach)
{
    // Two kinds of gap at once: room 2 loses its floor row, and club level 1, which sets the
    // bonus, loses its own. The log capture must exist before the rooms open, as the lines are
    // written while the rows are built.
    changeInfo("DELETE FROM ClubFloorInfo WHERE id = 2; DELETE FROM ClubLevelInfo WHERE id = 1;");
    // Hero 99999 has no RoleInfo row. Room 2 has a hero and a minute on its clock, so it would
    // have an amount waiting if its floor were known.
    writeRooms({RoomRow{1, 1, ago(60), {10001, 99999}}, RoomRow{2, 1, ago(60), {10002}}});
    engine::LogCapture log;
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(row(0)->getExpPerTick(), 10) << "no club bonus";
    EXPECT_NE(row(0)->getHeroNode(1), nullptr);
    EXPECT_EQ(row(0)->getHeroNode(2), nullptr) << "a hero without a row is left out";
    EXPECT_EQ(row(1)->getTimeline(), "tlLock") << "a room without its floor shows locked";
    EXPECT_EQ(row(1)->getShownExp(), 0);
    EXPECT_TRUE(log.contains("no RoleInfo row 99999"));
    EXPECT_TRUE(log.contains("room 2 has no ClubFloorInfo row"));
    EXPECT_TRUE(log.contains("no ClubLevelInfo row 1"));
    // Seven seconds would bring the first yield of a working room, so this shows that the locked
    // row does not tick either.
    runSeconds(7);
    EXPECT_EQ(row(1)->getShownExp(), 0);
}

TEST_F(AdditionalLayerTest, RoomPayloadsReachOnlyTheirRow)
{
    changeInfo("UPDATE ClubFloorInfo SET expBaseProduct = 30 WHERE id IN (1, 2);");
    // 18 seconds give room 1 three yields, or 90, and 12 seconds give room 2 two, or 60. The
    // different amounts show which row reacted.
    writeRooms({RoomRow{1, 1, ago(18), {10001}}, RoomRow{2, 1, ago(12), {10002}}});
    ASSERT_NE(openRooms(), nullptr);
    ASSERT_EQ(row(0)->getShownExp(), 90);
    ASSERT_EQ(row(1)->getShownExp(), 60);
    // The payload is a room id, so 2 means row(1). Room 1 must keep its 90.
    NotificationPayload::post("reward_current_additional", 2);
    EXPECT_EQ(row(0)->getShownExp(), 90);
    EXPECT_EQ(row(1)->getShownExp(), 0);
    // The node's address is kept: finding the same one after the post shows that room 1's figure
    // was not built anew.
    engine::Node* hero = row(0)->getHeroNode(1);
    NotificationPayload::post("additional_layer_select_change_hero", 2);
    EXPECT_EQ(row(0)->getHeroNode(1), hero) << "room 1 keeps its figures";
    EXPECT_NE(row(1)->getHeroNode(1), nullptr) << "room 2 rebuilt its own";
    NotificationPayload::post("additional_layer_choose_hero", 2);
    EXPECT_FALSE(row(0)->isChoosing());
    EXPECT_TRUE(row(1)->isChoosing());
}

TEST_F(AdditionalLayerTest, AReusedRowIsBoundToTheRoomAtItsIndex)
{
    // 20 seconds hold three full yields of the base 10, so room 1 has 30 waiting. Room 5 is the
    // one locked room, and with room 4 open it is next in line.
    writeRooms({RoomRow{1, 1, ago(20), {10001}}, RoomRow{2, 1, "0", {}}, RoomRow{3, 1, "0", {}},
                RoomRow{4, 1, "0", {}}, RoomRow{5, 0, "0", {}}});
    ASSERT_NE(openRooms(), nullptr);
    AdditionalLayer* first = row(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getShownExp(), 30);
    EXPECT_EQ(row(4), nullptr) << "room 5 is out of view";
    auto* table = dynamic_cast<engine::ScrollView*>(
        ScreenPath::findBelow(rooms, "roomLayer").node->getChildByTag(AdditionalDialog::kTableTag));
    table->setContentOffset(engine::Vec2(0.0f, 0.0f)); // the bottom of a top-down table
    // The table needs a frame to hand the cell that left the view to the one coming in.
    runFrames(1);
    ASSERT_NE(row(4), nullptr);
    // The same object now serves another room, so whatever the row holds about room 1 has to be
    // reset: hero, amount, tick count and timeline are checked in turn.
    EXPECT_EQ(row(4), first) << "the first row's cell came back for room 5";
    EXPECT_EQ(row(4)->getIndexNum(), 5);
    EXPECT_EQ(row(4)->getTimeline(), "tlUnlock");
    EXPECT_EQ(row(4)->getHeroNode(1), nullptr) << "room 1's hero left with the rebinding";
    EXPECT_EQ(row(4)->getShownExp(), 0) << "room 1's amount stays with room 1";
    EXPECT_EQ(row(4)->getTickCount(), -1);
    clearRecords();
    // A tap on the amount must not pay out what the object held for its earlier room.
    row(4)->onExp(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_TRUE(postsNamed("reward_current_additional").empty());
    EXPECT_EQ(setting("worldExp"), 0);
}

} // namespace
