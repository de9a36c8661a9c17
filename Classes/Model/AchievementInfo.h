#pragma once

#include "Model/ModelColumns.h"

// One tier of an achievement (static table "AchievementInfo"): the tiers of one "type" are
// numbered by "index" from 1; a tier is complete at "target" and pays "goldNum".
#define ACHIEVEMENT_INFO_COLUMNS(COLUMN, NESTED)                                                                       \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, icon, Icon)                                                                                    \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(std::string, name_cn, Name_cn)                                                                              \
    COLUMN(std::string, achieveDesc, AchieveDesc)                                                                      \
    COLUMN(std::string, achieveDesc_cn, AchieveDesc_cn)                                                                \
    COLUMN(int, target, Target)                                                                                        \
    COLUMN(int, type, Type)                                                                                            \
    COLUMN(int, index, Index)                                                                                          \
    COLUMN(int, goldNum, GoldNum)

class AchievementInfo : public ModelBase {
    MODEL_CLASS_DECLARE(AchievementInfo)

    AchievementInfo();

    ACHIEVEMENT_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    ACHIEVEMENT_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
