#pragma once

#include "Dao/BaseDao.h"

#include <string>
#include <vector>

class ClubFloorInfo;
class ClubLevelInfo;
class ModelList;
class PartnerInfo;
class UserClub;

// The production rooms over the player table "UserClub" (one row per room; "isUnlock" -1 locked,
// 0 the next to unlock, 1 unlocked) and the static tables "ClubFloorInfo", "ClubLevelInfo" and
// "PartnerInfo": unlocking rooms by gold or videos (while "unLockClub" is set), collecting a
// room's experience into "worldExp" up to the club level's cap, the push reminder that tells the
// player a room is full (once-a-day stamps "ClubPush1" and "ClubPush2"), and the partnerships a
// room's heroes complete.
//
// Records are borrowed from the row cache; lists are new ModelLists from the release pool. A room
// id without a row, a room without its floor or a club level without its ClubLevelInfo row is
// logged and changes nothing. Process-wide singleton: the first getInstance() creates the rooms
// of a new player (and "clubLevel" 1). Engine thread only.
class ClubDao : public BaseDao {
public:
    static constexpr int kRoomPlaces = 5;

    static ClubDao* getInstance();
    static void resetForTest();
    // Points the UI-side state service's room entries (UiServiceLinks::openClubDao and
    // checkClubPush) here; they reach the rooms only when called.
    static void installServiceHooks();

    ~ClubDao() override;

    void initUserClubList();

    // The world-experience cap of a club level: (expAddLimit + 1) x 1000000, in single precision
    // as the level's bonus is stored; 1000000 without a row.
    static int worldExpCap(const ClubLevelInfo* level);
    // The network seconds in decimal, as rooms store their start time ("0" while unknown).
    static std::string netSecondsText();
    // Writes the room at once; false (one log line) when it was not written.
    bool saveRoom(UserClub* room) { return save(room); }

    // Lookups.
    ModelList* getAllUserClub();
    ModelList* getAllClubFloorInfo();
    ModelList* getAllPartner();
    UserClub* getUserClubById(int roomId);
    ClubFloorInfo* getClubFloorInfoById(int id);
    ClubLevelInfo* getClubLevelInfoByLevel(int level);
    PartnerInfo* getPartnerInfoByIndex(int id);

    // Unlocks the next room in line (whatever `roomId` says) and posts "open_additional_room"
    // with `roomId`; nothing unless "unLockClub" is set.
    void unlockRoomByGold(int roomId);
    // Counts a watched video toward the next room in line; unlocks it at its floor's unlockVideo.
    void unlockRoomByVideo(int roomId);
    // The room's production is ready: complete, `exp` to collect, clock stopped; written at once.
    void completeRoom(int roomId, int exp);
    // Collects `exp` into "worldExp" (capped by the club level), restarts the room's clock when a
    // hero works in it, re-plans the reminder and posts "reward_current_additional" with `roomId`.
    void rewardClub(int roomId, int exp);
    // The room's clock starts now (network seconds); written at once.
    void fixClubTime(UserClub* room);
    // Plans the reminder of the last unlocked room when its stamp lies more than 1800 s ahead
    // (local hours 9 to 22), else cancels it and clears one daily stamp.
    void checkClubPush();
    // Sends the reminder, at most twice a day and the second at least 3 hours after the first.
    // `time` is handed to the host as the reminder's delay argument.
    void rewardPush(long time);
    // Appends to `out` the partnerships (positions from 1) whose heroes all occur among
    // `heroIds`; 1 first when five heroes are given.
    void checkPartner(const std::vector<int>& heroIds, std::vector<int>& out);

    // Kept for the screens; nothing calls them.
    void rewardCurrentClub(int roomId, int gold);
    void addRoleToIndexRoom(int roomId, int slot, int heroId);
    int rewardAllClub();
    bool isClubCanReward(int) { return false; }

private:
    ClubDao() = default;
    // The first room with isUnlock 0, or null.
    UserClub* nextRoomToUnlock();
    bool save(UserClub* room);
    static bool hasHero(const UserClub* room);

    static ClubDao* s_instance;
};
