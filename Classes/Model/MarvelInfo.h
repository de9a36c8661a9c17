#pragma once

#include "Model/ModelColumns.h"
#include "Model/TaskInfo.h"

// One day of the seven-day event (static table "MarvelInfo"); the player row of the day has the
// same id. The day pays "debrisNum" pieces of hero "debrisId" once both tasks are done.
#define MARVEL_INFO_COLUMNS(COLUMN, NESTED)                                                                            \
    COLUMN(int, id, Id)                                                                                                \
    NESTED(TaskInfo, task1, TaskInfo1, REREGISTER)                                                                     \
    NESTED(TaskInfo, task2, TaskInfo2, REREGISTER)                                                                     \
    COLUMN(int, debrisId, DebrisId)                                                                                    \
    COLUMN(int, debrisNum, DebrisNum)

class MarvelInfo : public ModelBase {
    MODEL_CLASS_DECLARE(MarvelInfo)

    MarvelInfo();

    void setPropertys() override;

    MARVEL_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    MARVEL_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
