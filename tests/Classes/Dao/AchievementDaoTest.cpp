// Achievement chains over the sample tiers (types 1 to 12, three tiers each, id = type x 10 +
// tier): first use, advancing by calls and by counters, claims, claim-all, the daily reset and
// the platform achievements.

#include "DaoFixture.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/AchievementInfo.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the rows announced by achieve_tips in order, and offers shortcuts to place a type on a
// chosen tier and to compare the cached row with the stored one.
class AchievementDaoTest : public testsupport::DaoFixture {
protected:
    void SetUp() override
    {
        DaoFixture::SetUp();
        // The observer is added after the base set-up. A payload of another type would be kept as
        // null, so it would still count as a tip and fail a comparison with the expected row.
        engine::NotificationCenter::getInstance()->addObserver(
            nullptr, [this](engine::Ref* payload) { tips.push_back(dynamic_cast<UserAchievement*>(payload)); },
            "achieve_tips");
    }

    void TearDown() override
    {
        // The battle counters live in a singleton, so values set by one test would otherwise be
        // read by the next.
        BattleService::resetForTest();
        DaoFixture::TearDown();
    }

    static AchievementDao* dao() { return AchievementDao::getInstance(); }

    static UserAchievement* rowOfType(int type)
    {
        // Gives null both for an unknown type, where the list itself is null, and for an empty
        // list.
        ModelList* rows = dao()->getUserAchievementByType(type);
        return rows && !rows->empty() ? static_cast<UserAchievement*>(rows->at(0)) : nullptr;
    }

    static void callTimes(int type, int times)
    {
        for (int i = 0; i < times; ++i)
            dao()->checkAchievement(type, true);
    }

    // Puts the row of `type` on tier `tier` (its AchievementInfo id) with that progress and state.
    static UserAchievement* place(int type, int tier, int progress, int complete, int claimed)
    {
        // Changes the cached row directly, without going through the checks, so a test can start
        // from any state. The row of the type must exist.
        UserAchievement* row = rowOfType(type);
        row->setAchievementInfo(dao()->getAchievementInfoById(tier));
        row->setProgress(progress);
        row->setIsComplete(complete);
        row->setIsGetReward(claimed);
        return row;
    }

    long long storedColumn(int type, const std::string& column)
    {
        // Integer division takes the tier off the id: 31, 32 and 33 all give 3, and 121 gives 12.
        // The value comes from the database, not from the cached row, so it shows whether a change
        // has been written.
        return storedInt("SELECT \"" + column + "\" FROM \"UserAchievement\" WHERE \"achievement_id\" / 10 = " +
                         std::to_string(type));
    }

    // Holds pointers to the announced rows, so a test can check that the very cached row was sent.
    std::vector<UserAchievement*> tips;
};

TEST_F(AchievementDaoTest, AFreshPlayerGetsOneRowPerTypeOnItsFirstTierOnce)
{
    ModelList* rows = dao()->getAllUserAchievement();
    ASSERT_EQ(rows->size(), 12u);
    for (int type = 1; type <= 12; ++type) {
        UserAchievement* row = rowOfType(type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row->getAchievementInfo()->getIndex(), 1) << type;
        // The owned heroes row starts at 1 because a new player already owns one hero; the other
        // types start at 0.
        EXPECT_EQ(row->getProgress(), type == EM_ACHIEVEMENT_OWNED_HEROES ? 1 : 0) << type;
        EXPECT_EQ(row->getIsComplete(), 0);
        EXPECT_EQ(row->getIsGetReward(), 0);
    }
    EXPECT_EQ(dao()->getUserAchievementByType(13), nullptr);

    // Loading again after a restart must find the stored rows and not make a second set, so both
    // the DAO's count and the table's stay at 12.
    restartProcess();
    EXPECT_EQ(dao()->getUserAchievementNum(), 12);
    EXPECT_EQ(storedInt("SELECT count(*) FROM \"UserAchievement\""), 12);
}

TEST_F(AchievementDaoTest, TheRowsByTypeAreTheCachedRows)
{
    // Lookups by type, by id, by position and through the service must return the same object;
    // with separate copies, a change made through one would be lost to the others. Type 3 is at
    // index 2 because the list is in type order from 0.
    UserAchievement* row = rowOfType(3);
    EXPECT_EQ(row, dao()->getUserAchievementById(row->getId()));
    EXPECT_EQ(row, dao()->getAllUserAchievement()->at(2));
    EXPECT_EQ(row, static_cast<UserAchievement*>(service()->findUniqueByProperty(UserAchievement::CLAZZ, "id",
                                                                                  row->getId(), nullptr, true)));
}

