// Production rooms over the sample floors 1 to 5 and club levels 1 to 5: first use, unlocking by
// gold and videos, collecting into the world experience, the push reminder and partnerships.

#include "Classes/Service/Game/UiServiceFixture.h"

#include "Dao/ClubDao.h"
#include "Model/ClubLevelInfo.h"
#include "Model/ModelList.h"
#include "Model/UserClub.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/UiService.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Adds to the UI fixture a view of the unlock states in room order and a recorder for
// notifications that carry an int.
class ClubDaoTest : public UiServiceFixture {
protected:
    void SetUp() override
    {
        UiServiceFixture::SetUp();
        // The collected gold is paid through the reward pop-up, made from its layout.
        copySampleFolder("res/ui_CH");
        copySampleFolder("res/fonts");
    }

    void TearDown() override
    {
        ClubDao::resetForTest();
        // The reminder test moves the clock to another time zone, which would shift the local
        // hours of later tests.
        engine::Clock::getInstance()->setTimeZone("UTC");
        UiServiceFixture::TearDown();
    }

    static ClubDao* club() { return ClubDao::getInstance(); }
    static UserClub* room(int id) { return ClubDao::getInstance()->getUserClubById(id); }

    std::vector<int> unlockStates()
    {
        std::vector<int> states;
        for (ModelBase* record : *club()->getAllUserClub())
            states.push_back(static_cast<UserClub*>(record)->getIsUnlock());
        return states;
    }

    // The int payloads of a notification posted with data.
    std::vector<int>& watch(const std::string& name)
    {
        // A reference into a std::map stays valid when further names are added, so both the
        // observer and the caller can keep it. The map is a fixture member and outlives the test
        // body that holds the reference.
        std::vector<int>& seen = posted[name];
        engine::NotificationCenter::getInstance()->addObserver(
            nullptr,
            [&seen](engine::Ref* payload) {
                auto* event = dynamic_cast<engine::EventCustom*>(payload);
                // Copies the number while the notification is being handled, so the pointer is not
                // kept beyond it. The cast is right only for notifications whose data is an int,
                // so watch() must not be used for others.
                if (event && event->getUserData()) seen.push_back(*static_cast<int*>(event->getUserData()));
            },
            name);
        return seen;
    }

    std::map<std::string, std::vector<int>> posted;
};

TEST_F(ClubDaoTest, ANewPlayerHasTheFirstRoomNextToUnlockAndClubLevelOne)
{
    EXPECT_EQ(unlockStates(), std::vector<int>({0, -1, -1, -1, -1}));
    EXPECT_EQ(room(3)->getClubFloorInfo()->getId(), 3);
    EXPECT_EQ(dao()->findIntValue("clubLevel"), 1);

    // A level other than the initial 1 shows after the restart whether the first use set it again.
    dao()->setValue(3, "clubLevel", true);
    restartProcess();
    EXPECT_EQ(club()->getAllUserClub()->size(), 5u);
    EXPECT_EQ(dao()->findIntValue("clubLevel"), 3) << "a later start keeps the club level";
}

TEST_F(ClubDaoTest, GoldUnlocksTheNextRoomInLineOnlyOnceRoomsMayBeUnlocked)
{
    std::vector<int>& opened = watch("open_additional_room");
    // The switch is still off, so the call neither changes a state nor posts anything.
    club()->unlockRoomByGold(1);
    EXPECT_EQ(unlockStates(), std::vector<int>({0, -1, -1, -1, -1}));
    EXPECT_TRUE(opened.empty());

    dao()->setValue(1, "unLockClub", true);
    club()->unlockRoomByGold(4); // any id: the room in line is unlocked, the id is posted
    EXPECT_EQ(unlockStates(), std::vector<int>({1, 0, -1, -1, -1}));
    EXPECT_EQ(opened, std::vector<int>({4}));
    // Room 2 is now in line and gets unlocked, which moves room 3 from -1 to 0 in the database.
    club()->unlockRoomByGold(2);
    EXPECT_EQ(storedInt("SELECT \"isUnlock\" FROM \"UserClub\" WHERE \"id\" = 3"), 0); // written at once
}

