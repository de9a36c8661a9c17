// Hero rules over the sample game's heroes: lookups, channel lists, unlocking, levels, prices,
// the hero in use and the placement of heroes in production rooms.

#include "DaoFixture.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/EnemyInfo.h"
#include "Model/HeroLevelupInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserClub.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Base of the plain, parameterised and room tests. The two achievement lists fill only after a
// test calls recordAchievements; without that call they stay empty whatever the rules do.
class RoleDaoTest : public testsupport::DaoFixture {
protected:
    static RoleDao* dao() { return RoleDao::getInstance(); }
    static UserRole* hero(int heroId) { return RoleDao::getInstance()->getUserRoleByRoleId(heroId); }

    // Keeps the order of the list, so comparisons check sorting as well as content. A null list
    // also gives an empty vector, so a test that cares about the difference has to compare the
    // pointer itself.
    static std::vector<int> heroIds(const ModelList* list)
    {
        std::vector<int> ids;
        if (!list) return ids;
        for (ModelBase* record : *list)
            ids.push_back(static_cast<UserRole*>(record)->getRoleInfo()->getId());
        return ids;
    }

    // Records the achievement calls the hero rules make.
    void recordAchievements()
    {
        // Puts recorders in place of the two hooks, so calls end up in this fixture's lists
        // instead of the achievement code. The flag is stored as 1 or 0 to fit the pair of
        // numbers.
        RoleDao::achievementHooks().checkAchievement = [this](int type, bool value) {
            achievements.emplace_back(type, value ? 1 : 0);
        };
        RoleDao::achievementHooks().checkGoogleAchievement = [this](int id, int count) {
            googleAchievements.emplace_back(id, count);
        };
    }

    // Joins the event number and its text with a space, for example "80000 GetHero,Scout,,".
    std::vector<std::string> analytics() const
    {
        std::vector<std::string> events;
        for (const platform::HostCall& call : host.callsTo("onEventNew"))
            events.push_back(std::to_string(call.arguments.at(0).asInt()) + " " + call.arguments.at(1).asString());
        return events;
    }

    // Reads the table and not the cached row, so it shows whether a change has really been
    // written. Rows are found by hero id, which is not the row's own id.
    int heroColumn(int heroId, const std::string& column)
    {
        return static_cast<int>(storedInt(
            "SELECT \"" + column + "\" FROM \"UserRole\" WHERE \"userRoleInfo_id\" = " + std::to_string(heroId)));
    }

    std::vector<std::pair<int, int>> achievements;
    std::vector<std::pair<int, int>> googleAchievements;
};

