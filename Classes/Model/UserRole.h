#pragma once

#include "Model/ModelColumns.h"
#include "Model/RoleInfo.h"

// One hero of the game, owned or not (player table "UserRole"). "status" -1 a slot not yet
// available, 0 not owned, 1 owned; "level" counts how often the hero was chosen; "videoNum" counts
// unlock videos or pieces; "chooseHero" 2 wears the level-up skin; "additionRoom" and
// "additionRoomIndex" are the production room and place the hero works in (0: none).
// "additionRoomIndex" is registered last; its accessors follow those of "additionRoom".
#define USER_ROLE_HEAD(COLUMN, NESTED)                                                                                 \
    COLUMN(int, id, ID)                                                                                                \
    NESTED(RoleInfo, userRoleInfo, RoleInfo, KEEP)                                                                     \
    COLUMN(int, level, Level)                                                                                          \
    COLUMN(int, status, Status)                                                                                        \
    COLUMN(int, tryout, Tryout)                                                                                        \
    COLUMN(int, videoNum, VideoNum)                                                                                    \
    COLUMN(int, additionRoom, AdditionRoom)
#define USER_ROLE_WORK(COLUMN, NESTED)                                                                                 \
    COLUMN(int, additionWorkType, AdditionWorkType)                                                                    \
    COLUMN(int, heroLevel, HeroLevel)                                                                                  \
    COLUMN(int, chooseHero, ChooseHero)
#define USER_ROLE_ROOM_INDEX(COLUMN, NESTED)                                                                           \
    COLUMN(int, additionRoomIndex, AdditionRoomIndex)
#define USER_ROLE_COLUMNS(COLUMN, NESTED)                                                                              \
    USER_ROLE_HEAD(COLUMN, NESTED)                                                                                     \
    USER_ROLE_WORK(COLUMN, NESTED)                                                                                     \
    USER_ROLE_ROOM_INDEX(COLUMN, NESTED)

class UserRole : public ModelBase {
    MODEL_CLASS_DECLARE(UserRole)

    UserRole();

    USER_ROLE_HEAD(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    USER_ROLE_ROOM_INDEX(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    USER_ROLE_WORK(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    USER_ROLE_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