TEST_F(AchievementDaoTest, CountedTypesAdvanceByOneAndTipOncePerTier)
{
    callTimes(EM_ACHIEVEMENT_KILL, 2);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_KILL)->getProgress(), 2);
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(dao()->isAchievementCanReward(EM_ACHIEVEMENT_KILL));

    callTimes(EM_ACHIEVEMENT_KILL, 1); // target 3
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], rowOfType(EM_ACHIEVEMENT_KILL));
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_KILL)->getIsComplete(), 1);
    EXPECT_TRUE(dao()->isAchievementCanReward(EM_ACHIEVEMENT_KILL));
    // Type 0 names no single type: it is true here while the kill row is the claimable one,
    // although the hero death row is not.
    EXPECT_TRUE(dao()->isAchievementCanReward(0));
    EXPECT_FALSE(dao()->isAchievementCanReward(EM_ACHIEVEMENT_HERO_DEATH));

    callTimes(EM_ACHIEVEMENT_KILL, 3); // the same tier again: no second tip
    EXPECT_EQ(tips.size(), 1u);
    // Before the last tier the progress is not held at the target: six calls give 6 on a target of
    // 3. The surplus carries over to the next tier when this one is claimed.
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_KILL)->getProgress(), 6);
    // Queued, not written yet.
    EXPECT_EQ(storedColumn(EM_ACHIEVEMENT_KILL, "progress"), 0);
}

TEST_F(AchievementDaoTest, CounterTypesTakeTheCounterUnlessItIsLower)
{
    // These types copy a counter instead of adding one per call. A counter of 2 gives progress 2;
    // a later 1 is lower and is ignored, so a weaker battle does not undo a better one.
    BattleService::getInstance()->setHeadshoot(2);
    dao()->checkAchievement(EM_ACHIEVEMENT_HEAD_SHOT_STREAK, true);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_HEAD_SHOT_STREAK)->getProgress(), 2);

    BattleService::getInstance()->setHeadshoot(1);
    dao()->checkAchievement(EM_ACHIEVEMENT_HEAD_SHOT_STREAK, true);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_HEAD_SHOT_STREAK)->getProgress(), 2);
    EXPECT_EQ(service()->queuedCount(), 1u); // only the first call queued the row

    BattleService::getInstance()->setEnemyHoldKill(5);
    dao()->checkAchievement(EM_ACHIEVEMENT_HOLD_KILL, true);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_HOLD_KILL)->getIsComplete(), 1);
    // The single tip belongs to the hold kill row; the headshot progress of 2 completed nothing.
    EXPECT_EQ(tips.size(), 1u);

    RoleDao::getInstance()->addRole(10002, 1); // two heroes owned: the first tier's target
    dao()->checkAchievement(EM_ACHIEVEMENT_OWNED_HEROES, true);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_OWNED_HEROES)->getProgress(), 2);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_OWNED_HEROES)->getIsComplete(), 1);
}

TEST_F(AchievementDaoTest, ReachingATierIsReportedToTheEventStream)
{
    std::vector<engine::EventFields> reached;
    // Other events pass through the same sink, so they are filtered by name before the fields are
    // kept.
    engine::EventTap::getInstance()->setSink([&reached](const std::string& event, const engine::EventFields& fields) {
        if (event == "achievement") reached.push_back(fields);
    });
    // The sixth call goes past the target and must add no second report. Both last fields are 5
    // and not 6, which shows that the report was made at the fifth call.
    callTimes(EM_ACHIEVEMENT_HERO_DEATH, 6); // target 5
    ASSERT_EQ(reached.size(), 1u);
    ASSERT_EQ(reached[0].size(), 4u);
    EXPECT_EQ(reached[0][0].second.asInt(), EM_ACHIEVEMENT_HERO_DEATH);
    EXPECT_EQ(reached[0][1].second.asInt(), 11);
    EXPECT_EQ(reached[0][2].second.asInt(), 5);
    EXPECT_EQ(reached[0][3].second.asInt(), 5);
}