TEST_F(RoleDaoTest, LookupsOverTheSampleHeroes)
{
    EXPECT_EQ(dao()->getAllUserRole()->size(), 43u);
    EXPECT_EQ(heroIds(dao()->getOwnUserRole()), std::vector<int>({10001}));
    // Status has three values: 1 for owned, 0 for not owned and -1 for a slot that is not
    // available yet. Counting must test for 1, since a test for anything but 0 would take row 9 as
    // owned.
    EXPECT_EQ(dao()->getUserRoleByIndex(9)->getStatus(), -1);
    EXPECT_EQ(dao()->getOwnRoleNum(), 1) << "the slot not yet available (row 9) is not owned";
    EXPECT_EQ(heroIds(dao()->getNoOwnUserRoleByChannel(5)), std::vector<int>({10602, 10603}));
    EXPECT_EQ(heroIds(dao()->getNoOwnUserRoleByQuality(1)), std::vector<int>({10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(heroIds(dao()->getNoOwnUserRoleByQuality(4)), std::vector<int>({10401, 10402}));
    // This lookup returns the channel's heroes whatever their status: 6 + 6 + 6 + 2 = 20, although
    // only 10001 is owned. The lookup by channel and quality on the next line does keep to owned
    // heroes and gives one of the six.
    EXPECT_EQ(heroIds(dao()->getOwnUserRoleByChannel(1)).size(), 20u) << "six each of qualities 1 to 3, two of 4";
    EXPECT_EQ(heroIds(dao()->getOwnUserRoleByChannelAndQuality(1, 1)), std::vector<int>({10001}));
    EXPECT_EQ(heroIds(dao()->getNoOwnUserRoleByChannelAndQuality(4, 1)),
              std::vector<int>({10802, 10803, 12004, 12005, 12006}));
    EXPECT_EQ(heroIds(dao()->getOwnUserRoleOutRoom()), std::vector<int>({10001}));

    // An index is the row's own id, while getUserRoleByIdInCache takes a hero id. Both give the
    // same cached object as the lookup by hero id, hence the comparison of pointers.
    EXPECT_EQ(dao()->getUserRoleByIndex(2), hero(10002)); // row id 2 holds hero 10002
    EXPECT_EQ(dao()->getUserRoleByIdInCache(10206), hero(10206));
    ASSERT_NE(dao()->getRoleInfoById(10602), nullptr);
    EXPECT_EQ(dao()->getRoleInfoById(10602)->getUnLockPlayAdNum(), 5);
    ASSERT_NE(dao()->getUserLevelupConsume(3), nullptr);
    // The level table is also the source to compare prices with: row 3 asks 2196, the same gold as
    // the price test expects at hero level 3.
    EXPECT_EQ(dao()->getUserLevelupConsume(3)->getNeedMoney(), 2196);
    EXPECT_EQ(dao()->getEnemyByRace(4)->size(), 3u);

    // A lookup that finds nothing returns null in all four cases, so callers have to check before
    // they use the row.
    EXPECT_EQ(dao()->getUserRoleByRoleId(99999), nullptr);
    EXPECT_EQ(dao()->getUserRoleByIndex(99), nullptr);
    EXPECT_EQ(dao()->getRoleInfoById(99999), nullptr);
    EXPECT_EQ(dao()->getUserLevelupConsume(999), nullptr);
}

TEST_F(RoleDaoTest, UnlockChecks)
{
    EXPECT_TRUE(dao()->checkUnlockRole(10001));
    EXPECT_FALSE(dao()->checkUnlockRole(10002));
    // The capture has to exist before the call whose message it should hold. An unknown hero
    // counts as locked, and the log tells it apart from a hero who is merely not owned.
    engine::LogCapture log;
    EXPECT_FALSE(dao()->checkUnlockRole(99999));
    EXPECT_TRUE(log.contains("no hero 99999"));

    EXPECT_TRUE(dao()->checkHalloweenRole()); // no pumpkin hero is owned
    // The check stays true as long as one of the three pumpkin heroes is missing, and turns false
    // only with the third.
    dao()->addRole(11101, 1);
    dao()->addRole(11102, 1);
    EXPECT_TRUE(dao()->checkHalloweenRole()); // 11103 is not owned
    dao()->addRole(11103, 1);
    EXPECT_FALSE(dao()->checkHalloweenRole());
}

TEST_F(RoleDaoTest, TheHeroInUseIsTheCachedRowOfTheSetting)
{
    EXPECT_EQ(dao()->getUsedRoleId(), 10001);
    UserRole* used = dao()->getUsedRole();
    ASSERT_NE(used, nullptr);
    // Equal pointers mean that the hero in use is not a copy: a change made through one lookup is
    // seen through the others.
    EXPECT_EQ(used, hero(10001));
    EXPECT_EQ(used, dao()->getUserRoleByIndex(1));
}

TEST_F(RoleDaoTest, SettingTheHeroInUseWritesOnlyAChange)
{
    dao()->setUsedRole(10001);
    // Choosing the hero already in use writes no setting at all.
    EXPECT_TRUE(settings.empty());
    // A real change is written immediately, and the choice is still there after the restart below.
    dao()->setUsedRole(10002);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].key, "usedRole");
    EXPECT_EQ(settings[0].value, "10002");
    EXPECT_TRUE(settings[0].immediate);
    EXPECT_EQ(dao()->getUsedRole(), hero(10002));

    restartProcess();
    EXPECT_EQ(dao()->getUsedRoleId(), 10002);
}

TEST_F(RoleDaoTest, ChannelListsTakeTheLowQualitiesByPageIndex)
{
    // Channel 3 gets seven heroes (qualities 1 to 3): six heroes make one quality, seven make two.
    changePackaged(DataBaseService::kInfoDataBase,
                   "INSERT INTO \"RoleInfo\" (\"id\", \"desc\", \"quality\", \"getChannel\", \"pageIndex\") VALUES"
                   " (20001, 'a', 2, 3, 5), (20002, 'b', 1, 3, 3), (20003, 'c', 3, 3, 1), (20004, 'd', 1, 3, 3),"
                   " (20005, 'e', 2, 3, 2), (20006, 'f', 1, 3, 0);");
    // The lists are made from the player's rows, so each new hero needs a row here too. Status is
    // mixed on purpose: 20002 and 20006 are owned, yet pageIndex alone places them within their
    // quality.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "INSERT INTO \"UserRole\" (\"userRoleInfo_id\", \"status\") VALUES"
                   " (20001, 0), (20002, 1), (20003, 0), (20004, 0), (20005, 0), (20006, 1);");
    // Ten heroes make two qualities: quality 1 by pageIndex (the sample's 10505 and 12001 to 12003
    // have 1 to 4; 12002, 20002 and 20004 share 3 and keep table order), then quality 2; the
    // quality-3 hero is left out.
    EXPECT_EQ(heroIds(dao()->getSortUserRoleByChannel(3)),
              std::vector<int>({20006, 10505, 12001, 12002, 20002, 20004, 12003, 20005, 20001}));
    // The number of qualities is the hero count divided by six, rounded up: ten heroes give two
    // and twenty give four. All of channel 1 therefore fits, with the two heroes of quality 4 at
    // the end.
    const std::vector<int> goldTab = heroIds(dao()->getSortUserRoleByChannel(1));
    ASSERT_EQ(goldTab.size(), 20u) << "twenty heroes make four qualities";
    EXPECT_EQ(std::vector<int>(goldTab.begin(), goldTab.begin() + 6),
              std::vector<int>({10001, 10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(std::vector<int>(goldTab.end() - 2, goldTab.end()), std::vector<int>({10401, 10402}));
    EXPECT_EQ(heroIds(dao()->getSortUserRoleByChannel(5)), std::vector<int>({10602, 10603}));
    // A channel without heroes gives null, not an empty list, so callers must check before looping
    // over the result.
    EXPECT_EQ(dao()->getSortUserRoleByChannel(7), nullptr);
    EXPECT_EQ(dao()->getSortUserRoleByChannel(3), dao()->getSortUserRoleByChannel(3)); // built once

    // Every channel's heroes of quality 2 by pageIndex (the sample's 10101 to 10106 have 1 to 6).
    EXPECT_EQ(heroIds(dao()->getUserRoleByQualitySort(2)),
              std::vector<int>({10101, 10102, 20005, 10103, 10104, 10105, 20001, 10106}));
}

// One run of the pieces rule: videoNum pieces at the start, kills added, needed to unlock. 45 + 5
// reaches 50 and unlocks the hero, while 44 + 5 = 49 does not.
struct KillCase {
    int heroId;
    int videoNum;
    int needed;
    int kills;
    bool owned;
};

// GoogleTest finds this function through the type's namespace, so it must stay beside the struct.
// A failing case then prints as "10602: 45 + 5 of 50" instead of raw bytes.
void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.heroId << ": " << c.videoNum << " + " << c.kills << " of " << c.needed;
}

class RoleDaoKillTest : public RoleDaoTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RoleDaoKillTest, KillsCountTowardsAPiecesHero)
{
    const KillCase& c = GetParam();
    recordAchievements();
    UserRole* row = hero(c.heroId);
    ASSERT_NE(row, nullptr);
    // Start and threshold are set on the cached row and its hero data, so the cases do not depend
    // on the numbers in the sample tables.
    row->setVideoNum(c.videoNum);
    row->getRoleInfo()->setUnLockPlayAdNum(c.needed);

    dao()->addKillRoleNum(c.heroId, c.kills);
    // Pieces are not capped at the threshold: 0 + 7 against 5 is kept as 7.
    EXPECT_EQ(row->getVideoNum(), c.videoNum + c.kills);
    EXPECT_EQ(row->getStatus(), c.owned ? 1 : 0);
    ASSERT_EQ(googleAchievements.size(), 1u);
    // Achievement 7 is given the number of owned heroes after the kills were counted: 2 with the
    // new hero beside 10001, otherwise 1. The call is made even when nothing was unlocked, and
    // even for zero kills.
    EXPECT_EQ(googleAchievements[0], std::make_pair(7, c.owned ? 2 : 1));

    // Written at once.
    EXPECT_EQ(heroColumn(c.heroId, "videoNum"), c.videoNum + c.kills);
    EXPECT_EQ(heroColumn(c.heroId, "status"), c.owned ? 1 : 0);
}

// The cases sit around the threshold: exactly reached, one short, overshot, and no kills at all.
INSTANTIATE_TEST_SUITE_P(Pieces, RoleDaoKillTest,
                         ::testing::Values(KillCase{10602, 45, 50, 5, true}, KillCase{10602, 44, 50, 5, false},
                                           KillCase{10603, 0, 5, 7, true}, KillCase{10603, 0, 5, 0, false}));

TEST_F(RoleDaoTest, KillsCountOnlyForNotOwnedHeroesOfThePiecesChannel)
{
    recordAchievements();
    dao()->addKillRoleNum(10206, 5); // channel 2
    dao()->addKillRoleNum(10001, 5); // owned, channel 1
    // Covers a hero of the right channel who is already owned, so only the ownership check can
    // refuse these kills. The empty list at the end also shows that addRole does not use the
    // recorded platform hook.
    dao()->addRole(10602, 1);
    dao()->addKillRoleNum(10602, 5); // owned now
    EXPECT_EQ(hero(10206)->getVideoNum(), 0);
    EXPECT_EQ(hero(10001)->getVideoNum(), 0);
    EXPECT_EQ(hero(10602)->getVideoNum(), 0);
    EXPECT_TRUE(googleAchievements.empty());
}

TEST_F(RoleDaoTest, AddRoleOwnsTheHeroReportsItAndAdvancesTheAchievement)
{
    recordAchievements();
    dao()->addRole(10002, 3); // channel 1: both analytics events
    dao()->addRole(10206, 1); // channel 2: only the first
    dao()->addRole(99999, 1); // no such hero: only the achievement
    EXPECT_EQ(analytics(),
              std::vector<std::string>({"80000 GetHero,Scout,,", "80002 GetHero,Scout,,", "80000 GetHero,Gunner,,"}));
    // Every call advances type 10 with true, including the one for the hero that does not exist;
    // the hook carries no count.
    const std::vector<std::pair<int, int>> advanced = {{10, 1}, {10, 1}, {10, 1}};
    EXPECT_EQ(achievements, advanced);
    // 10001 from the sample plus the two real additions. The unknown hero adds no row, and it does
    // not replace 10206 as the last hero gained.
    EXPECT_EQ(dao()->getOwnRoleNum(), 3);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("lastGetRole"), 10206);

    EXPECT_EQ(heroColumn(10002, "status"), 1);
    EXPECT_EQ(heroColumn(10002, "level"), 3);
}