TEST_F(ClubDaoTest, VideosUnlockARoomAtItsFloorsVideoCount)
{
    dao()->setValue(1, "unLockClub", true);
    club()->unlockRoomByGold(1); // floor 2, two videos, is next
    // The first of the two videos is counted but unlocks nothing. The second reaches the floor's
    // number, unlocks room 2 and puts room 3 in line.
    club()->unlockRoomByVideo(2);
    EXPECT_EQ(room(2)->getVideoNum(), 1);
    EXPECT_EQ(room(2)->getIsUnlock(), 0);
    club()->unlockRoomByVideo(2);
    EXPECT_EQ(room(2)->getIsUnlock(), 1);
    EXPECT_EQ(room(3)->getIsUnlock(), 0);
    EXPECT_EQ(storedInt("SELECT \"videoNum\" FROM \"UserClub\" WHERE \"id\" = 2"), 2);
}

TEST_F(ClubDaoTest, CollectingCapsTheWorldExperienceByTheClubLevel)
{
    // Gives level 1 a limit of 0.1, a fraction with no exact binary form, to check that the cap
    // still comes out as a whole 1100000.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"ClubLevelInfo\" SET \"expAddLimit\" = 0.1 WHERE \"id\" = 1");
    struct Case {
        int level;
        int before;
        int collected;
        int after;
    };
    // The cap is 1000000 x (1 + expAddLimit). At level 5 that is 3000000, so 2999990 + 20 =
    // 3000010 is cut to the cap while 100 + 20 stays 120. At level 2 it is 1500000, so 1499999 + 5
    // is cut as well.
    const Case cases[] = {
        {5, 2999990, 20, 3000000}, // expAddLimit 2
        {5, 100, 20, 120},
        {2, 1499999, 5, 1500000}, // 0.5
        {1, 1099999, 5, 1100000}, // 0.1 in single precision
    };
    club(); // the first use sets the club level to 1
    for (const Case& c : cases) {
        dao()->setValue(c.level, "clubLevel", true);
        dao()->setValue(c.before, "worldExp", true);
        club()->rewardClub(1, c.collected);
        EXPECT_EQ(dao()->findIntValue("worldExp"), c.after) << c.level << " " << c.before;
    }
}

TEST_F(ClubDaoTest, CollectingRestartsTheClockOnlyWithAHeroAtWork)
{
    deliverTime(kNewYear2019 + 3600);
    std::vector<int>& collected = watch("reward_current_additional");
    club()->completeRoom(1, 70);
    EXPECT_EQ(room(1)->getIsComplete(), 1);
    EXPECT_EQ(room(1)->getExpNum(), 70);

    club()->rewardClub(1, 70);
    // Nobody works in the room yet, so the collection stops its clock by storing 0.
    EXPECT_EQ(room(1)->getStartTime(), "0");
    EXPECT_EQ(room(1)->getIsComplete(), 0);
    EXPECT_EQ(room(1)->getExpNum(), 0);
    // One hero at the third place is enough, although the number of heroes is left alone: the
    // places themselves decide. The clock then gets the current network time, not the end of a
    // cycle as in the extra rooms.
    room(1)->setRole3id(10002);
    club()->rewardClub(1, 5);
    EXPECT_EQ(room(1)->getStartTime(), std::to_string(kNewYear2019 + 3600));
    // Both collections post the id of the room, whether or not the clock restarts.
    EXPECT_EQ(collected, std::vector<int>({1, 1}));
    EXPECT_EQ(storedText("SELECT \"startTime\" FROM \"UserClub\" WHERE \"id\" = 1"),
              std::to_string(kNewYear2019 + 3600));
}

TEST_F(ClubDaoTest, FixingTheTimeStoresTheNetworkSeconds)
{
    deliverTime(kNewYear2019 + 42);
    club()->fixClubTime(room(2));
    EXPECT_EQ(room(2)->getStartTime(), std::to_string(kNewYear2019 + 42));
}

