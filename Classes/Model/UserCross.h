#pragma once

#include "Model/ModelColumns.h"

// The player's state of one chapter (player table "UserCross"). The table also has the stage
// number "mCrossId", which the stage queries filter and sort by and the record does not register.
#define USER_CROSS_COLUMNS(COLUMN, NESTED)                                                                             \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, isShow, IsShow)                                                                                        \
    COLUMN(int, isGet, IsGet)                                                                                          \
    COLUMN(int, isUnlock, IsUnlock)                                                                                    \
    COLUMN(int, bCrossId, BCrossId)

class UserCross : public ModelBase {
    MODEL_CLASS_DECLARE(UserCross)

    UserCross();

    USER_CROSS_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    USER_CROSS_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