TEST_F(RoleDaoTest, APumpkinPieceCompletesTheHeroOnce)
{
    recordAchievements();
    UserRole* pumpkin = hero(11101);
    // Two pieces short of the 10 needed, so the first call below brings 9 and the second completes
    // the hero.
    pumpkin->setVideoNum(8); // needs 10
    dao()->addNanguaDebrisNum(0);
    EXPECT_EQ(pumpkin->getStatus(), 0);
    // No hero was completed so far, which is reported as 0.
    EXPECT_EQ(dao()->getNanguaDebrisRoleIdInThisStage(), 0);
    dao()->addNanguaDebrisNum(0);
    EXPECT_EQ(pumpkin->getStatus(), 1);
    EXPECT_EQ(googleAchievements.size(), 1u);
    // Reading the id also clears it, as the second read shows. A caller who needs it twice has to
    // keep the value.
    EXPECT_EQ(dao()->getNanguaDebrisRoleIdInThisStage(), 11101);
    EXPECT_EQ(dao()->getNanguaDebrisRoleIdInThisStage(), 0);
    dao()->addNanguaDebrisNum(0); // every pumpkin hero in the table is owned: nothing happens
    // Still 10 and not 11: once the hero is owned, a further piece is not counted.
    EXPECT_EQ(pumpkin->getVideoNum(), 10);
    EXPECT_EQ(heroColumn(11101, "status"), 1);
}

