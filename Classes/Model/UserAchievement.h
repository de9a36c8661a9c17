#pragma once

#include "Model/AchievementInfo.h"
#include "Model/ModelColumns.h"

// The player's place in one achievement chain (player table "UserAchievement"): the current
// tier, the progress towards its target and whether it is complete and its reward collected.
#define USER_ACHIEVEMENT_COLUMNS(COLUMN, NESTED)                                                                       \
    COLUMN(int, id, Id)                                                                                                \
    NESTED(AchievementInfo, achievement, AchievementInfo, KEEP)                                                        \
    COLUMN(int, progress, Progress)                                                                                    \
    COLUMN(int, isComplete, IsComplete)                                                                                \
    COLUMN(int, isGetReward, IsGetReward)

class UserAchievement : public ModelBase {
    MODEL_CLASS_DECLARE(UserAchievement)

    UserAchievement();

    USER_ACHIEVEMENT_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    USER_ACHIEVEMENT_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
