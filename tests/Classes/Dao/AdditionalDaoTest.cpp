// The extra rooms where they differ from the production rooms, over the sample rooms (room 1:
// one video, 100 gold per half-hour cycle, 10% piece chance). Only hero 10001 is owned at first.

#include "Classes/Service/Game/UiServiceFixture.h"

#include "Dao/AdditionalDao.h"
#include "Dao/RoleDao.h"
#include "Model/ModelList.h"
#include "Model/UserAdditional.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the player at a known network time and counts the update_ui notifications, so the tests can
// move a room's cycle by delivering later times.
class AdditionalDaoTest : public UiServiceFixture {
protected:
    // Ten hours after the start of 2019, in seconds like the stamps of the rooms.
    static constexpr int kNow = kNewYear2019 + 10 * 3600;

    void SetUp() override
    {
        UiServiceFixture::SetUp();
        // Collections pay through the reward pop-up, made from its layout.
        copySampleFolder("res/ui_CH");
        copySampleFolder("res/fonts");
        // The end of a cycle is worked out from the network time, so one has to be known before a
        // room is unlocked.
        deliverTime(kNow);
        engine::NotificationCenter::getInstance()->addObserver(
            nullptr, [this](engine::Ref*) { ++uiUpdates; }, "update_ui");
    }

    void TearDown() override
    {
        AdditionalDao::resetForTest();
        UiServiceFixture::TearDown();
    }

    static AdditionalDao* rooms() { return AdditionalDao::getInstance(); }
    static UserAdditional* room(int id) { return AdditionalDao::getInstance()->getUserAdditionalById(id); }
    static UserRole* hero(int id) { return RoleDao::getInstance()->getUserRoleByRoleId(id); }

    // Room 1 unlocked with hero 10001 at work.
    void unlockFirstRoom()
    {
        // The switch comes first: without it the call below changes nothing.
        dao()->setValue(1, "unLockAdditional", true);
        rooms()->unlockRoomByGold(1);
    }

    int uiUpdates = 0;
};

TEST_F(AdditionalDaoTest, UnlockingHasItsOwnSwitchAndTakesTheHeroesThatWorkNowhere)
{
    // The three states: -1 is not yet in line, 0 is next to be unlocked, 1 is unlocked. Unlocking
    // one room moves the following one from -1 to 0.
    EXPECT_EQ(rooms()->getAllUserAdditional()->size(), 3u);
    EXPECT_EQ(room(1)->getIsUnlock(), 0);
    EXPECT_EQ(room(2)->getIsUnlock(), -1);
    dao()->setValue(1, "unLockClub", true);
    rooms()->unlockRoomByGold(1);
    EXPECT_EQ(room(1)->getIsUnlock(), 0) << "the production rooms' switch does not unlock these";

    unlockFirstRoom();
    EXPECT_EQ(room(1)->getIsUnlock(), 1);
    EXPECT_EQ(room(2)->getIsUnlock(), 0);
    EXPECT_EQ(room(1)->getRole1id(), 10001);
    EXPECT_EQ(room(1)->getRoleNum(), 1);
    EXPECT_EQ(hero(10001)->getAdditionRoom(), 1);
    EXPECT_EQ(room(1)->getStartTime(), std::to_string(kNow + 1800)) << "the clock holds the cycle's end";

    rooms()->unlockRoomByVideo(2); // room 2 needs two videos
    EXPECT_EQ(room(2)->getIsUnlock(), 0);
    rooms()->unlockRoomByVideo(2);
    EXPECT_EQ(room(2)->getIsUnlock(), 1);
    EXPECT_EQ(room(2)->getRoleNum(), 0) << "10001 works in room 1 already";
}

TEST_F(AdditionalDaoTest, AFinishedCycleHoldsGoldRaisedByFivePercentPerFurtherHero)
{
    // Each hero after the first adds 5% of the base 100: three heroes give 100 + 2 x 5 = 110, five
    // give 120.
    const AdditionalInfo* info = room(1)->getAdditionalInfo();
    EXPECT_EQ(AdditionalDao::productionGold(info, 1), 100);
    EXPECT_EQ(AdditionalDao::productionGold(info, 3), 110);
    EXPECT_EQ(AdditionalDao::productionGold(info, 5), 120);

    unlockFirstRoom();
    // One second before the end the room is still working; at exactly 1800 seconds it is complete.
    deliverTime(kNow + 1799);
    rooms()->checkComplete();
    EXPECT_EQ(room(1)->getIsComplete(), 0);
    deliverTime(kNow + 1800);
    rooms()->checkComplete();
    EXPECT_EQ(room(1)->getIsComplete(), 1);
    EXPECT_EQ(room(1)->getGoldNum(), 100);
}