TEST_F(AchievementDaoTest, TheLastTierIsCappedAtItsTarget)
{
    // Tier 33 has a target of 30. Three calls from 29 would reach 32, but with no further tier to
    // carry the surplus to, the progress stops at 30 and tips once.
    place(EM_ACHIEVEMENT_KILL, 33, 29, 0, 0);
    callTimes(EM_ACHIEVEMENT_KILL, 3);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_KILL)->getProgress(), 30);
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(AchievementDaoTest, AClaimMovesToTheNextTierCompleteOnlyAboveItsTarget)
{
    // Lowers the target of tier 12 from 20 to 12, before the DAO is first used in this test, so
    // that progress just at and just above it can be tried.
    changePackaged(DataBaseService::kInfoDataBase, "UPDATE \"AchievementInfo\" SET \"target\" = 12 WHERE \"id\" = 12");
    struct Case {
        int progress;
        int completeAfter;
    };
    // A claim of tier 11 moves the row to tier 12 and compares strictly: progress 12 against
    // target 12 leaves it incomplete, 13 makes it complete. The claimed mark is 0 again in both
    // cases, so the new tier can be claimed in its turn.
    for (const Case& c : {Case{12, 0}, Case{13, 1}}) {
        UserAchievement* row = place(EM_ACHIEVEMENT_HERO_DEATH, 11, c.progress, 1, 0);
        EXPECT_EQ(dao()->rewardAchievement(row), 0) << c.progress;
        EXPECT_EQ(row->getAchievementInfo()->getId(), 12) << c.progress;
        EXPECT_EQ(row->getIsComplete(), c.completeAfter) << c.progress;
        EXPECT_EQ(row->getIsGetReward(), 0) << c.progress;
    }
    // No commit comes before this read. The stored 1 is the result of the second case, so the
    // claim itself wrote the row.
    EXPECT_EQ(storedColumn(EM_ACHIEVEMENT_HERO_DEATH, "isComplete"), 1); // written at once
}

TEST_F(AchievementDaoTest, ClaimingTheLastTierKeepsItClaimedAndAnotherClaimGivesNothing)
{
    // With no tier after 33 the row stays where it is and keeps the claimed mark. That mark is
    // what turns the second claim away.
    UserAchievement* row = place(EM_ACHIEVEMENT_KILL, 33, 30, 1, 0);
    EXPECT_EQ(dao()->rewardAchievement(row), 0);
    EXPECT_EQ(row->getAchievementInfo()->getId(), 33);
    EXPECT_EQ(row->getIsComplete(), 1);
    EXPECT_EQ(row->getIsGetReward(), 1);
    EXPECT_EQ(dao()->rewardAchievement(row), AchievementDao::kNothingToClaim);
    // A row that has not reached its target is refused with the same result as one already
    // claimed.
    EXPECT_EQ(dao()->rewardAchievement(rowOfType(EM_ACHIEVEMENT_HERO_DEATH)), AchievementDao::kNothingToClaim);
}

TEST_F(AchievementDaoTest, AClaimSurvivesALaterQueuedUpdateAndARestart)
{
    // The third kill completes tier 31 and queues the row, the claim writes tier 32 at once, and
    // the fourth kill queues the row again. The commit must not bring back tier 31 from the
    // earlier queued state.
    callTimes(EM_ACHIEVEMENT_KILL, 3);
    EXPECT_EQ(dao()->rewardAchievement(rowOfType(EM_ACHIEVEMENT_KILL)), 0);
    callTimes(EM_ACHIEVEMENT_KILL, 1);
    ASSERT_TRUE(service()->commit());
    restartProcess();
    UserAchievement* row = rowOfType(EM_ACHIEVEMENT_KILL);
    EXPECT_EQ(row->getAchievementInfo()->getId(), 32);
    // The count runs on through the claim: three kills before it and one after make 4.
    EXPECT_EQ(row->getProgress(), 4);
    EXPECT_EQ(dao()->rewardAchievement(row), AchievementDao::kNothingToClaim);
}

TEST_F(AchievementDaoTest, ClaimAllPaysEveryReachedTierAndCommits)
{
    place(EM_ACHIEVEMENT_HERO_DEATH, 11, 20, 1, 0); // tiers 5 and 20 reached, 50 not
    place(EM_ACHIEVEMENT_KILL, 33, 30, 1, 0);       // the last tier
    place(EM_ACHIEVEMENT_BOSS_KILL, 81, 7, 1, 1);   // already claimed: skipped
    // Three tiers are paid, 300 in all. Progress 20 is equal to the target of tier 12, which a
    // single claim would leave incomplete; claim-all pays it too and stops at tier 13, whose
    // target is 50.
    EXPECT_EQ(dao()->rewardAllAchievement(), 50 + 100 + 150);

    UserAchievement* death = rowOfType(EM_ACHIEVEMENT_HERO_DEATH);
    EXPECT_EQ(death->getAchievementInfo()->getId(), 13);
    EXPECT_EQ(death->getIsComplete(), 0);
    EXPECT_EQ(death->getIsGetReward(), 0);
    UserAchievement* kill = rowOfType(EM_ACHIEVEMENT_KILL);
    EXPECT_EQ(kill->getIsComplete(), 1);
    EXPECT_EQ(kill->getIsGetReward(), 1);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_BOSS_KILL)->getAchievementInfo()->getId(), 81);
    // An empty queue together with the stored tier 13 shows that claim-all committed its changes
    // and did not leave them waiting.
    EXPECT_EQ(service()->queuedCount(), 0u);
    EXPECT_EQ(storedColumn(EM_ACHIEVEMENT_HERO_DEATH, "achievement_id"), 13);
}

