#pragma once

#include "Dao/BaseDao.h"

#include <map>
#include <vector>

class AchievementInfo;
class ModelList;
class UserAchievement;

// The achievement types, the numbers passed to checkAchievement. Types 4, 7 and 10 follow a
// counter (the kills in a row, the head shots in a row, the owned heroes); the others count calls.
enum EM_ACHIEVEMENT_TYPE {
    EM_ACHIEVEMENT_HERO_DEATH = 1,
    EM_ACHIEVEMENT_DAILY = 2,
    EM_ACHIEVEMENT_KILL = 3,
    EM_ACHIEVEMENT_HOLD_KILL = 4,
    EM_ACHIEVEMENT_SPECIAL_KILL = 5,
    EM_ACHIEVEMENT_HEAD_SHOT = 6,
    EM_ACHIEVEMENT_HEAD_SHOT_STREAK = 7,
    EM_ACHIEVEMENT_BOSS_KILL = 8,
    EM_ACHIEVEMENT_ALL_HEAD_SHOT_LEVEL = 9,
    EM_ACHIEVEMENT_OWNED_HEROES = 10,
    EM_ACHIEVEMENT_SAW_MODE_KILL = 11,
    EM_ACHIEVEMENT_HEAD_SHOT_MODE_KILL = 12,
};

// The player's achievement chains over the player table "UserAchievement" (one row per type; the
// nested "achievement" is the current tier of the static table "AchievementInfo") and the
// platform achievements reported to the host when counters pass fixed thresholds.
//
// One instance per row: the rows by type, the rows handed to the screens and the rows the writes
// use are the row cache's instances, so a claim written at once and a queued update of the same
// row can never disagree at the next commit. Records are borrowed from the row cache; lists are
// new ModelLists from the release pool. A row whose tier is missing, or an unknown id, is logged
// and changes nothing.
//
// Every tier reached is reported to the host event tap as "achievement" {type, tier, progress,
// target}. Process-wide singleton: the first getInstance() creates the rows of a new player (one
// per type on its first tier) and groups the rows by type. Engine thread only.
class AchievementDao : public BaseDao {
public:
    // The result of a claim that had nothing to claim.
    static constexpr int kNothingToClaim = 200;

    static AchievementDao* getInstance();
    // Drops the instance; the next getInstance() reads the rows again.
    static void resetForTest();
    // Points the hero rules' achievement entries (RoleDao::achievementHooks) here. Each entry
    // reaches the achievements only when it is called, so this may run before the databases open.
    static void installServiceHooks();

    ~AchievementDao() override;

    void initUserAchievementList();

    // Lookups.
    ModelList* getAllUserAchievement();
    // The first tier of every type, by type.
    ModelList* getAllAchievementInfoByGroupType();
    ModelList* getAllAchievementInfo();
    // The tiers of a type, in table order.
    ModelList* getAchievementInfoByType(int type);
    int getAchievementCountByType(int type);
    AchievementInfo* getAchievementInfoById(int id);
    UserAchievement* getUserAchievementById(int id);
    int getCompleteAchievementNum();
    int getUserAchievementNum();
    // The rows of a type, or null for a type without rows.
    ModelList* getUserAchievementByType(int type);
    // Complete and not claimed first, then not complete, then claimed; table order in each group.
    ModelList* getShowAchievement();
    // Whether a row of the type (0: of any type) is complete and not claimed.
    bool isAchievementCanReward(int type);

    // Changes.
    // Advances the row (types 4, 7 and 10 to `value` when it is not below the progress, others
    // by one) and queues it; true when its tier became complete by this call.
    bool updateAchievement(UserAchievement* row, int value, bool ignored);
    // Advances every row of the type and posts "achieve_tips" (the type's first row as payload)
    // when a tier became complete.
    void checkAchievement(int type, bool ignored);
    // Claims the row's tier and moves it on to the next one (written at once): 0, or
    // kNothingToClaim when the tier is not complete or already claimed. The caller pays goldNum.
    int rewardAchievement(UserAchievement* row);
    // Claims every reached tier of every row and commits; the gold of the tiers claimed.
    int rewardAllAchievement();
    // Starts the daily achievements (type 2) afresh; written at once.
    void updateDailyAchievement();
    // Reports platform achievement `id` to the host once `count` reached its threshold, and on
    // every later call.
    void checkGoogleAchievement(int id, int count);

private:
    AchievementDao() = default;
    // The counter of types 4, 7 and 10; 0 for the others.
    static int counterOf(int type);
    // The row's tier, or null (with a log line) when the row or its tier is missing.
    static AchievementInfo* tierOf(const UserAchievement* row);
    // Moves the row to the tier at `position` of its type's tiers (from 0).
    bool moveToTier(UserAchievement* row, int position);
    // Claims the reached tiers of one row; the gold.
    int claimReachedTiers(UserAchievement* row);
    bool save(UserAchievement* row, bool now);

    static AchievementDao* s_instance;

    // Row ids by achievement type, in table order; the rows are read through the row cache.
    std::map<int, std::vector<int>> _typeMap;
};