TEST_F(RoleDaoTest, RandomPiecesComeFromNotOwnedPiecesHeroes)
{
    std::set<int> seen;
    // Forty draws make it very unlikely that one of two candidates never turns up. Comparing the
    // whole set also shows that nothing else, such as 0, was drawn.
    for (int draw = 0; draw < 40; ++draw)
        seen.insert(dao()->getRandomDebrisId());
    EXPECT_EQ(seen, std::set<int>({10602, 10603}));

    // Seeding twice with the same number must repeat the draw. The hero drawn is not fixed here,
    // so the test does not depend on which one the generator picks.
    engine::Random::getInstance()->seed(77);
    const int first = dao()->getRandomDebrisId();
    engine::Random::getInstance()->seed(77);
    EXPECT_EQ(dao()->getRandomDebrisId(), first); // the seeded generator decides

    // Owned heroes leave the draw: with one candidate left the result is certain, and with none
    // left it is 0.
    dao()->addRole(10602, 1);
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_EQ(dao()->getRandomDebrisId(), 10603);
    dao()->addRole(10603, 1);
    EXPECT_EQ(dao()->getRandomDebrisId(), 0);
}

TEST_F(RoleDaoTest, APiecesHeroNamingAMissingEnemyGivesNoPiece)
{
    // Points the heroes of the pieces channel at an enemy the table does not have. The result is
    // 0, just as when no candidate is left, so only the log tells the two cases apart.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"debrisEnemyId\" = 1 WHERE \"getChannel\" = 5;");
    engine::LogCapture log;
    EXPECT_EQ(dao()->getRandomDebrisId(), 0);
    EXPECT_TRUE(log.contains("which the table lacks"));
}

