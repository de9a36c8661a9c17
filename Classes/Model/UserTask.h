/*
 * Describes a task row once, as a column list, and expands that list into the accessors and
 * members of the class here and into the registrations in the source file. A column added to the
 * list therefore reaches all three together, and its place in the list sets when it is registered.
 */
#pragma once

#include "Model/ModelColumns.h"
#include "Model/TaskInfo.h"

// One task state (player table "UserTask").
#define USER_TASK_COLUMNS(COLUMN, NESTED)                                                                              \
    COLUMN(int, id, Id)                                                                                                \
    NESTED(TaskInfo, taskInfo, TaskInfo, KEEP)                                                                         \
    COLUMN(int, type, Type)                                                                                            \
    COLUMN(int, progress, Progress)                                                                                    \
    COLUMN(int, isComplete, IsComplete)                                                                                \
    COLUMN(int, isGetReward, IsGetReward)

class UserTask : public ModelBase {
    MODEL_CLASS_DECLARE(UserTask)

    UserTask();

    USER_TASK_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    // Expanded under private, so other classes reach these values through the accessors.
    USER_TASK_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
