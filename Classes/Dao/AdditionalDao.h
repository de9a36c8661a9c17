#pragma once

#include "Dao/BaseDao.h"

class AdditionalInfo;
class ModelList;
class UserAdditional;

// The extra rooms over the player table "UserAdditional" and the static table "AdditionalInfo", a
// second room model beside the production rooms that nothing creates: the rooms unlock in line
// (while "unLockAdditional" is set) and take every owned hero that works nowhere; a room's clock
// holds the end of its production cycle (productionTime hours); a finished room holds gold,
// productionGold raised by 5% for each hero after the first, paid through the reward pop-up; a
// full room may also reserve a piece of a hero not yet owned, paid by a later collection once due.
// The push reminder uses the stamps "AdditionalPush1" and "AdditionalPush2".
//
// Records are borrowed from the row cache. A room id without a row, or a room without its
// AdditionalInfo row, is logged and changes nothing. Process-wide singleton; engine thread only.
class AdditionalDao : public BaseDao {
public:
    static constexpr int kRoomPlaces = 5;
    static constexpr int kDebrisDelaySeconds = 180;
    static constexpr int kSecondsPerHour = 3600;

    static AdditionalDao* getInstance();
    static void resetForTest();

    ~AdditionalDao() override;

    // One room per AdditionalInfo row for a player without rooms (the first next to unlock).
    void initUserAdditionalList();

    ModelList* getAllUserAdditional();
    UserAdditional* getUserAdditionalById(int roomId);

    // Unlocks the next room in line, moves the owned heroes that work nowhere into it and starts
    // its clock; posts "open_additional_room" with `roomId`.
    void unlockRoomByGold(int roomId);
    // Counts a watched video toward the next room in line; unlocks it at unLockByVideo.
    void unlockRoomByVideo(int roomId);
    // Marks the unlocked rooms whose cycle has ended as complete with their gold.
    void checkComplete();
    // The gold of a finished cycle of the room: productionGold x (1 + 0.05 x (heroes - 1)).
    static int productionGold(const AdditionalInfo* info, int heroes);
    // Collects the room: its gold (and maybe a reserved piece), or a due reserved piece alone;
    // restarts its clock and posts "update_ui".
    void rewardAdditional(int roomId);
    // Puts an owned hero that works nowhere into the first unlocked room with a free place; false
    // when it works already or no room has a place.
    bool addRole(int heroId);
    // The reminder of the last unlocked room that is still producing.
    void checkAdditionalPush();

private:
    AdditionalDao() = default;
    UserAdditional* nextRoomToUnlock();
    // The room's AdditionalInfo, or null with a log line.
    static AdditionalInfo* infoOf(const UserAdditional* room);
    // Puts the hero into the room's first free place; false when the room is full.
    bool placeHero(UserAdditional* room, int heroId);
    void startClock(UserAdditional* room, const AdditionalInfo* info);
    void reserveDebris(UserAdditional* room, const AdditionalInfo* info);
    bool save(UserAdditional* room);

    static AdditionalDao* s_instance;
};