TEST_F(RoleDaoTest, HeroLevelRisesOneAtATimeUpToFifty)
{
    UserRole* row = hero(10001);
    // One below the top, so the first call succeeds and the second is refused at 50 without
    // changing the level.
    row->setHeroLevel(49);
    EXPECT_TRUE(dao()->heroLevelUp(row));
    EXPECT_EQ(row->getHeroLevel(), 50);
    EXPECT_FALSE(dao()->heroLevelUp(row));
    EXPECT_EQ(row->getHeroLevel(), 50);
    // The rise is committed inside the call, so nothing waits in the queue and the table read
    // below already gives 50.
    EXPECT_EQ(service()->queuedCount(), 0u);
    EXPECT_FALSE(dao()->heroLevelUp(nullptr));
    EXPECT_EQ(heroColumn(10001, "heroLevel"), 50); // committed
}

// The gold and items asked for the step up from heroLevel, so level 9 holds the price of reaching
// level 10.
struct PriceCase {
    int heroLevel;
    int gold;
    int items;
};

void PrintTo(const PriceCase& c, std::ostream* out)
{
    *out << "level " << c.heroLevel;
}

class RoleDaoPriceTest : public RoleDaoTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(RoleDaoPriceTest, PriceOfTheNextLevel)
{
    UserRole* row = hero(10001);
    // Both prices follow from the row's current level, so setting it is all the preparation a case
    // needs.
    row->setHeroLevel(GetParam().heroLevel);
    EXPECT_EQ(dao()->getRoleLevelUpNeedGold(row), GetParam().gold);
    EXPECT_EQ(dao()->getRoleLevelUpNeedItem(row), GetParam().items);
}

// The gold matches 1650 raised by a tenth per level and cut to a whole number: 1650 * 1.1 = 1815,
// then 1996.5 becomes 1996, and nineteen levels give 10091. Items are asked here only for the
// steps to 10 and 20, and are 0 in the other cases.
INSTANTIATE_TEST_SUITE_P(Levels, RoleDaoPriceTest,
                         ::testing::Values(PriceCase{0, 1650, 0}, PriceCase{1, 1815, 0}, PriceCase{2, 1996, 0},
                                           PriceCase{3, 2196, 0}, PriceCase{9, 3890, 100}, PriceCase{19, 10091, 200}));