TEST_F(AdditionalDaoTest, CollectingPaysTheGoldAndRestartsTheClock)
{
    dao()->setValue(40, "moneyNum", true);
    unlockFirstRoom();
    deliverTime(kNow + 1800);
    rooms()->checkComplete();
    // The 100 gold of one hero's cycle joins the 40 already owned, and the next cycle ends 1800
    // seconds after the time of this collection.
    rooms()->rewardAdditional(1);
    EXPECT_EQ(dao()->findIntValue("moneyNum"), 140);
    ASSERT_EQ(host.callsTo("onEvent").size(), 1u);
    EXPECT_EQ(host.callsTo("onEvent")[0].arguments.at(0).asInt(), 9);
    EXPECT_EQ(room(1)->getGoldNum(), 0);
    EXPECT_EQ(room(1)->getIsComplete(), 0);
    EXPECT_EQ(room(1)->getStartTime(), std::to_string(kNow + 1800 + 1800));
    EXPECT_EQ(room(1)->getDebrisId(), 0) << "not a full room";
    EXPECT_GE(uiUpdates, 1);
}

TEST_F(AdditionalDaoTest, AFullRoomReservesAPieceThatALaterCollectionPaysOnceDue)
{
    // Raises the piece chance of room 1 from 10 to 99, before the rooms are first used in this
    // test.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"AdditionalInfo\" SET \"debrisPercent\" = 99 WHERE \"id\" = 1");
    unlockFirstRoom();
    UserAdditional* full = room(1);
    // Fills the other four places directly, without owning those heroes. The number of heroes is a
    // field of its own and has to be set to match.
    full->setRole2id(10002);
    full->setRole3id(10206);
    full->setRole4id(10505);
    full->setRole5id(10802);
    full->setRoleNum(5);
    deliverTime(kNow + 1800);
    rooms()->checkComplete();
    EXPECT_EQ(full->getGoldNum(), 120);
    rooms()->rewardAdditional(1);
    const int piece = full->getDebrisId();
    // The piece is drawn, so either of the two heroes is accepted and the checks below follow the
    // one that came up.
    ASSERT_TRUE(piece == 10602 || piece == 10603) << piece;
    EXPECT_EQ(full->getDebrisEndTime(), std::to_string(kNow + 1800 + 180));

    rooms()->rewardAdditional(1); // no gold, the piece not due yet
    EXPECT_EQ(hero(piece)->getVideoNum(), 0);
    // The piece is due 180 seconds after the collection that reserved it, and is paid at exactly
    // that second. Paying clears the reservation, so it cannot be paid twice.
    deliverTime(kNow + 1800 + 180);
    rooms()->rewardAdditional(1);
    EXPECT_EQ(hero(piece)->getVideoNum(), 1);
    EXPECT_EQ(full->getDebrisId(), 0);
}

TEST_F(AdditionalDaoTest, AHeroAddedWhileIdleGoesToTheFirstUnlockedRoomWithAPlace)
{
    // A hero is placed when a room is unlocked and the hero works nowhere. Hero 10001 fails first
    // for want of a room, then because unlocking room 1 has already taken it in.
    EXPECT_FALSE(rooms()->addRole(10001)) << "no room unlocked";
    unlockFirstRoom();
    EXPECT_FALSE(rooms()->addRole(10001)) << "works already";
    RoleDao::getInstance()->addRole(10002, 1);
    EXPECT_TRUE(rooms()->addRole(10002));
    EXPECT_EQ(room(1)->getRole2id(), 10002);
    EXPECT_EQ(room(1)->getRoleNum(), 2);
    // Read from the database without a commit, so adding a hero writes the room at once.
    EXPECT_EQ(storedInt("SELECT \"role2id\" FROM \"UserAdditional\" WHERE \"id\" = 1"), 10002);
}

TEST_F(AdditionalDaoTest, TheReminderUsesItsOwnStamps)
{
    unlockFirstRoom(); // the cycle ends 1800 s from now: not more than 1800 s ahead
    rooms()->checkAdditionalPush();
    EXPECT_EQ(host.callsTo("cancelAdditionalPush").size(), 1u);
    // An end 3600 seconds away is beyond the 1800 second limit, so a reminder is sent. Its stamp
    // goes under this DAO's own key and leaves the production rooms' key empty, so the two do not
    // use up each other's reminders.
    room(1)->setStartTime(std::to_string(kNow + 3600));
    rooms()->checkAdditionalPush();
    EXPECT_EQ(host.callsTo("sendAdditionalPush").size(), 1u);
    EXPECT_NE(dao()->findStringValue("AdditionalPush1"), "");
    EXPECT_EQ(dao()->findStringValue("ClubPush1"), "");
}

TEST_F(AdditionalDaoTest, MissingRowsAreLoggedAndChangeNothing)
{
    engine::LogCapture log;
    // The sample has three rooms. A collection from room 7 stops before it would post update_ui.
    rooms()->rewardAdditional(7);
    EXPECT_TRUE(log.contains("no extra room 7 to collect"));
    EXPECT_EQ(uiUpdates, 0);
}

} // namespace
