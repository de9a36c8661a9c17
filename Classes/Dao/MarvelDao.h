#pragma once

#include "Dao/BaseDao.h"

class MarvelInfo;
class ModelList;
class TaskInfo;
class UserMarvel;

// The seven-day event over the player table "UserMarvel" (one row per day, "marvelRewardOpen" 1
// once the day is open) and the static table "MarvelInfo" (the day's two tasks of "TaskInfo" and
// the hero pieces it pays). Game events advance the first open day with an unfinished task of
// their kind; each finished task is claimed on its own, and a day whose two tasks are claimed pays
// its hero pieces through the reward pop-up and counts one more day in the setting "marvelReward".
//
// Days pair with their MarvelInfo rows by position, as far as the shorter table goes. Records are
// borrowed from the row cache. A day without its row, or a task row that is missing, is logged and
// changes nothing. Every advance is reported to the host event tap as "task" {day, task, progress,
// target, complete}. Process-wide singleton: the first getInstance() makes one zeroed row per day
// for a new player. Engine thread only.
class MarvelDao : public BaseDao {
public:
    static MarvelDao* getInstance();
    static void resetForTest();
    // Points the hero rules' task and event-day entries (RoleDao::achievementHooks checkTask and
    // openUserMarvel) here; they reach the event only when called.
    static void installServiceHooks();

    ~MarvelDao() override;

    void initUserMarvelList();

    ModelList* getAllUserMarvel();
    ModelList* getAllMarvelInfo();
    UserMarvel* getUserMarvelById(int day);
    MarvelInfo* getMarvelInfoById(int day);

    // Opens the day; written at once.
    void openUserMarvel(int day);
    // Advances one task of `taskType` on the first open day that has it unfinished (queued).
    void checkTask(int taskType);
    // Claims task 1 (or, for any other number, task 2) of the day; written at once. False, with no
    // change, for a task that is not complete or already claimed. The caller pays the task's
    // reward only on true.
    bool getMarvelTaskReward(UserMarvel* day, int task);
    // Pays the day's hero pieces once both its tasks are claimed.
    void getMarvelDebris(int day);

private:
    MarvelDao() = default;
    // The task, or null (with a log line) when its row is missing.
    static TaskInfo* taskOf(const MarvelInfo* info, int task);
    // Advances task 1 or 2 of the day when it is of `taskType` and unfinished; true when it was.
    bool advance(UserMarvel* day, const MarvelInfo* info, int task, int taskType);
    bool save(UserMarvel* day, bool now);

    static MarvelDao* s_instance;
};
