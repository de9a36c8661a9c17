#pragma once

#include "Model/ModelColumns.h"

// One task of the seven-day event (static table "TaskInfo"): deeds of "taskType" count towards
// "target"; "rewardNum" is the gold shown.
#define TASK_INFO_COLUMNS(COLUMN, NESTED)                                                                              \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, icon, Icon)                                                                                    \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(std::string, taskDesc, TaskDesc)                                                                            \
    COLUMN(int, taskType, TaskType)                                                                                    \
    COLUMN(int, target, Target)                                                                                        \
    COLUMN(int, taskLevel, TaslLevel)                                                                                  \
    COLUMN(int, rewardNum, RewardNum)

class TaskInfo : public ModelBase {
    MODEL_CLASS_DECLARE(TaskInfo)

    TaskInfo();

    TASK_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    TASK_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
