/*
 * Registers the task columns on construction through SetPropertys, capital S included.
 */
#include "Model/TaskInfo.h"

MODEL_CLASS_DEFINE(TaskInfo);

TaskInfo::TaskInfo() { SetPropertys(); }

void TaskInfo::SetPropertys() { TASK_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