TEST_F(ClubDaoTest, PartnershipsCompletedByARoomsHeroes)
{
    struct Case {
        std::vector<int> heroes;
        std::vector<int> partners;
    };
    // Five heroes put a 1 at the front, and a bond with the same number may follow, so the first
    // case holds 1 twice. Two heroes who complete a bond give that bond alone, without the leading
    // 1.
    const Case cases[] = {
        {{10001, 10002, 10206, 10505, 10602}, {1, 1, 2, 3}}, // five heroes: 1 first, then by position
        {{10803, 10802, 10505, 10001, 11303}, {1, 4, 6}},
        {{10001}, {}}, // a two-hero bond with one of them given
        {{10602, 10603}, {5}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        club()->checkPartner(c.heroes, out);
        EXPECT_EQ(out, c.partners) << c.heroes.size();
    }

    // The doubled and outer bars make empty pieces when the list is split. Counted as needed
    // heroes, they would keep the bond from ever being complete.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"PartnerInfo\" SET \"needRole\" = '|10802||10803|' WHERE \"id\" = 6");
    // The restart makes the DAO read the changed table instead of the rows it already holds.
    restartProcess();
    // Starts with an entry to show that checkPartner adds to the list and does not clear it.
    std::vector<int> out = {7};
    club()->checkPartner({10802, 10803}, out);
    EXPECT_EQ(out, std::vector<int>({7, 6})) << "appended; empty pieces are dropped";
}

TEST_F(ClubDaoTest, ThePushReminderIsPlannedByTheLastUnlockedRoomsStamp)
{
    engine::Clock::getInstance()->setTimeZone("Europe/Berlin"); // UTC+1 in January
    const int now = kNewYear2019 + 9 * 3600;                     // 10:00 local
    // Widened before the multiplication: the seconds fit an int, but as milliseconds they are
    // about 1.5 million million and would overflow it.
    engine::Clock::getInstance()->setEpochMillis(static_cast<int64_t>(now) * 1000);
    deliverTime(now);
    room(1)->setIsUnlock(1);
    // Sets the stamp of room 1, the one unlocked room, and runs the check, so each call below is
    // one attempt at planning a reminder.
    const auto planWithStamp = [](int stamp) {
        room(1)->setStartTime(std::to_string(stamp));
        club()->checkClubPush();
    };

    // The stamp has to be more than 1800 seconds ahead, so 1801 is the smallest distance that
    // sends. The stamp itself is passed on as the time of the reminder.
    planWithStamp(now + 1801);
    ASSERT_EQ(host.callsTo("sendAdditionalPush").size(), 1u);
    EXPECT_EQ(host.callsTo("sendAdditionalPush")[0].arguments.at(0).asString(),
              "Your production room is full. Come and collect!");
    EXPECT_EQ(host.callsTo("sendAdditionalPush")[0].arguments.at(1).asLong(), now + 1801);
    planWithStamp(now + 1801);
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 1u) << "the second waits 3 h after the first";

    // Three hours are 10800 seconds. One second less still blocks the second reminder, and exactly
    // 10800 lets it through.
    deliverTime(now + 10799);
    planWithStamp(now + 10799 + 1801);
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 1u);
    deliverTime(now + 10800);
    planWithStamp(now + 10800 + 1801);
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 2u);
    planWithStamp(now + 10800 + 1801);
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 2u) << "two a day at most";

    // 22:01 UTC is 23:01 in Berlin in winter. A stamp that late in the evening neither sends a
    // reminder nor cancels one.
    planWithStamp(kNewYear2019 + 22 * 3600 + 60); // 23:01 local
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 2u);
    EXPECT_TRUE(host.callsTo("cancelAdditionalPush").empty());

    // A stamp 100 seconds ahead is too near, so the planned reminder is cancelled. Each such check
    // clears one stored stamp, the first key before the second.
    planWithStamp(now + 10800 + 100);
    EXPECT_EQ(host.callsTo("cancelAdditionalPush").size(), 1u);
    EXPECT_EQ(dao()->findStringValue("ClubPush1"), "");
    EXPECT_NE(dao()->findStringValue("ClubPush2"), "");
    planWithStamp(now + 10800 + 100);
    EXPECT_EQ(dao()->findStringValue("ClubPush2"), "");
}

