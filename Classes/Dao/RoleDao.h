#pragma once

#include "Dao/BaseDao.h"

#include <functional>
#include <map>

class EnemyInfo;
class HeroLevelupInfo;
class ModelList;
class RoleInfo;
class UserClub;
class UserRole;

// The rules of the player's heroes over the player table "UserRole" (one row per hero of the
// game; "status" 0 not owned, 1 owned) and the static tables "RoleInfo", "EnemyInfo" and
// "HeroLevelupInfo": which heroes exist and are owned, the hero in use (setting "usedRole"), the
// heroes of each obtain channel ("getChannel" 1 to 6), hero levels, kill counters and pieces that
// unlock heroes, and the placement of heroes in production rooms ("UserClub" places role1id to
// role5id). Hero ids are RoleInfo ids; row ids are UserRole ids.
//
// Records are borrowed from the row cache; lists are new ModelLists from the release pool, in table
// order unless said otherwise. A hero id that no row holds is logged and gives null, false, 0 or
// no change. The achievements are reached through hooks (empty until the achievements fill them).
//
// Process-wide singleton: the first getInstance() reads "usedRole" and builds the channel lists.
// Engine thread only.
class RoleDao : public BaseDao {
public:
    static constexpr int kMaxHeroLevel = 50;
    static constexpr int kChannelCount = 6;
    static constexpr int kPiecesChannel = 5;
    static constexpr int kNoCost = 9999999;
    // The result of the operations kept without an effect.
    static constexpr int kNothingDone = 200;

    // What the hero rules and the battle ask of the achievements (AchievementDao::checkAchievement
    // and AchievementDao::checkGoogleAchievement) and of the seven-day event (MarvelDao::checkTask
    // and MarvelDao::openUserMarvel); an empty entry is skipped. Filled at launch.
    struct AchievementHooks {
        std::function<void(int type, bool value)> checkAchievement;
        std::function<void(int id, int count)> checkGoogleAchievement;
        std::function<void(int taskType)> checkTask;
        std::function<void(int day)> openUserMarvel;
    };

    static RoleDao* getInstance();
    // Drops the instance and its channel lists; the hooks stay.
    static void resetForTest();
    static AchievementHooks& achievementHooks();

    ~RoleDao() override;
    virtual int getNanguaDebrisRoleId() const { return _nanguaDebrisRoleId; }
    virtual void setNanguaDebrisRoleId(int heroId) { _nanguaDebrisRoleId = heroId; }

    // Lookups.
    ModelList* getAllUserRole();
    UserRole* getUserRoleByIdInCache(int heroId);
    UserRole* getUserRoleByRoleId(int heroId);
    UserRole* getUserRoleByIndex(int rowId);
    ModelList* getOwnUserRole();
    ModelList* getOwnUserRoleOutRoom();
    ModelList* getNoOwnUserRoleByQuality(int quality);
    ModelList* getNoOwnUserRoleByChannel(int channel);
    ModelList* getNoOwnUserRoleByChannelAndQuality(int channel, int quality);
    // Every hero of the channel, whatever its status.
    ModelList* getOwnUserRoleByChannel(int channel);
    ModelList* getOwnUserRoleByChannelAndQuality(int channel, int quality);
    // The heroes of a quality ordered by "pageIndex" (ascending, stable).
    ModelList* getUserRoleByQualitySort(int quality);
    // The channel's list built at start-up (borrowed from this object); null for other channels.
    ModelList* getSortUserRoleByChannel(int channel);
    UserRole* getUsedRole();
    int getUsedRoleId() const { return _usedRoleId; }
    RoleInfo* getRoleInfoById(int heroId);
    ModelList* getEnemyByRace(int race);
    HeroLevelupInfo* getUserLevelupConsume(int level);
    int getOwnRoleNum();
    int getMaxLevelRoleLevel();
    bool checkUnlockRole(int heroId);
    bool checkHalloweenRole();
    // The hero whose last pumpkin piece was collected in this stage (0: none); reset by the call.
    int getNanguaDebrisRoleIdInThisStage();

    // Changes.
    void setUsedRole(int heroId);
    void addRole(int heroId, int level);
    void addKillRoleNum(int heroId, int kills);
    void addNanguaDebrisNum(int ignored);
    // Raises "heroLevel" by one (queued, then committed); false with no change at level 50 or above.
    bool heroLevelUp(UserRole* row);
    void openAllHero();
    // Puts hero `heroId` into place `slot` (1 to 5) of room `roomId`, swapping with `oldHeroId`, who
    // held that place (0: it was empty). Posts "additional_layer_select_change_hero" with the
    // hero's previous room id (an int) when that room differs from `roomId`.
    void selectRoleToAdditional(int oldHeroId, int heroId, int roomId, int slot);
    void checkGoogleRole();
    // The piece id dropped for a random not-owned hero of channel 5; 0 when all of them are owned.
    int getRandomDebrisId();

    // Cost formulas.
    int getRoleLevelUpNeedGold(UserRole* row) const;
    int getRoleLevelUpNeedItem(UserRole* row) const;
    int roleLevelUp(UserRole* row);
    int buyRole(UserRole* row);
    int isRoleCanLevelUp(UserRole* row);

private:
    RoleDao() = default;
    void init();
    ModelList* buildChannelList(int channel);
    // The rows of getAllUserRole() for which `keep` is true, in table order.
    ModelList* select(const std::function<bool(const UserRole*)>& keep);
    bool save(UserRole* row, bool now);
    void changeRoomPlace(UserClub* room, int slot, int heroId);
    UserClub* findRoom(int roomId);

    static RoleDao* s_instance;

    int _nanguaDebrisRoleId = 0;
    int _usedRoleId = 0;
    std::map<int, ModelList*> _channelLists; // one reference each
};
