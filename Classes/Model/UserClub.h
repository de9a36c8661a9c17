#pragma once

#include "Model/ClubFloorInfo.h"
#include "Model/ModelColumns.h"

// One production room (player table "UserClub"): "isUnlock" -1 locked, 0 next to unlock, 1
// unlocked; "startTime" the start of the production in seconds (text); "role1id" to "role5id" the
// heroes in its five places (0: empty); "expNum" the experience ready to collect.
#define USER_CLUB_COLUMNS(COLUMN, NESTED)                                                                              \
    COLUMN(int, id, Id)                                                                                                \
    NESTED(ClubFloorInfo, ClubFloorInfo, ClubFloorInfo, KEEP)                                                          \
    COLUMN(int, videoNum, VideoNum)                                                                                    \
    COLUMN(int, isUnlock, IsUnlock)                                                                                    \
    COLUMN(std::string, startTime, StartTime)                                                                          \
    COLUMN(int, isComplete, IsComplete)                                                                                \
    COLUMN(int, role1id, Role1id)                                                                                      \
    COLUMN(int, role2id, Role2id)                                                                                      \
    COLUMN(int, role3id, Role3id)                                                                                      \
    COLUMN(int, role4id, Role4id)                                                                                      \
    COLUMN(int, role5id, Role5id)                                                                                      \
    COLUMN(int, roleNum, RoleNum)                                                                                      \
    COLUMN(int, expNum, ExpNum)

class UserClub : public ModelBase {
    MODEL_CLASS_DECLARE(UserClub)

    UserClub();

    USER_CLUB_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    USER_CLUB_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