TEST_F(RoleDaoTest, PricesWithoutARowAndTheInertOperations)
{
    // A missing row gives a very high price instead of 0, so it cannot look like a free level.
    EXPECT_EQ(dao()->getRoleLevelUpNeedGold(nullptr), 9999999);
    EXPECT_EQ(dao()->getRoleLevelUpNeedItem(nullptr), 9999999);
    // These three return 200 whatever the hero's state and change nothing; the status is still 0
    // after buyRole. The result is a number, not a yes or no, and would count as true in a
    // condition.
    EXPECT_EQ(dao()->roleLevelUp(hero(10002)), 200);
    EXPECT_EQ(dao()->buyRole(hero(10002)), 200);
    EXPECT_EQ(dao()->isRoleCanLevelUp(hero(10002)), 200);
    EXPECT_EQ(hero(10002)->getStatus(), 0);
}

TEST_F(RoleDaoTest, OpenAllHeroOwnsEveryHeroAtOnce)
{
    dao()->openAllHero();
    // The slot with status -1 is opened as well, so the count equals all 43 rows, in the cache and
    // in the table alike.
    EXPECT_EQ(dao()->getOwnRoleNum(), 43) << "the slot not yet available too";
    EXPECT_EQ(storedInt("SELECT COUNT(*) FROM \"UserRole\" WHERE \"status\" = 1"), 43);
}

// Production rooms 1 and 2: hero 10002 works in place 2 of room 1, hero 10206 in place 4 of room 2.
class RoleDaoRoomTest : public RoleDaoTest {
protected:
    void SetUp() override
    {
        RoleDaoTest::SetUp();
        // A placement is stored twice: as a hero id in one of the room's five places, and as room,
        // place and work type in the hero's row. The rows agree here at the start, and each move
        // below has to keep both sides in step.
        changePackaged(DataBaseService::kPlayerDataBase,
                       "INSERT INTO \"UserClub\" (\"id\", \"ClubFloorInfo_id\", \"isUnlock\", \"role2id\", \"role4id\")"
                       " VALUES (1, 1, 1, 10002, 0), (2, 2, 1, 0, 10206);"
                       "UPDATE \"UserRole\" SET \"additionRoom\" = 1, \"additionRoomIndex\" = 2,"
                       " \"additionWorkType\" = 1 WHERE \"userRoleInfo_id\" = 10002;"
                       "UPDATE \"UserRole\" SET \"additionRoom\" = 2, \"additionRoomIndex\" = 4,"
                       " \"additionWorkType\" = 3 WHERE \"userRoleInfo_id\" = 10206;");
        // Records the number sent with each notification, the moved hero's previous room. The
        // value is copied during the call, so the test does not hold on to the sender's pointer. A
        // payload without a number is recorded as -100, which matches no room and so fails the
        // comparison.
        engine::NotificationCenter::getInstance()->addObserver(
            nullptr,
            [this](engine::Ref* payload) {
                auto* event = dynamic_cast<engine::EventCustom*>(payload);
                posted.push_back(event && event->getUserData() ? *static_cast<int*>(event->getUserData()) : -100);
            },
            "additional_layer_select_change_hero");
    }

    UserClub* room(int id) { return static_cast<UserClub*>(row(UserClub::CLAZZ, id)); }

    // Gives the five places in order, with 0 for an empty one. The room must exist, because its
    // row is used without a check.
    std::vector<int> places(int roomId)
    {
        UserClub* club = room(roomId);
        return {club->getRole1id(), club->getRole2id(), club->getRole3id(), club->getRole4id(), club->getRole5id()};
    }
    // Room, place and work type, in this order; a hero who works nowhere has 0 in all three.
    static std::vector<int> work(int heroId)
    {
        UserRole* row = hero(heroId);
        return {row->getAdditionRoom(), row->getAdditionRoomIndex(), row->getAdditionWorkType()};
    }

    std::vector<int> posted;
};

TEST_F(RoleDaoRoomTest, AHeroFromNoRoomTakesAnEmptyPlace)
{
    // The arguments are the hero now in the place (0 for none), the hero chosen, the room and the
    // place. 10001 comes from no room, so there is no place to clear elsewhere.
    dao()->selectRoleToAdditional(0, 10001, 1, 3);
    EXPECT_EQ(places(1), std::vector<int>({0, 10002, 10001, 0, 0}));
    EXPECT_EQ(work(10001), std::vector<int>({1, 3, 1}));
    EXPECT_EQ(posted, std::vector<int>({0})); // the previous room (none) differs from room 1
    // The only owned hero now has a room, so the list of heroes outside the rooms is empty.
    EXPECT_EQ(heroIds(dao()->getOwnUserRoleOutRoom()), std::vector<int>());
}