TEST_F(AchievementDaoTest, TheShownListPutsClaimableFirstAndClaimedLast)
{
    // Sets up two claimable rows and one claimed row; the others are unfinished.
    place(EM_ACHIEVEMENT_KILL, 31, 3, 1, 0);
    place(EM_ACHIEVEMENT_HERO_DEATH, 13, 50, 1, 1);
    place(EM_ACHIEVEMENT_BOSS_KILL, 81, 5, 1, 0);
    ModelList* shown = dao()->getShowAchievement();
    ASSERT_EQ(shown->size(), 12u);
    EXPECT_EQ(static_cast<UserAchievement*>(shown->at(0)), rowOfType(EM_ACHIEVEMENT_KILL));
    EXPECT_EQ(static_cast<UserAchievement*>(shown->at(1)), rowOfType(EM_ACHIEVEMENT_BOSS_KILL));
    EXPECT_EQ(static_cast<UserAchievement*>(shown->at(2)), rowOfType(EM_ACHIEVEMENT_DAILY));
    // Hero death is type 1 and would lead in type order, but being claimed sends it behind the
    // unfinished rows, to the last index.
    EXPECT_EQ(static_cast<UserAchievement*>(shown->at(11)), rowOfType(EM_ACHIEVEMENT_HERO_DEATH));
}

TEST_F(AchievementDaoTest, TheDailyResetIsWrittenAtOnce)
{
    callTimes(EM_ACHIEVEMENT_DAILY, 3);
    // The three steps are committed first, so the database holds a progress other than 0. Without
    // this the zero after the restart would prove nothing about the reset.
    ASSERT_TRUE(service()->commit());
    dao()->updateDailyAchievement();
    UserAchievement* daily = rowOfType(EM_ACHIEVEMENT_DAILY);
    EXPECT_EQ(daily->getProgress(), 0);
    EXPECT_EQ(daily->getIsComplete(), 0);
    restartProcess();
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_DAILY)->getProgress(), 0);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_DAILY)->getIsComplete(), 0);
}

TEST_F(AchievementDaoTest, PlatformAchievementsAreReportedFromTheirThresholdOn)
{
    struct Step {
        int count;
        std::size_t reportsAfter;
    };
    // The reports add up over the steps: 29 is too low, 30 makes the first, and a later call with
    // 0 makes another. Once reached, the achievement is reported again whatever the count, and the
    // dictionary keeps a 1 under its key.
    for (const Step& step : {Step{29, 0}, Step{30, 1}, Step{0, 2}}) {
        dao()->checkGoogleAchievement(3, step.count);
        EXPECT_EQ(host.callsTo("unlockAchievement").size(), step.reportsAfter) << step.count;
    }
    EXPECT_EQ(host.callsTo("unlockAchievement").at(0).arguments.at(0).asInt(), 3);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("googleAchievement3"), 1);

    // Achievement 7 is held back at 9 and reported at 10, so its threshold is inclusive.
    dao()->checkGoogleAchievement(7, 9);
    dao()->checkGoogleAchievement(8, 1000); // no threshold
    EXPECT_EQ(host.callsTo("unlockAchievement").size(), 2u);
    dao()->checkGoogleAchievement(7, 10);
    EXPECT_EQ(host.callsTo("unlockAchievement").size(), 3u);
}

TEST_F(AchievementDaoTest, ARowWithoutItsTierIsLeftAlone)
{
    // Tier 999 does not exist in the sample data, where the highest id is 123, so row 2 loads
    // without a tier. Row 1 is a normal one and shows that the broken row does not stop the
    // others.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "INSERT INTO \"UserAchievement\" (\"id\", \"achievement_id\", \"progress\") VALUES (1, 31, 0), (2, 999, 4)");
    // The capture must be in place before the first load, because it is the load that logs the
    // row.
    engine::LogCapture log;
    EXPECT_EQ(dao()->getAllUserAchievement()->size(), 2u); // existing rows: none made
    EXPECT_TRUE(log.contains("achievement row 2 has no tier"));
    dao()->checkAchievement(EM_ACHIEVEMENT_KILL, true);
    EXPECT_EQ(rowOfType(EM_ACHIEVEMENT_KILL)->getProgress(), 1);

    // Fetched by id, since a type could only come from the tier it lacks.
    auto* orphan = static_cast<UserAchievement*>(dao()->getUserAchievementById(2));
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(dao()->updateAchievement(orphan, 10, true));
    EXPECT_EQ(orphan->getProgress(), 4);
    // Marked complete by hand, so that the refusal below comes from the missing tier and not from
    // an unfinished row.
    orphan->setIsComplete(1);
    EXPECT_EQ(dao()->rewardAchievement(orphan), AchievementDao::kNothingToClaim);
    EXPECT_EQ(orphan->getIsGetReward(), 0);
}

} // namespace