TEST_F(ClubDaoTest, NoReminderWithoutAnUnlockedOpenRoomOrANetworkTime)
{
    // The stamp is two hours ahead of the time delivered below, far enough for a reminder, so each
    // call is held back by the one condition named beside it.
    room(1)->setStartTime(std::to_string(kNewYear2019 + 12 * 3600));
    club()->checkClubPush(); // no room unlocked
    room(1)->setIsUnlock(1);
    club()->checkClubPush(); // no network time
    // From here on the time is known and the room is unlocked, which leaves the full room as the
    // reason for silence.
    deliverTime(kNewYear2019 + 10 * 3600);
    room(1)->setIsComplete(1);
    club()->checkClubPush(); // the room is full already
    EXPECT_TRUE(host.callsTo("sendAdditionalPush").empty());
    EXPECT_TRUE(host.callsTo("cancelAdditionalPush").empty());
}

TEST_F(ClubDaoTest, MissingRowsAreLoggedAndChangeNothing)
{
    engine::LogCapture log;
    club()->completeRoom(9, 10);
    EXPECT_TRUE(log.contains("no room 9 to complete"));
    // A known experience total, to show at the end that neither failed collection added its 10.
    dao()->setValue(500, "worldExp", true);
    club()->rewardClub(9, 10);
    EXPECT_TRUE(log.contains("room 9 cannot be collected: no such room"));
    // The sample has club levels 1 to 5, so level 99 has no row and no cap can be worked out. Room
    // 1 does exist, which takes the call past the room check to the level check.
    dao()->setValue(99, "clubLevel", true);
    club()->rewardClub(1, 10);
    EXPECT_TRUE(log.contains("room 1 cannot be collected: no club level row"));
    EXPECT_EQ(dao()->findIntValue("worldExp"), 500);
}

TEST_F(ClubDaoTest, ARoomWithoutItsFloorCountsNoVideo)
{
    // Floor 77 is not in the sample, so the room loads without one. Its state of 0 puts it in
    // line, so the missing floor is what stops the video.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "INSERT INTO \"UserClub\" (\"id\", \"ClubFloorInfo_id\", \"isUnlock\") VALUES (1, 77, 0)");
    engine::LogCapture log;
    EXPECT_EQ(club()->getAllUserClub()->size(), 1u) << "a player with rooms gets none made";
    club()->unlockRoomByVideo(1);
    EXPECT_TRUE(log.contains("room 1 has no floor"));
    // Without a floor there is no number of videos to reach, so the video is not counted either.
    EXPECT_EQ(room(1)->getVideoNum(), 0);
}

TEST_F(ClubDaoTest, TheUncalledOperations)
{
    room(2)->setRole1id(10001);
    room(2)->setRoleNum(1);
    // Hero id 0 empties the place and takes the number of heroes down from 1 to 0.
    club()->addRoleToIndexRoom(2, 1, 0);
    EXPECT_EQ(room(2)->getRole1id(), 0);
    EXPECT_EQ(room(2)->getRoleNum(), 0);
    // Places run from 1 to 5. A sixth is ignored, while the fifth, tried next, is accepted.
    club()->addRoleToIndexRoom(2, 6, 10002); // no such place
    club()->addRoleToIndexRoom(2, 5, 10002);
    EXPECT_EQ(room(2)->getRole5id(), 10002);
    EXPECT_EQ(storedInt("SELECT \"role5id\" FROM \"UserClub\" WHERE \"id\" = 2"), 0) << "writes nothing";
    EXPECT_FALSE(club()->isClubCanReward(1));
}

TEST_F(ClubDaoTest, CollectingARoomsGoldPaysItThroughTheRewardPopUp)
{
    dao()->setValue(100, "moneyNum", true);
    // Pays money, not world experience: 100 + 40 = 140. No hero works in the room, so its clock is
    // stopped at 0 as in the other collection.
    club()->rewardCurrentClub(1, 40);
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 140);
    EXPECT_EQ(room(1)->getStartTime(), "0");
}

} // namespace