TEST_F(RoleDaoRoomTest, RoomSwapSurvivesARestart)
{
    dao()->selectRoleToAdditional(10206, 10002, 2, 4);
    // Reads all four changed rows from the table right after the call: both rooms and both heroes.
    // If one were not written, rooms and heroes would disagree after the next start.
    EXPECT_EQ(storedInt("SELECT \"role4id\" FROM \"UserClub\" WHERE \"id\" = 2"), 10002);
    EXPECT_EQ(storedInt("SELECT \"role2id\" FROM \"UserClub\" WHERE \"id\" = 1"), 10206);
    EXPECT_EQ(heroColumn(10002, "additionRoom"), 2);
    EXPECT_EQ(heroColumn(10206, "additionRoom"), 1);
    EXPECT_EQ(heroColumn(10206, "additionWorkType"), 1);
}

TEST_F(RoleDaoRoomTest, HeroesOfTwoRoomsSwapPlaces)
{
    dao()->selectRoleToAdditional(10206, 10002, 2, 4); // 10002 goes where 10206 was
    EXPECT_EQ(places(2), std::vector<int>({0, 0, 0, 10002, 0}));
    EXPECT_EQ(places(1), std::vector<int>({0, 10206, 0, 0, 0}));
    // The chosen hero gets room 2 and place 4 with work type 1; it does not take over the 3 that
    // 10206 had there.
    EXPECT_EQ(work(10002), std::vector<int>({2, 4, 1}));
    EXPECT_EQ(work(10206), std::vector<int>({1, 2, 1})); // takes 10002's previous three values
    // One notification for the whole swap, carrying the room 10002 came from and not the room it
    // went to.
    EXPECT_EQ(posted, std::vector<int>({1}));
    EXPECT_EQ(service()->queuedCount(), 0u);
}

TEST_F(RoleDaoRoomTest, AHeroFromARoomTakesAnEmptyPlaceElsewhere)
{
    dao()->selectRoleToAdditional(0, 10002, 2, 1);
    // Nobody comes back in exchange, so the place left behind must be cleared, or 10002 would
    // stand in two rooms. 10206 keeps its own place in room 2.
    EXPECT_EQ(places(1), std::vector<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(places(2), std::vector<int>({10002, 0, 0, 10206, 0}));
    EXPECT_EQ(posted, std::vector<int>({1}));
}

TEST_F(RoleDaoRoomTest, MovingInsideTheSameRoomPostsNothing)
{
    dao()->selectRoleToAdditional(0, 10002, 1, 5);
    // Old and new place belong to the same room row, so clearing place 2 and filling place 5 must
    // both hold. The previous room equals the new one, so no notification is sent.
    EXPECT_EQ(places(1), std::vector<int>({0, 0, 0, 0, 10002}));
    EXPECT_EQ(work(10002), std::vector<int>({1, 5, 1}));
    EXPECT_TRUE(posted.empty());
}

TEST_F(RoleDaoRoomTest, ChoosingTheHeroForItsOwnPlaceChangesNothing)
{
    // The hero leaving and the hero arriving are the same. Clearing the old place after filling
    // the new one would empty it, so the place must come out as it was.
    dao()->selectRoleToAdditional(10002, 10002, 1, 2);
    EXPECT_EQ(places(1), std::vector<int>({0, 10002, 0, 0, 0}));
    EXPECT_EQ(work(10002), std::vector<int>({1, 2, 1}));
    EXPECT_TRUE(posted.empty());
}

TEST_F(RoleDaoRoomTest, AMissingRoomOrHeroChangesNothing)
{
    engine::LogCapture log;
    // One call names a missing room and the other a missing hero. Neither may leave half a move
    // behind: the hero's row and the room's row both keep their values.
    dao()->selectRoleToAdditional(0, 10001, 9, 1);
    dao()->selectRoleToAdditional(0, 99999, 1, 1);
    EXPECT_EQ(work(10001), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(places(1), std::vector<int>({0, 10002, 0, 0, 0}));
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(log.contains("no such room"));
    EXPECT_TRUE(log.contains("no such hero"));
}

} // namespace
