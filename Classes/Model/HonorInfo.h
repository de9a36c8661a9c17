#pragma once

#include "Model/ModelColumns.h"

// One honor rank (static table "HonorInfo"); the id is the rank's level. "scoreMode<m>" is the best
// score of game mode m that the rank needs, "rewardNum" the gold for reaching it.
#define HONOR_INFO_COLUMNS(COLUMN, NESTED)                                                                             \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, desc, Desc)                                                                                    \
    COLUMN(int, smallLevel, SmallLevel)                                                                                \
    COLUMN(int, scoreMode1, ScoreMode1)                                                                                \
    COLUMN(int, scoreMode2, ScoreMode2)                                                                                \
    COLUMN(int, scoreMode3, ScoreMode3)                                                                                \
    COLUMN(std::string, iconRes, IconRes)                                                                              \
    COLUMN(int, rewardNum, RewardNum)

class HonorInfo : public ModelBase {
    MODEL_CLASS_DECLARE(HonorInfo)

    HonorInfo();

    void setPropertys() override;

    HONOR_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // "scoreMode1" to "scoreMode3" for the game modes 1 to 3; 0 for any other mode.
    int getScoreOfMode(int mode) const;

private:
    HONOR_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
